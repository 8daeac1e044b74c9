// One side of a pair, written once and measured two ways: alone, as `<Name>/ours` or
// `<Name>/anchor` (Measure_Side), and against the other side in alternating rounds, as
// `<Name>/ratio` (bench/RatioPair.h). A side is a type that
// - makes what it works on in its constructor, untimed; a constructor taking a
//   `const benchmark::State&` reads the benchmark's arguments from it;
// - does the measured work in Run(), throwing TBenchFailure when the work goes wrong;
// and may have
// - Reset(): untimed, after each Run, puts back what Run changed (an undone sort, a freed window);
// - Check(): after the timing, throws TBenchFailure when the result is wrong;
// - Report(benchmark::State&): the counters of the side's own benchmark;
// - `static constexpr bool Once = true`: Run uses up what the constructor made (a tree expanded or
//   sorted once), so every round of a ratio makes the side anew.
#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

struct TBenchFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class TSide> void Make_Side(std::optional<TSide>& side, const benchmark::State& state) {
  if constexpr (std::is_constructible_v<TSide, const benchmark::State&>)
    side.emplace(state);
  else
    side.emplace();
}

template <class TSide> void Reset_Side(TSide& side) {
  if constexpr (requires { side.Reset(); }) side.Reset();
}

template <class TSide> void Check_Side(TSide& side) {
  if constexpr (requires { side.Check(); }) side.Check();
}

template <class TSide> constexpr bool Side_Resets = requires(TSide& side) {
  side.Reset();
};

template <class TSide> constexpr bool Side_Used_Up() {
  if constexpr (requires { TSide::Once; })
    return TSide::Once;
  else
    return false;
}

// The side alone: made once, then Run per iteration (Reset outside the timing).
template <class TSide> void Measure_Side(benchmark::State& state) {
  std::optional<TSide> side;
  try {
    Make_Side(side, state);
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
    return;
  }
  for (auto _ : state) {
    try {
      side->Run();
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      return;
    }
    if constexpr (Side_Resets<TSide>) {
      state.PauseTiming();
      side->Reset();
      state.ResumeTiming();
    }
  }
  try {
    Check_Side(*side);
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
    return;
  }
  if constexpr (requires { side->Report(state); }) side->Report(state);
}

// A pair's ratio measured in one benchmark, `<Name>/ratio`: ours and the anchor (two sides, see
// bench/BenchSide.h) run back to back on the same input in many short rounds, ours first in one
// round and the anchor first in the next (ours, anchor, anchor, ours, ...), each round timed in
// the thread's CPU time. The counters: `ratio`, the median over the rounds of ours' time per run
// over the anchor's; `ratio_lo` and `ratio_hi`, the quartiles of the same ratios; `rounds`; and
// `ours_s` and `anchor_s`, the medians of each side's CPU seconds per run over the rounds.
// A speed change of the machine that lasts seconds falls on both sides of a round alike, so it
// leaves the ratio where running the two sides as benchmarks of their own, seconds apart, moves it.
#pragma once

#include "bench/BenchSide.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

// CPU time of the calling thread, in seconds.
double Thread_Cpu_Seconds();

// A side as the rounds drive it, whatever its type.
struct TRatioSide {
  // Every round makes the side anew and frees it after (Run uses up what the side made).
  bool Once = false;
  // Makes the side when it does not stand (untimed).
  std::function<void()> Make;
  // The CPU seconds of `runs` runs of the standing side, its resets not counted.
  std::function<double(long runs)> Time;
  // After a round: frees a side made for that round only.
  std::function<void()> Done;
  // After the last round: the side's own check of its result.
  std::function<void()> Check;
};

// The rounds and the counters (bench/RatioPair.cpp); throws what a side throws.
void Ratio_Rounds(benchmark::State& state, const TRatioSide& ours, const TRatioSide& anchor);

template <class TSide> class TRatioDriven {
public:
  explicit TRatioDriven(const benchmark::State& state) : FState(state) {}
  TRatioDriven(const TRatioDriven&) = delete;
  TRatioDriven& operator=(const TRatioDriven&) = delete;

  TRatioSide Hooks() {
    return {Side_Used_Up<TSide>(),
            [this] {
              if (!FSide) Make_Side(FSide, FState);
            },
            [this](long runs) { return Time(runs); },
            [this] {
              if (Side_Used_Up<TSide>()) FSide.reset();
            },
            [this] {
              if (FSide) Check_Side(*FSide);
            }};
  }

private:
  double Time(long runs) {
    TSide& side = *FSide;
    if constexpr (Side_Resets<TSide>) {
      double total = 0;
      for (long i = 0; i < runs; ++i) {
        const double start = Thread_Cpu_Seconds();
        side.Run();
        total += Thread_Cpu_Seconds() - start;
        side.Reset();
      }
      return total;
    } else {
      const double start = Thread_Cpu_Seconds();
      for (long i = 0; i < runs; ++i)
        side.Run();
      return Thread_Cpu_Seconds() - start;
    }
  }

  const benchmark::State& FState;
  std::optional<TSide> FSide;
};

// Registered with Iterations(1): the one iteration holds all the rounds.
template <class TOurs, class TAnchor> void Measure_Ratio(benchmark::State& state) {
  TRatioDriven<TOurs> ours(state);
  TRatioDriven<TAnchor> anchor(state);
  for (auto _ : state) {
    try {
      Ratio_Rounds(state, ours.Hooks(), anchor.Hooks());
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
}

// The pair's three benchmarks, `<name>/ours`, `<name>/anchor` and `<name>/ratio`, registered in
// that order; `settings` (arguments, unit, iterations) applies to all three, the ratio then run
// once (its one iteration holds all the rounds) with its time in milliseconds.
template <class TOurs, class TAnchor, class TSettings>
bool Register_Pair(const std::string& name, TSettings settings) {
  settings(benchmark::RegisterBenchmark((name + "/ours").c_str(), Measure_Side<TOurs>));
  settings(benchmark::RegisterBenchmark((name + "/anchor").c_str(), Measure_Side<TAnchor>));
  settings(benchmark::RegisterBenchmark((name + "/ratio").c_str(), Measure_Ratio<TOurs, TAnchor>))
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}

template <class TOurs, class TAnchor> bool Register_Pair(const std::string& name, benchmark::TimeUnit unit) {
  return Register_Pair<TOurs, TAnchor>(name,
                                       [unit](benchmark::internal::Benchmark* b) { return b->Unit(unit); });
}

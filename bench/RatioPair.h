// A pair's ratio measured in one benchmark, `<Name>/ratio`: ours and the anchor (two sides, see
// bench/BenchSide.h) run back to back on the same input in many short rounds, ours first in one
// round and the anchor first in the next (ours, anchor, anchor, ours, ...), each round timed in
// the process's CPU time, so that the threads Qt's painting hands its fills to count with the side
// that paints. A speed change of the machine that lasts seconds falls on both sides of a
// round alike, so it leaves the ratio where running the two sides as benchmarks of their own,
// seconds apart, moves it.
// The rounds come in generations, each side made anew for each and its earlier makings kept
// standing, each generation on the processor that reads memory fastest just then and a little
// deeper in the stack than the one before (bench/RatioPair.cpp says why). On a virtual machine
// which processor a run drew, where a side's blocks lay and where the stack lay each moved a side
// waiting on memory up to twice, for as long as they held; the rounds of one generation agree
// closely whichever it drew. Each side counts in its fastest generation. The counters: `ratio`,
// ours' median CPU seconds per run in its fastest generation over the anchor's in its; `ratio_lo`
// and `ratio_hi`, the same from ours' lower quartile over the anchor's upper one and the other way
// round; `ours_s` and `anchor_s`, those medians; `rounds`, the rounds of all generations; and
// `generations`.
#pragma once

#include "bench/BenchSide.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <functional>
#include <list>
#include <optional>
#include <string>

// CPU time of the whole process, in seconds.
double Process_Cpu_Seconds();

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
  // Between generations: keeps the side made last standing to the end of the measurement (making
  // one when it does not stand), so that the next making takes memory of its own.
  std::function<void()> Retire;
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
            [this] { Make(); },
            [this](long runs) { return Time(runs); },
            [this] {
              if (Side_Used_Up<TSide>()) FSides.back().reset();
            },
            [this] {
              Make();
              FSides.emplace_back();
            },
            [this] {
              if (FSides.back()) Check_Side(*FSides.back());
            }};
  }

private:
  void Make() {
    if (!FSides.back()) Make_Side(FSides.back(), FState);
  }

  double Time(long runs) {
    TSide& side = *FSides.back();
    if constexpr (Side_Resets<TSide>) {
      double total = 0;
      for (long i = 0; i < runs; ++i) {
        const double start = Process_Cpu_Seconds();
        side.Run();
        total += Process_Cpu_Seconds() - start;
        side.Reset();
      }
      return total;
    } else {
      const double start = Process_Cpu_Seconds();
      for (long i = 0; i < runs; ++i)
        side.Run();
      return Process_Cpu_Seconds() - start;
    }
  }

  const benchmark::State& FState;
  // The side made last at the back; the earlier makings stand until the measurement ends.
  std::list<std::optional<TSide>> FSides = std::list<std::optional<TSide>>(1);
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

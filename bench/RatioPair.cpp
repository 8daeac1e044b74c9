// The rounds of a pair's ratio. Each side is made (both before either runs), warmed up by one
// untimed run and timed in batches growing until one takes a millisecond, which gives its runs per
// round: as many as fill about 5 ms, at least one. Then the rounds, ours first in even rounds and
// the anchor first in odd ones, at least 8 and an even count, until 2 s have passed or 100 rounds
// are done. When both sides' runs take at most 50 ms, each side has one more untimed run before
// its timed ones in every round, so that neither starts a round in the caches the other left. A
// side that uses up what it made (Once) is made for each of its rounds and freed after it, and
// runs once a round. The events a side's runs leave posted (repaints, posted calls) are handled at
// the end of its part, inside its timing: the other side would otherwise pay for them at its next
// pass through the event loop. Timers and window events are left to the sides that run the loop
// (a timer of a window kept for another benchmark would fall on either side at random).
#include "bench/RatioPair.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr double Round_Seconds = 0.005;
constexpr double Batch_Seconds = 0.001;
constexpr double Warm_Up_Limit = 0.05;
constexpr double Budget_Seconds = 2.0;
constexpr int Min_Rounds = 8;
constexpr int Max_Rounds = 100;

struct TPlan {
  const TRatioSide& Side;
  long Runs = 1;
  bool Warm = false;
};

// CPU seconds of `runs` runs of the standing side and of the events they left.
double Timed_Runs(const TRatioSide& side, long runs) {
  const double seconds = side.Time(runs);
  if (!QCoreApplication::instance()) return seconds;
  const double start = Thread_Cpu_Seconds();
  QCoreApplication::sendPostedEvents();
  return seconds + Thread_Cpu_Seconds() - start;
}

// One run's CPU seconds, after the side's warm-up run.
double Run_Seconds(const TRatioSide& side) {
  side.Make();
  const double once = Timed_Runs(side, 1);
  side.Done();
  if (side.Once) return once;
  long runs = 1;
  double seconds = Timed_Runs(side, runs);
  while (seconds < Batch_Seconds && runs < 100'000'000) {
    runs *= 10;
    seconds = Timed_Runs(side, runs);
  }
  return seconds / static_cast<double>(runs);
}

long Runs_Per_Round(const TRatioSide& side, double runSeconds) {
  if (side.Once) return 1;
  return std::max(1L, std::lround(Round_Seconds / std::max(runSeconds, 1e-9)));
}

// CPU seconds of one run in this round.
double Round(const TPlan& plan) {
  plan.Side.Make();
  if (plan.Warm) Timed_Runs(plan.Side, 1);
  const double seconds = Timed_Runs(plan.Side, plan.Runs) / static_cast<double>(plan.Runs);
  plan.Side.Done();
  return seconds;
}

// The `part` quantile of sorted values, interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double part) {
  const double at = part * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

} // namespace

double Thread_Cpu_Seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Ratio_Rounds(benchmark::State& state, const TRatioSide& ours, const TRatioSide& anchor) {
  ours.Make();
  anchor.Make();
  const double oursRun = Run_Seconds(ours), anchorRun = Run_Seconds(anchor);
  const bool warm = !ours.Once && !anchor.Once && std::max(oursRun, anchorRun) <= Warm_Up_Limit;
  const TPlan oursPlan{ours, Runs_Per_Round(ours, oursRun), warm};
  const TPlan anchorPlan{anchor, Runs_Per_Round(anchor, anchorRun), warm};

  std::vector<double> ratios, oursRuns, anchorRuns;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0;; ++round) {
    double oursSeconds = 0, anchorSeconds = 0;
    if (round % 2 == 0) {
      oursSeconds = Round(oursPlan);
      anchorSeconds = Round(anchorPlan);
    } else {
      anchorSeconds = Round(anchorPlan);
      oursSeconds = Round(oursPlan);
    }
    if (anchorSeconds > 0) ratios.push_back(oursSeconds / anchorSeconds);
    oursRuns.push_back(oursSeconds);
    anchorRuns.push_back(anchorSeconds);
    const int done = round + 1;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (done >= Max_Rounds || (done >= Min_Rounds && done % 2 == 0 && elapsed.count() >= Budget_Seconds))
      break;
  }
  ours.Check();
  anchor.Check();
  if (ratios.empty()) throw TBenchFailure("the anchor took no measurable time");

  for (auto* values : {&ratios, &oursRuns, &anchorRuns})
    std::sort(values->begin(), values->end());
  state.counters["ratio"] = Quantile(ratios, 0.5);
  state.counters["ratio_lo"] = Quantile(ratios, 0.25);
  state.counters["ratio_hi"] = Quantile(ratios, 0.75);
  state.counters["rounds"] = static_cast<double>(ratios.size());
  state.counters["ours_s"] = Quantile(oursRuns, 0.5);
  state.counters["anchor_s"] = Quantile(anchorRuns, 0.5);
}

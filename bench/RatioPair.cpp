// The rounds of a pair's ratio. Each side is made (both before either runs), warmed up by one
// untimed run and timed in batches growing until one takes a millisecond, which gives its runs per
// round: as many as fill about 5 ms, at least one. Then four generations of rounds, ours first in
// even rounds and the anchor first in odd ones, at least 2 and an even count per generation, until
// half a second has passed or 30 rounds are done, Qt's painting keeping one helper thread
// throughout. Each generation runs on the processor that read memory fastest just before it, with
// that helper made anew there, and a little deeper in the stack than the one before. Before each
// generation but the first, each side made last is kept standing and the side made anew, then
// warmed up by an untimed run. A side whose runs take at most 50 ms has one more untimed run before
// its timed ones in every round, so that it does not start a round in the caches the other left (a
// longer run fills them itself, and a side beside one of those had few rounds to hide the cold one:
// sorting 100,000 rows read 7.4 ms or 12.9 ms from one run to the next beside Qt's 300 ms sort). A
// side that uses up what it made (Once) is made for each of its rounds and freed after it, and runs
// once a round; between its generations one making more is kept standing, so that the next rounds'
// makings do not take back the memory the last ones freed. The events a side's runs leave posted
// (repaints, posted calls) are handled at the end of its part, inside its timing: the other side
// would otherwise pay for them at its next pass through the event loop. Timers and window events
// are left to the sides that run the loop (a timer of a window kept for another benchmark would
// fall on either side at random).
#include "bench/RatioPair.h"

#include "bench/BenchFixtures.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <alloca.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr double Round_Seconds = 0.005;
constexpr double Batch_Seconds = 0.001;
constexpr double Warm_Up_Limit = 0.05;
constexpr int Generations = 4;
constexpr double Generation_Seconds = 0.5;
constexpr int Min_Rounds = 2;
constexpr int Max_Rounds = 30;

struct TPlan {
  const TRatioSide& Side;
  long Runs = 1;
  bool Warm = false;
};

// CPU seconds of `runs` runs of the standing side and of the events they left.
double Timed_Runs(const TRatioSide& side, long runs) {
  const double seconds = side.Time(runs);
  if (!QCoreApplication::instance()) return seconds;
  const double start = Process_Cpu_Seconds();
  QCoreApplication::sendPostedEvents();
  return seconds + Process_Cpu_Seconds() - start;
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

// The processor a generation runs on. On a virtual machine each processor reads memory at one of
// two speeds, up to twice apart, changing over seconds to minutes as the host moves it: a loop of
// plain copies read 2.7 ms on some processors and 5.5 ms on others at the same moment, where
// arithmetic ran alike on all. A side bound by memory and one bound by arithmetic then gave a
// ratio that followed the processor. Each generation runs on the processor that read fastest
// just before it, and the thread may run anywhere again after the last generation.
class TProcessorChoice {
public:
  TProcessorChoice() { FHad = sched_getaffinity(0, sizeof FAllowed, &FAllowed) == 0; }
  TProcessorChoice(const TProcessorChoice&) = delete;
  TProcessorChoice& operator=(const TProcessorChoice&) = delete;
  ~TProcessorChoice() {
    if (FHad) sched_setaffinity(0, sizeof FAllowed, &FAllowed);
  }

  void Choose_Fastest() {
    if (!FHad) return;
    int fastest = -1;
    double best = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &FAllowed) || !Run_On(cpu)) continue;
      const double seconds = std::min(Probe_Seconds(), Probe_Seconds());
      if (fastest < 0 || seconds < best) {
        fastest = cpu;
        best = seconds;
      }
    }
    if (fastest >= 0) Run_On(fastest);
  }

private:
  static bool Run_On(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
  }

  // CPU seconds of copying out a million short texts (32 MB), as the plainest anchors do.
  static double Probe_Seconds() {
    static const std::vector<std::string> texts = Grid_Texts("R", 50'000, 20);
    const double start = Process_Cpu_Seconds();
    std::size_t sum = 0;
    for (const std::string& text : texts) {
      std::string copy = text;
      sum += copy.size();
    }
    benchmark::DoNotOptimize(sum);
    return Process_Cpu_Seconds() - start;
  }

  cpu_set_t FAllowed{};
  bool FHad = false;
};

// The free gaps the benchmarks before left in the heap, taken up for as long as a pair is measured.
// The C library hands out a gap before new memory at the heap's top, so without this a side's
// blocks lay scattered over whatever gaps the earlier benchmarks had left, and a side that
// allocates per item (a hash look-up keyed by a new string for each text) ran at a speed that
// followed the order of the run: the multi-column drop-down's opening took 3.3 ms in one run and
// 5.8 ms in the next. Taken up, both sides build on fresh memory at the top. The gaps go down to
// the smallest blocks: Qt's model items are that small, and with only the gaps from 64 bytes up
// taken, Qt's sort of 100,000 rows took 180 ms in one run and 284 ms in the next.
class THeapGaps {
public:
  THeapGaps() {
    std::vector<std::size_t> sizes;
    for (std::size_t size = std::size_t{16} << 20; size >= 64; size /= 2)
      sizes.push_back(size);
    sizes.insert(sizes.end(), {48, 32}); // the smallest blocks the C library hands out
    for (const std::size_t size : sizes) {
      const char* top = Top_Start();
      for (;;) {
        void* block = std::malloc(size - 16);
        if (!block) break;
        if (static_cast<const char*>(block) >= top) { // no gap of this size is left
          std::free(block);
          break;
        }
        FBlocks.push_back(block);
      }
    }
  }
  THeapGaps(const THeapGaps&) = delete;
  THeapGaps& operator=(const THeapGaps&) = delete;
  ~THeapGaps() {
    for (void* block : FBlocks)
      std::free(block);
  }

private:
  // Where the free memory at the heap's top begins (this thread's heap is the program's main one).
  static const char* Top_Start() { return static_cast<const char*>(sbrk(0)) - mallinfo2().keepcost; }

  std::vector<void*> FBlocks;
};

// Qt's raster engine splits a fill taller than about a hundred lines (a scroll bar's groove, a
// view's background) over the threads of its global pool and waits for them, so a side that paints
// works on several threads. Timed in the painting thread's own CPU time, the helpers' share went
// uncounted and what was counted was mostly the waking of eight threads per fill, whose cost
// followed how idle the machine was (a virtual machine's idle processors are woken through the
// host): the anchor's edit of a table cell took 1.36 ms on a quiet machine and 0.65 ms beside a
// build. The rounds time the whole process instead, and for as long as they run the pool keeps one
// thread, made anew on the processor the rounds run on (Renew). The pool's idle threads are handed
// fills in turn, and those an earlier benchmark had left were each bound to the processor its
// rounds ran on when they were made, or to none: the edit took 0.66 ms in one run of all the
// ratios and 1.07 ms in the next, as a fill's helper happened to share the painting thread's
// processor or to be woken on another; made anew, it took 0.72 ms to 0.79 ms in four runs. The
// sides' own benchmarks get the pool back as Qt sizes it, its threads made anew where they may run
// anywhere.
class TOneFillHelper {
public:
  TOneFillHelper() : FKept(QThreadPool::globalInstance()->maxThreadCount()) {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    Renew();
  }
  TOneFillHelper(const TOneFillHelper&) = delete;
  TOneFillHelper& operator=(const TOneFillHelper&) = delete;
  ~TOneFillHelper() {
    QThreadPool::globalInstance()->waitForDone(); // ends the helper bound to the rounds' processor
    QThreadPool::globalInstance()->setMaxThreadCount(FKept);
  }

  // Ends the pool's threads and makes its one helper now, from this thread, so that it may run
  // where this thread may (a new thread takes the processors of the thread that makes it).
  static void Renew() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.waitForDone();
    QSemaphore started;
    pool.start([&started] { started.release(); });
    started.acquire();
  }

private:
  int FKept;
};

// One generation's CPU seconds per run of each side, one per round, sorted.
struct TGeneration {
  std::vector<double> Ours, Anchor;
};

// One untimed run of a side made anew (a side made per round has its warm-up in the round).
void Warm_Up(const TRatioSide& side) {
  if (side.Once) return;
  side.Make();
  Timed_Runs(side, 1);
}

TGeneration Generation_Rounds(const TPlan& ours, const TPlan& anchor) {
  TGeneration result;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0;; ++round) {
    if (round % 2 == 0) {
      result.Ours.push_back(Round(ours));
      result.Anchor.push_back(Round(anchor));
    } else {
      result.Anchor.push_back(Round(anchor));
      result.Ours.push_back(Round(ours));
    }
    const int done = round + 1;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (done >= Max_Rounds || (done >= Min_Rounds && done % 2 == 0 && elapsed.count() >= Generation_Seconds))
      break;
  }
  std::sort(result.Ours.begin(), result.Ours.end());
  std::sort(result.Anchor.begin(), result.Anchor.end());
  return result;
}

// A generation's rounds run that much deeper in the stack. Where the thread's stack lies changes
// with every start of the program, and a short loop ran at one of two speeds with it: a lookup of
// hidden rows read 0.15 ms in one start and 0.19 ms in the next, and always the same with the
// addresses fixed (most likely its stack variables and the blocks it reads falling on the same
// place in a 4 KB page, which makes the processor wait between their loads and stores). The
// generations spread over the page so that one of them falls clear of what the sides read.
TGeneration At_Stack_Depth(int generation, const TPlan& ours, const TPlan& anchor) {
  const std::size_t depth = static_cast<std::size_t>(generation) * (4096 / Generations + 64) % 4096;
  auto* below = static_cast<volatile char*>(alloca(depth + 1));
  below[depth] = 0;
  benchmark::DoNotOptimize(below);
  return Generation_Rounds(ours, anchor);
}

// The generation in which a side's median was lowest.
const TGeneration& Fastest(const std::vector<TGeneration>& generations,
                           std::vector<double> TGeneration::*side) {
  return *std::min_element(generations.begin(), generations.end(),
                           [&](const TGeneration& a, const TGeneration& b) {
                             return Quantile(a.*side, 0.5) < Quantile(b.*side, 0.5);
                           });
}

} // namespace

double Process_Cpu_Seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Ratio_Rounds(benchmark::State& state, const TRatioSide& ours, const TRatioSide& anchor) {
  const THeapGaps gaps;
  const TOneFillHelper fills;
  ours.Make();
  anchor.Make();
  const double oursRun = Run_Seconds(ours), anchorRun = Run_Seconds(anchor);
  auto warm = [](const TRatioSide& side, double run) { return !side.Once && run <= Warm_Up_Limit; };
  const TPlan oursPlan{ours, Runs_Per_Round(ours, oursRun), warm(ours, oursRun)};
  const TPlan anchorPlan{anchor, Runs_Per_Round(anchor, anchorRun), warm(anchor, anchorRun)};

  std::vector<TGeneration> generations;
  TProcessorChoice processor;
  for (int generation = 0; generation < Generations; ++generation) {
    processor.Choose_Fastest();
    TOneFillHelper::Renew();
    if (generation > 0)
      for (const TRatioSide* side : {&ours, &anchor}) {
        side->Retire();
        Warm_Up(*side);
      }
    generations.push_back(At_Stack_Depth(generation, oursPlan, anchorPlan));
  }
  ours.Check();
  anchor.Check();

  const TGeneration& oursBest = Fastest(generations, &TGeneration::Ours);
  const TGeneration& anchorBest = Fastest(generations, &TGeneration::Anchor);
  const double oursMedian = Quantile(oursBest.Ours, 0.5), anchorMedian = Quantile(anchorBest.Anchor, 0.5);
  if (anchorMedian <= 0 || Quantile(anchorBest.Anchor, 0.25) <= 0)
    throw TBenchFailure("the anchor took no measurable time");
  state.counters["ratio"] = oursMedian / anchorMedian;
  state.counters["ratio_lo"] = Quantile(oursBest.Ours, 0.25) / Quantile(anchorBest.Anchor, 0.75);
  state.counters["ratio_hi"] = Quantile(oursBest.Ours, 0.75) / Quantile(anchorBest.Anchor, 0.25);
  state.counters["ours_s"] = oursMedian;
  state.counters["anchor_s"] = anchorMedian;
  std::size_t rounds = 0;
  for (const TGeneration& generation : generations)
    rounds += generation.Ours.size();
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["generations"] = static_cast<double>(generations.size());
}

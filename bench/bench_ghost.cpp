// Making a ghost: a level's kept win replayed from its start to its end in a world of its own,
// as a thread of its own does it on the desktop and the browser does it in slices between its
// frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/ghost_race.hpp"
#include "game/replays/ghost_path.hpp"
#include "game/replays/ghost_run.hpp"

namespace {

using nestward::replays::GhostPath;
using nestward::replays::GhostPlanner;

// One whole replay on the calling thread: building the replay's world, then every frame to the
// end its record says and two seconds more. Its frames over the slice budget are how many of the
// browser's display frames a ghost takes to be ready.
void BM_GhostReplay(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bench::HeadlessGame game;
  const auto kept = bench::kept_win(game, level);
  const auto resources = bench::scene_resources();
  int64_t frames = 0;
  double build_us = 0, frames_us = 0;
  using Clock = std::chrono::steady_clock;
  auto us_since = [](Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
  };
  for (auto _ : state) {
    auto path = std::make_shared<GhostPath>();
    const auto started = Clock::now();
    nestward::replays::GhostRun replay(resources, kept, path);
    build_us += us_since(started);
    const auto built = Clock::now();
    while (replay.step()) {
    }
    frames_us += us_since(built);
    if (path->end() != nestward::replays::GhostEnd::AsRecorded) {
      state.SkipWithError("the kept win did not replay to its end");
      return;
    }
    frames = path->size();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["build_us"] = build_us / n;
  state.counters["frame_us"] = frames_us / n / static_cast<double>(frames);
  // The browser's display frames until the ghost is ready at this machine's speed: the build's
  // own slice, then slices of the budget.
  const double budget_us =
      std::chrono::duration<double, std::micro>(GhostPlanner::kSliceBudget).count();
  state.counters["slices"] = 1 + std::ceil(frames_us / n / budget_us);
}
BENCHMARK(BM_GhostReplay)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

}  // namespace

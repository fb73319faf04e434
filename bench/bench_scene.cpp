// The cost of (re)loading "GamePlay": what a restart, a next level or a return to the menu pays.
#include <benchmark/benchmark.h>

#include "bench/headless_game.hpp"

namespace {

void reload_loop(benchmark::State& state, bench::HeadlessGame& game) {
  game.seed(0);
  game.load_gameplay();  // the first load is not timed: each timed one also tears down the last
  for (auto _ : state) {
    game.load_gameplay();
    benchmark::DoNotOptimize(game.engine().active_scene());
  }
  state.counters["objects"] = static_cast<double>(game.scene().object_count());
  state.counters["bodies"] = static_cast<double>(game.engine().physics().body_count());
}

void BM_SceneReload(benchmark::State& state) {
  bench::HeadlessGame game;
  reload_loop(state, game);
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// Level 0's terrain repeated K times: how the load grows with the size of a level.
void BM_SceneReloadScaled(benchmark::State& state) {
  const bench::ScaledAssets assets(static_cast<int>(state.range(0)));
  bench::HeadlessGame game(assets.root());
  reload_loop(state, game);
}
BENCHMARK(BM_SceneReloadScaled)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

}  // namespace

// One drawn frame of the real "GamePlay" scene in the middle of each level: the HUD, the terrain
// in view, the egg column, the backdrops.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "bench/headless_game.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"

namespace {

void BM_RenderLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto sdl = eng::SdlContext::create(eng::SdlContext::Mode::Headless, std::cerr);
  bench::HeadlessGame game;
  bench::LevelRun run(game, level);
  run.restart();
  run.advance(900);  // well into the level, with a column of eggs under the bird
  if (run.ended()) {
    state.SkipWithError("the level's script no longer keeps the bird alive");
    return;
  }
  auto renderer = eng::Renderer::create(std::cerr, bench::build_assets() / "fonts");
  for (auto _ : state) renderer->draw(*game.engine().active_scene());
  state.counters["sprites"] = renderer->stats().world_drawn;
  state.counters["culled"] = renderer->stats().world_culled;
  state.counters["labels"] = renderer->stats().labels_drawn;
}
BENCHMARK(BM_RenderLevel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

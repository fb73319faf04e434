// One drawn frame of the real "GamePlay" scene in the middle of each level (the HUD, the terrain
// in view, the egg column, the backdrops), against the same picture drawn straight through SDL.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "bench/ghost_race.hpp"
#include "bench/headless_game.hpp"
#include "engine/render/blend_fill.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/opaque_runs.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"

namespace {

// Frames into the level: well under way, with a column of eggs under the bird.
constexpr int kFramesIn = 900;

struct LevelFrame {
  std::unique_ptr<eng::SdlContext> sdl = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
  bench::HeadlessGame game;
  std::unique_ptr<eng::Renderer> renderer;
  bool alive = false;

  std::unique_ptr<bench::GhostRace> race;

  explicit LevelFrame(int level, bool ghost = false) {
    if (ghost) race = std::make_unique<bench::GhostRace>(game, level);
    bench::LevelRun run(game, level);
    run.restart();
    run.advance(kFramesIn);
    alive = !run.ended();
    renderer = eng::Renderer::create(std::cerr, bench::build_assets() / "fonts");
  }
  const eng::Scene& scene() { return *game.engine().active_scene(); }
};

void render_level(benchmark::State& state, bool ghost) {
  LevelFrame frame(static_cast<int>(state.range(0)), ghost);
  if (!frame.alive) {
    state.SkipWithError("the level's script no longer keeps the bird alive");
    return;
  }
  // As in play, where a backdrop layer is tiled from its second frame on: the timed frames are the
  // level's steady ones.
  frame.renderer->draw(frame.scene());
  frame.renderer->draw(frame.scene());
  for (auto _ : state) frame.renderer->draw(frame.scene());
  state.counters["sprites"] = frame.renderer->stats().world_drawn;
  state.counters["culled"] = frame.renderer->stats().world_culled;
  state.counters["labels"] = frame.renderer->stats().labels_drawn;
}

void BM_RenderLevel(benchmark::State& state) {
  render_level(state, false);
}
BENCHMARK(BM_RenderLevel)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// BM_RenderLevel with the level's win as a ghost beside the bird (the same run, so it covers the
// bird's own place, as a ghost does that is racing level with the player): what drawing it costs.
void BM_RenderLevelGhost(benchmark::State& state) {
  render_level(state, true);
}
BENCHMARK(BM_RenderLevelGhost)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// The floor under BM_RenderLevel: the very picture of that frame, from the engine's own drawing
// calls noted once, replayed with the cheapest calls there are: triangles already placed in whole
// canvas pixels, each run of one blend mode in a single SDL_RenderGeometry (opaque ones unblended),
// labels as the textures already made, opaque backdrop tiles copied run by run, the screen wash
// in one pass. What BM_RenderLevel spends beyond it is the engine's own: walking the scene,
// culling, placing and cutting pictures, finding labels.
void BM_RenderLevelFloor(benchmark::State& state) {
  LevelFrame frame(static_cast<int>(state.range(0)));
  if (!frame.alive) {
    state.SkipWithError("the level's script no longer keeps the bird alive");
    return;
  }
  eng::Renderer& renderer = *frame.renderer;
  // Two draws first: a backdrop layer is tiled from its second frame on, as in play.
  renderer.draw(frame.scene());
  renderer.draw(frame.scene());
  eng::FrameRecording recording;
  renderer.record_into(&recording);
  renderer.draw(frame.scene());
  renderer.record_into(nullptr);
  SDL_Surface* canvas = renderer.canvas();
  const size_t bytes = static_cast<size_t>(canvas->pitch) * static_cast<size_t>(canvas->h);
  const std::vector<uint8_t> picture(static_cast<uint8_t*>(canvas->pixels),
                                     static_cast<uint8_t*>(canvas->pixels) + bytes);

  // Neighbouring batches of one blend mode become one.
  using Op = eng::FrameRecording::Op;
  std::vector<Op> ops;
  for (Op& op : recording.ops) {
    if (op.kind == Op::Kind::Triangles && !ops.empty() && ops.back().kind == Op::Kind::Triangles &&
        ops.back().blended == op.blended) {
      ops.back().vertices.insert(ops.back().vertices.end(), op.vertices.begin(), op.vertices.end());
      continue;
    }
    ops.push_back(std::move(op));
  }
  size_t most = 0;
  for (const Op& op : ops) most = std::max(most, op.vertices.size());
  std::vector<int> indices(most);
  for (size_t i = 0; i < most; ++i) indices[i] = static_cast<int>(i);

  SDL_Renderer* sdl = renderer.sdl_renderer();
  // Where the floor's time goes, by kind of call (filled by a timed replay after the loop).
  std::array<double, 6> seconds_by_kind{};
  bool timing_kinds = false;
  const auto replay = [&] {
    for (const Op& op : ops) {
      const auto started = std::chrono::steady_clock::now();
      // SDL queues what it is handed; the canvas is written directly only after the queue ran.
      const bool direct =
          op.kind == Op::Kind::Clear || op.kind == Op::Kind::Tile || op.kind == Op::Kind::Wash;
      if (direct) SDL_RenderFlush(sdl);
      switch (op.kind) {
        case Op::Kind::Clear:
          SDL_FillRect(canvas, nullptr,
                       SDL_MapRGB(canvas->format, op.color.r, op.color.g, op.color.b));
          break;
        case Op::Kind::Triangles:
          SDL_SetRenderDrawBlendMode(sdl, op.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_RenderGeometry(sdl, nullptr, op.vertices.data(), static_cast<int>(op.vertices.size()),
                             indices.data(), static_cast<int>(op.vertices.size()));
          break;
        case Op::Kind::Texture:
          SDL_SetTextureAlphaMod(op.texture, op.color.a);
          SDL_RenderCopyF(sdl, op.texture, nullptr, &op.area);
          break;
        case Op::Kind::Rect:
          SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
          SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
          SDL_RenderFillRectF(sdl, &op.area);
          break;
        case Op::Kind::Tile: {
          auto* tile = const_cast<SDL_Surface*>(op.tile);
          if (!op.runs || !op.runs->copy(tile, canvas, op.x, 0)) {
            SDL_Rect at{op.x, 0, tile->w, tile->h};
            SDL_BlitSurface(tile, nullptr, canvas, &at);
          }
          break;
        }
        case Op::Kind::Wash:
          eng::blend_fill(canvas, op.color);
          break;
      }
      if (timing_kinds) {
        SDL_RenderFlush(sdl);
        seconds_by_kind[static_cast<size_t>(op.kind)] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      }
    }
    SDL_RenderFlush(sdl);
  };
  for (auto _ : state) {
    replay();
    benchmark::DoNotOptimize(canvas->pixels);
  }
  std::memset(canvas->pixels, 0, bytes);
  replay();
  if (std::memcmp(canvas->pixels, picture.data(), bytes) != 0)
    state.SkipWithError("the replayed picture differs from the level's frame");
  state.counters["calls"] = static_cast<double>(ops.size());
  constexpr int kTimedReplays = 20;
  timing_kinds = true;
  for (int i = 0; i < kTimedReplays; ++i) replay();
  const char* names[] = {"clear_ms", "opaque_ms", "labels_ms", "rects_ms", "tiles_ms", "wash_ms"};
  for (size_t k = 0; k < seconds_by_kind.size(); ++k)
    if (k != static_cast<size_t>(Op::Kind::Triangles))
      state.counters[names[k]] = 1000 * seconds_by_kind[k] / kTimedReplays;
  // Triangles split by blending: see-through ones cost a scratch surface each batch.
  timing_kinds = false;
  double blended = 0, opaque = 0;
  for (const Op& op : ops) {
    if (op.kind != Op::Kind::Triangles) continue;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedReplays; ++i) {
      SDL_SetRenderDrawBlendMode(sdl, op.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(sdl, nullptr, op.vertices.data(), static_cast<int>(op.vertices.size()),
                         indices.data(), static_cast<int>(op.vertices.size()));
      SDL_RenderFlush(sdl);
    }
    (op.blended ? blended : opaque) +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["opaque_ms"] = 1000 * opaque / kTimedReplays;
  state.counters["blended_ms"] = 1000 * blended / kTimedReplays;
}
BENCHMARK(BM_RenderLevelFloor)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

}  // namespace

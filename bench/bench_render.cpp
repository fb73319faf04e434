/*
 * Times one busy frame drawn two ways: by the engine's renderer from a loaded scene, and by plain
 * SDL calls on geometry placed beforehand. Both take their pictures, sky, positions and angles
 * from the same helpers and repeat the same label layout, so the two timings can be compared only
 * while those stay in step. Setup happens before each timing loop, which leaves only drawing
 * inside it.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/drawing_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"

namespace {

constexpr int kSprites = 400;
constexpr int kLabels = 12;

// Looks two levels up from the running binary, so /x/build/bench gives /x/assets/fonts. The
// error_code overloads keep a failed lookup from throwing: an unreadable link leaves an empty
// path, the check then falls on assets/fonts under the working directory, and the system fonts are
// the fallback.
std::filesystem::path font_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto beside = exe.parent_path().parent_path() / "assets" / "fonts";
  return std::filesystem::exists(beside, ec) ? beside : "/usr/share/fonts/truetype/dejavu";
}

// Four kinds of picture, the mix a level shows: blocks, round birds and eggs, spiky polygons,
// outlined planks.
std::vector<eng::DrawingRef> pictures() {
  std::vector<eng::DrawingRef> out;
  auto block = std::make_shared<eng::Drawing>();
  block->shapes.push_back(
      eng::gradient_rect({0, 0}, {1.0f, 1.0f}, eng::rgb(0x8a5a2b), eng::rgb(0x5a3a1b)));
  block->shapes.push_back(eng::rect({0, 0.4f}, {1.0f, 0.2f}, eng::rgb(0x4cc26a)));
  out.push_back(block);
  auto bird = std::make_shared<eng::Drawing>();
  bird->shapes.push_back(eng::ellipse({0, 0}, {0.9f, 0.8f}, eng::rgb(0xffc83d)));
  bird->shapes.push_back(eng::circle({0.2f, 0.15f}, 0.12f, eng::rgb(0xffffff)));
  bird->shapes.push_back(eng::circle({0.23f, 0.15f}, 0.05f, eng::rgb(0x1d2433)));
  bird->shapes.push_back(
      eng::polygon({0.45f, 0}, {{0, 0.08f}, {0.2f, 0}, {0, -0.08f}}, eng::rgb(0xe8505b)));
  out.push_back(bird);
  auto spikes = std::make_shared<eng::Drawing>();
  std::vector<eng::Vec2> teeth{{-0.5f, -0.25f}};
  // Each pass adds a tip and the valley to its right: i = 0 gives a tip at x -0.4 and a valley at
  // -0.3, i = 4 ends at 0.5. The outline is concave, unlike the other pictures.
  for (int i = 0; i < 5; ++i) {
    teeth.push_back({-0.4f + 0.2f * i, 0.25f});
    teeth.push_back({-0.3f + 0.2f * i, -0.25f});
  }
  teeth.push_back({0.5f, -0.25f});
  spikes->shapes.push_back(eng::polygon({0, 0}, teeth, eng::rgb(0x9aa0aa)));
  out.push_back(spikes);
  auto plank = std::make_shared<eng::Drawing>();
  plank->shapes.push_back(
      eng::with_outline(eng::rounded_rect({0, 0}, {1.2f, 0.3f}, 0.08f, eng::rgb(0xd8b07a)),
                        eng::rgb(0x6b4a2a), 0.04f));
  plank->shapes.push_back(eng::line({{-0.5f, 0}, {0.5f, 0}}, 0.03f, eng::rgb(0x6b4a2a)));
  out.push_back(plank);
  return out;
}

eng::DrawingRef sky() {
  auto d = std::make_shared<eng::Drawing>();
  d->shapes.push_back(
      eng::gradient_rect({0, 0}, {1280, 720}, eng::rgb(0x3fa7f5), eng::rgb(0xcdeeff)));
  for (int i = 0; i < 6; ++i)
    d->shapes.push_back(eng::ellipse({-500.0f + 200.0f * i, -200.0f + 30.0f * (i % 3)}, {180, 60},
                                     eng::rgb(0xffffff, 200)));
  return d;
}

// Where the sprites of the busy scene sit: a 16 m x 9 m window of the world.
eng::Vec2 spot(int i) {
  // 37 and 91 share no factor with 400, so no two sprites get the same x or the same y, and the
  // scatter is identical on every run. Sprite 1 sits at (-6.52, -2.18). A new kSprites should keep
  // that property.
  return {-8.0f + 16.0f * static_cast<float>((i * 37) % kSprites) / kSprites,
          -4.0f + 8.0f * static_cast<float>((i * 91) % kSprites) / kSprites};
}

// Terrain blocks stand upright as in a level; birds, spikes and planks are turned every which
// way, as tumbling pickups and debris are.
float turn(int i) {
  // The 4 is the number of pictures, with the block at index 0, so this must change along with
  // pictures(). Sprite 5 is turned 65 degrees.
  return i % 4 == 0 ? 0.0f : static_cast<float>(i * 13 % 360);
}

struct BusyScene {
  // The engine is built on the store, audio and device, so they are declared before it and outlive
  // it.
  std::ostringstream warnings;
  std::unique_ptr<eng::SaveStore> store = eng::SaveStore::open_in_memory();
  eng::NullAudioBackend audio;
  eng::Device device{warnings};
  eng::Engine engine{*store, audio, device};
  std::vector<eng::Text*> labels;

  BusyScene() {
    engine.set_warnings(warnings);
    const auto art = pictures();
    // The art is captured by value because the local list ends with the constructor, while the
    // registered function stays with the engine. It also holds this, so a BusyScene must stay
    // where it was built.
    engine.register_scene("Busy", [this, art](eng::Scene& s) {
      s.create("Sky").add<eng::Backdrop>(sky(), 0.2f);
      s.create("Rig").add<eng::CameraRig>();
      for (int i = 0; i < kSprites; ++i) {
        auto& o = s.create("Sprite");
        const eng::Vec2 p = spot(i);
        o.set_position(p.x, p.y);
        o.set_rotation(turn(i));
        // Picture and order cycle by 4 and 3, so each of the three orders holds a mix of all four
        // pictures.
        o.add<eng::Sprite>(art[i % art.size()], i % 3);
      }
      auto& canvas = s.create("Canvas");
      canvas.add<eng::Canvas>();
      for (int i = 0; i < kLabels; ++i) {
        auto& label = canvas.add_child("Label");
        label.set_position(120.0f + 100.0f * i, 40.0f + 50.0f * (i % 4));
        auto& text = label.add<eng::Text>("score " + std::to_string(i), 28.0f);
        text.shadow = eng::rgb(0, 120);
        labels.push_back(&text);
      }
    });
    engine.load_scene("Busy");
  }
};

void BM_RenderFrame(benchmark::State& state) {
  std::ostringstream warnings;
  auto context = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
  BusyScene scene;
  auto renderer = eng::Renderer::create(warnings, font_dir());
  for (auto _ : state) {
    // The engine is not stepped between draws, so game logic stays out of the time.
    renderer->draw(*scene.engine.active_scene());
    benchmark::DoNotOptimize(renderer->canvas()->pixels);
  }
  // Reported beside the time, so that a run that drew fewer things is not taken for a faster one.
  state.counters["sprites"] = renderer->stats().world_drawn;
  state.counters["labels"] = renderer->stats().labels_drawn;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same pictures and labels straight through SDL: triangles already in canvas pixels,
// label textures made once. What is left over in BM_RenderFrame is the engine's own cost.
void BM_RenderFloor(benchmark::State& state) {
  std::ostringstream warnings;
  auto context = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
  // The software renderer draws into this surface, so the surface is declared first and freed
  // last.
  eng::SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_XRGB8888));
  eng::SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);

  // 80 pixels a metre: 9 m fill the 720 rows and 16 m the 1280 columns.
  const float ppm = 720.0f / 9.0f;
  // Placed and cut once, up front: only the rasterising is left inside the loop. Gradients are
  // drawn in their first colour, so the floor is if anything a little low.
  auto to_sdl = [](const eng::Mesh& mesh, float x, float y, float scale, float degrees) {
    std::vector<SDL_Vertex> out;
    // Turns, scales and moves each point, flips y because canvas rows run downwards, and rounds to
    // whole pixels. With x 640, y 360, scale 80 and 90 degrees, (0.5, 0) lands on (640, 320).
    const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    std::vector<eng::Vec2> placed;
    std::vector<uint32_t> strip;
    for (const auto& polygon : mesh.polygons) {
      placed.clear();
      strip.clear();
      for (const eng::Vec2& p : mesh.points_of(polygon))
        placed.push_back({std::round(x + (p.x * cs - p.y * sn) * scale),
                          std::round(y - (p.x * sn + p.y * cs) * scale)});
      eng::strip_convex(placed, strip);
      const eng::Color c = polygon.color;
      // Corners shared by triangles are written out again for each one, which is why a plain
      // counting index list serves later.
      for (uint32_t i : strip)
        out.push_back({{placed[i].x, placed[i].y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    }
    return out;
  };
  const auto art = pictures();
  std::vector<std::vector<SDL_Vertex>> layers(3);
  eng::Mesh mesh;
  eng::DrawingCache::build(*sky(), 1.0f, false, mesh);
  // The half turn cancels the y flip and mirrors x: the cloud at (-500, -200) lands at (1140,
  // 160).
  const std::vector<SDL_Vertex> backdrop = to_sdl(mesh, 640, 360, 1.0f, 180.0f);  // y down as is
  for (int i = 0; i < kSprites; ++i) {
    eng::DrawingCache::build(*art[i % art.size()], ppm, true, mesh);
    const eng::Vec2 p = spot(i);
    const auto v = to_sdl(mesh, 640 + p.x * ppm, 360 - p.y * ppm, ppm, turn(i));
    // Grouping by i % 3 matches the order given to the engine's sprites, and each group becomes a
    // single geometry call.
    layers[i % 3].insert(layers[i % 3].end(), v.begin(), v.end());
  }
  eng::TextCache text(renderer.get(), font_dir(), warnings);
  // An index list, as the painter gives, keeps SDL's software path from guessing rectangles.
  std::vector<int> indices(60000 * 3);
  // One list serves every call, so no vertex list may be longer than its 180000 entries.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  auto geometry = [&](const std::vector<SDL_Vertex>& v) {
    const int n = static_cast<int>(v.size());
    SDL_RenderGeometry(renderer.get(), nullptr, v.data(), n, indices.data(), n);
  };
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);  // the clouds are see-through
    geometry(backdrop);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);  // the sprites are opaque
    for (const auto& layer : layers) geometry(layer);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    for (int i = 0; i < kLabels; ++i) {
      const std::string s = "score " + std::to_string(i);
      // Black goes down first and white over it, standing for the shadow and the text: 24 copies a
      // frame for 12 labels.
      for (const eng::Color c : {eng::rgb(0), eng::rgb(0xffffff)}) {
        const auto* r = text.get(s, 28, c, false, 1);
        if (!r) continue;
        // The alpha stays set on the texture, so it is given before each copy; 120 matches the
        // shadow in BusyScene.
        SDL_SetTextureAlphaMod(r->texture, c.r ? 255 : 120);
        const SDL_FRect dst{120.0f + 100.0f * i - r->width / 2.0f,
                            40.0f + 50.0f * (i % 4) - r->height / 2.0f,
                            static_cast<float>(r->width), static_cast<float>(r->height)};
        SDL_RenderCopyF(renderer.get(), r->texture, nullptr, &dst);
      }
    }
    // SDL may queue draw calls, so without the flush the rasterising could fall outside the
    // iteration that asked for it.
    SDL_RenderFlush(renderer.get());
    benchmark::DoNotOptimize(canvas->pixels);
  }
}
BENCHMARK(BM_RenderFloor)->Unit(benchmark::kMillisecond);

}  // namespace

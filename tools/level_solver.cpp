// Plays a level with a simple look-ahead bot and writes the taps as an input script: how the
// levelN.solution files are made, and a quick check that a level is still winnable after an edit.
//
//   nestward_level_solver ASSET_DIR LEVEL OUT_FILE [--lose wall|spikes|finish]
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/store/save_store.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/scenes/level_map.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace {

using nestward::LevelMap;
using nestward::TileKind;

constexpr float kFeetBelow = 0.6f;   // bird centre to the bottom of its feet
constexpr float kBirdAbove = 0.4f;   // bird centre to the top of its box
constexpr float kLookAhead = 2.6f;

struct Terrain {
  const LevelMap& map;
  float floor_top = -3.0f;

  // Heights the feet must clear over [x0, x1]: walls, blocks and spikes (with a margin for the
  // column the spikes eat), and where a letter hangs, its height when `letters` says so.
  float need(float x0, float x1, bool lose_on_spikes) const {
    float need = -std::numeric_limits<float>::infinity();
    for (const auto& b : map.boxes) {
      if (b.x + b.w / 2 < x0 || b.x - b.w / 2 > x1) continue;
      const float bottom = b.y - b.h / 2;
      const float top = b.y + b.h / 2;
      if (b.kind == TileKind::Wall && bottom > floor_top + 0.01f) continue;  // a ceiling
      if (b.kind == TileKind::Wall || b.kind == TileKind::BlockTop) need = std::max(need, top + 0.02f);
      if (b.kind == TileKind::Spikes && !lose_on_spikes) need = std::max(need, top + 3.2f);
    }
    return need;
  }
  // The lowest ceiling over [x0, x1].
  float ceiling(float x0, float x1) const {
    float low = std::numeric_limits<float>::infinity();
    for (const auto& b : map.boxes) {
      if (b.x + b.w / 2 < x0 || b.x - b.w / 2 > x1) continue;
      const float bottom = b.y - b.h / 2;
      if (b.kind == TileKind::Wall && bottom > floor_top + 0.01f) low = std::min(low, bottom);
    }
    return low;
  }
  bool spikes_near(float x0, float x1) const {
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::Spikes && b.x + b.w / 2 >= x0 && b.x - b.w / 2 <= x1) return true;
    return false;
  }
  float finish_x() const {
    float x = std::numeric_limits<float>::infinity();
    for (const auto& b : map.boxes)
      if (b.kind == TileKind::Finish) x = std::min(x, b.x - b.w / 2);
    return x;
  }
  std::optional<float> letter_height(float x0, float x1) const {
    for (const auto& m : map.markers)
      if (std::string("ZOMBIE").find(m.symbol) != std::string::npos && m.x >= x0 && m.x <= x1)
        return m.y;
    return std::nullopt;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: nestward_level_solver ASSET_DIR LEVEL OUT_FILE [--lose wall|spikes|finish]\n";
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const int level = std::atoi(argv[2]);
  const std::string out_file = argv[3];
  const std::string lose = argc >= 6 && std::string(argv[4]) == "--lose" ? argv[5] : "";

  const LevelMap map = nestward::load_level_map(assets / "levels" / ("level" + std::to_string(level) + ".txt"));
  Terrain terrain{map};

  std::unique_ptr<eng::SdlContext> sdl;
  if (std::getenv("SOLVER_SDL")) sdl = eng::SdlContext::create(eng::SdlContext::Mode::Headless, std::cerr);
  auto store = std::getenv("SOLVER_STORE") ? eng::SaveStore::open(std::getenv("SOLVER_STORE"), std::cerr)
                                           : eng::SaveStore::open_in_memory();
  store->set_int(nestward::keys::level, level);
  store->set_int(nestward::keys::isRestart, 1);
  store->set_int(nestward::keys::isTeacheing, 1);
  store->set_string(nestward::keys::gift, nestward::keys::gift_got);
  eng::NullAudioBackend audio;
  std::ostringstream quiet;
  eng::Device device(quiet);
  eng::Engine engine(*store, audio, device);
  engine.set_warnings(quiet);
  nestward::register_game_scenes(engine, nestward::GameAssets{assets});
  engine.load_scene(nestward::names::gameplay_scene);

  std::vector<eng::ScriptEvent> taps;
  auto tap = [&] {
    taps.push_back({engine.frame(), eng::ScriptAction::Tap, {}});
    engine.pointer().tap_away();
  };
  const float finish = terrain.finish_x();
  int64_t last_tap = -100;
  bool won = false;
  bool spikes_seen = false;
  const int64_t limit = 60 * 120;
  std::vector<eng::ScriptEvent> replay;
  if (const char* file = std::getenv("SOLVER_REPLAY")) replay = eng::load_input_script(file);
  size_t next_replay = 0;
  if (replay.empty()) tap();  // the first release starts the run
  for (int64_t f = 0; f < limit; ++f) {
    while (next_replay < replay.size() && replay[next_replay].frame <= engine.frame()) {
      engine.pointer().tap_away();
      ++next_replay;
    }
    engine.step_frame();
    using Flags = nestward::flags::s_birdMovement_shared;
    if (Flags::isDead) {
      // Only the finish blocks egg laying once the tutorial is done.
      won = Flags::isFinish_Started;
      for (int i = 0; i < 60 * 9; ++i) {
        engine.step_frame();  // let the win presentation play
        if (std::getenv("SOLVER_TRACE") && i % 5 == 0) {
          auto* b = engine.active_scene()->find_with_tag(nestward::tags::Player);
          std::cerr << "post " << i << " fin " << Flags::isFinish_Started;
          if (b) std::cerr << " x " << b->position().x << " y " << b->position().y << " vx " << b->get<eng::RigidBody>()->velocity().x;
          std::cerr << "\n";
        }
      }
      break;
    }
    auto* bird = engine.active_scene()->find_with_tag(nestward::tags::Player);
    if (!bird) break;
    const float x = bird->position().x;
    const float feet = bird->position().y - kFeetBelow;
    const bool over_spikes = terrain.spikes_near(x - 0.6f, x + 1.4f);
    spikes_seen = spikes_seen || over_spikes;
    // Look far enough ahead to stack every egg an obstacle asks for before reaching it.
    const float speed = std::max(2.5f, bird->get<eng::RigidBody>()->velocity().x);
    float need = -std::numeric_limits<float>::infinity();
    for (float d = 0.1f; d < 6.0f; d += 0.25f) {
      const float here = terrain.need(x + d, x + d + 0.25f, lose == "spikes" && spikes_seen);
      const float eggs = (here - feet) / 0.55f;
      const float reach = (eggs * 14.0f / 60.0f + 0.35f) * speed + 0.6f;
      if (d <= reach) need = std::max(need, here);
    }
    if (auto letter = terrain.letter_height(x + 0.3f, x + kLookAhead); letter && lose.empty()) {
      need = std::max(need, *letter - 0.75f - kFeetBelow + kBirdAbove);
    }
    if (lose == "finish" && finish - x < 4.0f) need = terrain.floor_top + 1.3f;
    const float ceiling = terrain.ceiling(x - 0.8f, x + kLookAhead + 0.6f);
    const float room = ceiling - 0.08f - (kFeetBelow + kBirdAbove);  // highest safe feet
    const int64_t cadence = over_spikes ? 8 : 14;
    const bool wants = feet + 0.05f < need && feet + 0.6f <= room;
    const bool allowed = x > 0.0f && engine.frame() - last_tap >= cadence &&
                         (lose == "finish" || finish - x > 3.0f) && lose != "wall";
    if (std::getenv("SOLVER_TRACE") && f % 5 == 0) {
      std::cerr << "f " << f << " x " << x << " feet " << feet << " need " << need << " room " << room << " eggs " << engine.spawn_total("egg")
                << "\n";
    }
    if (wants && allowed && replay.empty()) {
      tap();
      last_tap = engine.frame();
    }
  }
  const int32_t coins = store->get_int(nestward::keys::coins);
  std::ofstream out(out_file);
  out << "# level " << level << (lose.empty() ? " solution" : " loses: " + lose)
      << ", made by nestward_level_solver; run with --scene GamePlay on a save holding\n"
      << "# level = " << level << ", isRestart = 1, isTeacheing = 1\n"
      << "# frames: " << engine.frame() << "\n"
      << eng::format_input_script(taps);
  std::cout << "level " << level << (won ? " won" : " not won") << ", coins " << coins
            << ", frames " << engine.frame() << ", taps " << taps.size() << "\n";
  if (lose.empty()) return won && coins >= 90 ? 0 : 1;
  return won ? 1 : 0;
}

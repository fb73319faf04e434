#pragma once

// The real "GamePlay" scene run headless for the benchmarks: an in-memory save, no audio device,
// no drawing. A LevelRun plays a level with its winning script so the bird stays alive.
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace bench {

inline std::filesystem::path build_assets() {
  return NESTWARD_BUILD_ASSET_DIR;
}

inline std::filesystem::path level_file(const std::filesystem::path& assets, int level,
                                        const char* extension) {
  return assets / "levels" / ("level" + std::to_string(level) + extension);
}

class HeadlessGame {
 public:
  explicit HeadlessGame(const std::filesystem::path& assets = build_assets()) {
    m_engine.set_warnings(m_quiet);
    nestward::register_game_scenes(m_engine, nestward::GameAssets{assets});
  }

  eng::Engine& engine() { return m_engine; }
  eng::Scene& scene() { return *m_engine.active_scene(); }

  // A save and flags as a fresh process would have them, straight into play on `level`. With a
  // best distance beyond the level's end the bird never beats its record, so a frame writes the
  // save only when it pays coins.
  void seed(int level, float best_distance = 0.0f) {
    m_store->erase_all();
    if (best_distance > 0.0f) m_store->set_float(nestward::keys::highscore, best_distance);
    m_store->set_int(nestward::keys::level, level);
    m_store->set_int(nestward::keys::isRestart, 1);
    m_store->set_int(nestward::keys::isTeacheing, 1);
    m_store->set_string(nestward::keys::gift, nestward::keys::gift_got);
    m_store->commit();
    nestward::flags::reset_to_process_start();
  }
  void load_gameplay() { m_engine.load_scene(nestward::names::gameplay_scene); }
  eng::SaveStore& store() { return *m_store; }

 private:
  std::unique_ptr<eng::SaveStore> m_store = eng::SaveStore::open_in_memory();
  eng::NullAudioBackend m_audio;
  std::ostringstream m_quiet;
  eng::Device m_device{m_quiet};
  eng::Engine m_engine{*m_store, m_audio, m_device};
};

// One play of a level driven by its solution script, frames counted from the load.
class LevelRun {
 public:
  LevelRun(HeadlessGame& game, int level, const std::filesystem::path& assets = build_assets(),
           float best_distance = 0.0f)
      : m_game(game),
        m_level(level),
        m_best_distance(best_distance),
        m_script(eng::load_input_script(level_file(assets, level, ".solution"))) {}

  void restart() {
    m_game.seed(m_level, m_best_distance);
    m_game.load_gameplay();
    m_next = 0;
  }
  // Plays `frames` frames or up to the end of the run.
  void advance(int frames) {
    for (int i = 0; i < frames && !ended(); ++i) step();
  }
  void step() {
    eng::Engine& engine = m_game.engine();
    while (m_next < m_script.size() && m_script[m_next].frame <= engine.scene_frame()) {
      engine.pointer().play(m_script[m_next++]);
    }
    engine.step_frame();
  }
  // The bird died or reached the finish: the level is over.
  bool ended() const { return nestward::flags::s_birdMovement_shared::isDead; }

 private:
  HeadlessGame& m_game;
  int m_level;
  float m_best_distance;
  std::vector<eng::ScriptEvent> m_script;
  size_t m_next = 0;
};

// What the physics holds in a frame: enabled bodies, the live eggs (every enabled dynamic body
// but the bird's) and of those the awake ones. Eggs left behind a wall come to rest and sleep,
// and a sleeping body costs the solver next to nothing.
struct BodyCensus {
  int enabled = 0;
  int eggs = 0;
  int awake_eggs = 0;
};
inline BodyCensus census(eng::Engine& engine) {
  BodyCensus c;
  for (const b2Body* b = engine.physics().world().GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    ++c.enabled;
    if (b->GetType() != b2_dynamicBody) continue;
    ++c.eggs;
    if (b->IsAwake()) ++c.awake_eggs;
  }
  if (c.eggs > 0) --c.eggs;  // the bird, which is always awake in play
  if (c.awake_eggs > 0) --c.awake_eggs;
  return c;
}

// The mean and peak load of one full play of a level after `skip` frames, measured untimed.
struct LevelProfile {
  double mean_eggs = 0;
  double mean_awake_eggs = 0;
  int max_eggs = 0;
  double mean_bodies = 0;
  int frames = 0;
  size_t objects = 0;
  double writing_frames = 0;  // share of the frames that wrote the save, and so committed it
  bool won = false;           // the script reached the finish: the timed frames are a real play
};
inline LevelProfile profile_level(HeadlessGame& game, int level, int skip,
                                  const std::filesystem::path& assets = build_assets(),
                                  float best_distance = 0.0f) {
  LevelRun run(game, level, assets, best_distance);
  run.restart();
  run.advance(skip);
  LevelProfile p;
  double eggs = 0, awake = 0, bodies = 0, writes = 0;
  while (!run.ended()) {
    const auto before = game.store().entries();
    run.step();
    if (game.store().entries() != before) ++writes;
    const BodyCensus c = census(game.engine());
    eggs += c.eggs;
    awake += c.awake_eggs;
    bodies += c.enabled;
    p.max_eggs = std::max(p.max_eggs, c.eggs);
    ++p.frames;
  }
  if (p.frames > 0) {
    p.mean_eggs = eggs / p.frames;
    p.mean_awake_eggs = awake / p.frames;
    p.mean_bodies = bodies / p.frames;
    p.writing_frames = writes / p.frames;
  }
  p.objects = game.scene().object_count();
  p.won = nestward::flags::s_birdMovement_shared::isFinish_Started;
  return p;
}

// A copy of the build's assets whose level 0 holds `copies` copies of its terrain side by side,
// removed with the object.
class ScaledAssets {
 public:
  explicit ScaledAssets(int copies) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nestward-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temp folder");
    m_root = pattern;
    std::filesystem::create_directories(m_root / "levels");
    for (const auto& entry : std::filesystem::directory_iterator(build_assets() / "levels"))
      std::filesystem::copy_file(entry.path(), m_root / "levels" / entry.path().filename());
    widen_level0(copies);
  }
  ~ScaledAssets() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  ScaledAssets(const ScaledAssets&) = delete;
  ScaledAssets& operator=(const ScaledAssets&) = delete;
  const std::filesystem::path& root() const { return m_root; }

 private:
  void widen_level0(int copies) {
    const auto file = level_file(m_root, 0, ".txt");
    std::ifstream in(file);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == ';') {
        out << line << '\n';
        continue;
      }
      std::string copy = line;
      // One start and each letter once: the copies repeat only the terrain.
      for (char& c : copy)
        if (std::string_view("SZOMBIE").find(c) != std::string_view::npos) c = '.';
      out << line;
      for (int k = 1; k < copies; ++k) out << copy;
      out << '\n';
    }
    in.close();
    std::ofstream(file) << out.str();
  }

  std::filesystem::path m_root;
};

}  // namespace bench

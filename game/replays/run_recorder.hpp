#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/replays/run_record.hpp"

namespace eng {
class Engine;
class GameObject;
class SaveStore;
class Scene;
}  // namespace eng

namespace nestward::replays {

// Watches the game from outside, frame by frame, and hands over each run of a level that ends in
// a death, a halt or a win. It only reads: the game plays the same with or without it.
class RunRecorder {
 public:
  explicit RunRecorder(uint64_t level_set) : m_level_set(level_set) {}

  // Before a scene is built: the run flags and saved keys as its creation steps will find them.
  void scene_loading(const eng::SaveStore& store, std::string_view scene_name);
  // After every logic frame; returns the run that ended in it.
  std::optional<RunRecord> frame_done(eng::Engine& engine);

  // A run is under way (started and not yet ended).
  bool playing() const { return m_phase == Phase::Playing; }

 private:
  enum class Phase { Idle, Waiting, Playing };

  uint64_t m_level_set;
  Phase m_phase = Phase::Idle;
  RunRecord m_run;
  int32_t m_coins_at_start = 0;
  const eng::Scene* m_scene = nullptr;
  eng::GameObject* m_player = nullptr;
  const eng::GameObject* m_tutorial_panel = nullptr;
};

}  // namespace nestward::replays

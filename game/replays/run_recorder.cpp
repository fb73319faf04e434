#include "game/replays/run_recorder.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::replays {

namespace {

using Bird = flags::s_birdMovement_shared;
using Feet = flags::s_buttomBird_shared;
using Win = flags::s_winManager_shared;

eng::GameObject* find_player(eng::Scene& scene) {
  eng::GameObject* player = nullptr;
  scene.visit([&](eng::GameObject& o) {
    if (!player && o.tag() == tags::Player) player = &o;
  });
  return player;
}

}  // namespace

void RunRecorder::scene_loading(const eng::SaveStore& store, std::string_view scene_name) {
  m_phase = Phase::Idle;
  m_scene = nullptr;
  m_player = nullptr;
  m_tutorial_panel = nullptr;
  if (scene_name != names::gameplay_scene) return;
  m_run = RunRecord{};
  m_run.level_set = m_level_set;
  RunStart& start = m_run.start;
  start.level = store.get_int(keys::level);
  start.bird = store.get_int(keys::selectBird);
  start.isTeacheing = store.get_int(keys::isTeacheing) != 0 ? 1 : 0;
  start.needReward = Feet::needReward;
  start.isHited = Bird::isHited;
  start.isUnder_delete = Feet::isUnder_delete;
  start.isWin = Win::isWin;
  start.isFinish_Started = Bird::isFinish_Started;
  m_coins_at_start = store.get_int(keys::coins);
  // A level outside the cycle plays as the scene's authored state; such a run is not kept.
  if (start.level >= 0 && start.level <= 7) m_phase = Phase::Waiting;
}

std::optional<RunRecord> RunRecorder::frame_done(eng::Engine& engine) {
  eng::Scene* scene = engine.active_scene();
  if (m_phase == Phase::Idle || scene == nullptr) return std::nullopt;
  if (m_scene != scene) {
    m_scene = scene;
    m_player = find_player(*scene);
    m_tutorial_panel = scene->find(names::tutorial_panel);
  }
  if (m_player == nullptr) return std::nullopt;
  // The frame that just ran, counted from the scene's load.
  const int64_t frame = engine.scene_frame() - 1;
  if (frame < 0 || frame > UINT32_MAX) return std::nullopt;
  const auto now = static_cast<uint32_t>(frame);
  const eng::PointerInput& pointer = engine.pointer();

  if (m_phase == Phase::Waiting) {
    if (Bird::isDead) return std::nullopt;
    // In play from the load's first frame, or let go by the menu's start press; any other way
    // (a notice or a prompt closed) is not something a replay can redo, so the run is not kept.
    if (now != 0 &&
        !(pointer.released_on_control() && engine.store().get_int(keys::isRestart) == 0)) {
      m_phase = Phase::Idle;
      return std::nullopt;
    }
    m_run.start.start_frame = now;
    m_phase = Phase::Playing;
    // The menu's start press is replayed as that press; a tap on the load's first frame is a tap.
    if (now == 0 && pointer.released_this_frame()) m_run.taps.push_back(now);
    return std::nullopt;
  }

  // A press on a control in the middle of a run (the tutorial's GOT IT) did more than a tap, and a
  // replay of taps could not redo it: such a run is not kept.
  if (pointer.released_on_control()) {
    m_phase = Phase::Idle;
    return std::nullopt;
  }
  if (pointer.released_this_frame()) m_run.taps.push_back(now);
  if (!Bird::isDead) return std::nullopt;

  m_phase = Phase::Idle;
  RunOutcome& outcome = m_run.outcome;
  if (!m_player->shown()) {
    outcome.end = RunEnd::Died;
  } else if (m_tutorial_panel != nullptr && m_tutorial_panel->shown()) {
    // Held at the tutorial's gate, not ended: only its GOT IT goes on, which taps cannot redo.
    return std::nullopt;
  } else if (Bird::isFinish_Started) {
    // The feet reached the finish (a bird not yet taught has it raised too, but is held at the
    // gate before it can lay an egg or get there).
    outcome.end = RunEnd::Won;
  } else {
    outcome.end = RunEnd::Halted;
  }
  outcome.distance = m_player->position().x;
  outcome.coins = engine.store().get_int(keys::coins) - m_coins_at_start;
  outcome.end_frame = now;
  // A run that was never tapped never moved.
  if (m_run.taps.empty()) return std::nullopt;
  return m_run;
}

}  // namespace nestward::replays

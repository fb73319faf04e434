/*
 * Turns a RunRecord into what its replay starts from: save keys, run flags and scripted input. The
 * save and the script must agree on start_frame. Zero means the scene goes straight into play and
 * the script holds taps alone; any other value means the menu comes first and the script opens
 * with its start press.
 */
#include "game/replays/replay_plan.hpp"

#include <cstdio>

#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::replays {

void seed_replay_save(const RunStart& start, eng::SaveStore& store) {
  store.set_int(keys::level, start.level);
  store.set_int(keys::selectBird, start.bird);
  store.set_int(keys::isTeacheing, start.isTeacheing);
  // Straight into play, or onto the menu whose start press the script repeats.
  store.set_int(keys::isRestart, start.start_frame == 0 ? 1 : 0);
  // A kept run was never held by the gift page or a notice, so neither comes in a replay.
  store.set_string(keys::gift, keys::gift_got);
}

void set_replay_flags(const RunStart& start) {
  // The reset has to come first, or it would wipe the five values set below; flags not named here
  // keep their process-start value.
  flags::reset_to_process_start();
  flags::s_buttomBird_shared::needReward = start.needReward;
  flags::s_birdMovement_shared::isHited = start.isHited;
  flags::s_buttomBird_shared::isUnder_delete = start.isUnder_delete;
  flags::s_winManager_shared::isWin = start.isWin;
  flags::s_birdMovement_shared::isFinish_Started = start.isFinish_Started;
}

std::vector<eng::ScriptEvent> replay_script(const RunRecord& run) {
  std::vector<eng::ScriptEvent> events;
  events.reserve(run.taps.size() + 1);
  if (run.start.start_frame != 0) {
    events.push_back(
        eng::ScriptEvent{run.start.start_frame, eng::ScriptAction::Press, "clickedTostart"});
  }
  // GhostRun plays events from the front and stops at the first one not yet due, so one out of
  // order would be played late.
  for (const uint32_t frame : run.taps) {
    events.push_back(eng::ScriptEvent{frame, eng::ScriptAction::Tap, {}});
  }
  return events;
}

std::string describe(const RunOutcome& outcome) {
  const char* how = outcome.end == RunEnd::Won      ? "won"
                    : outcome.end == RunEnd::Halted ? "halted"
                                                    : "died";
  char text[160];
  std::snprintf(text, sizeof text, "%s at %.1f m with %d coins on frame %u", how,
                static_cast<double>(outcome.distance), outcome.coins, outcome.end_frame);
  return text;
}

}  // namespace nestward::replays

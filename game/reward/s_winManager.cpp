/*
 * Turns the shared win flag into one timed chain, in which each step shows or starts a part and
 * schedules the next by its registered name.
 */
#include "game/reward/s_winManager.hpp"

#include "engine/anim/frame_motion.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

s_winManager::s_winManager() {
  register_operation("activeStars", [this] { activeStars(); });
  register_operation("activeStarsanim", [this] { activeStarsanim(); });
  register_operation("showHigh_score", [this] { showHigh_score(); });
  register_operation("active_Buttons", [this] { active_Buttons(); });
}

void s_winManager::on_frame() {
  if (!isWin) return;
  scene().spawn(win_effect, object().position());
  // Left raised, the flag would spawn another effect and queue another chain every frame.
  isWin = false;
  // Counted from the win, the stars come at 4 s, their animation at 5, the best score at 7 and the
  // buttons at 8.
  call_later("activeStars", 4.0f);
}

void s_winManager::activeStars() {
  win_Stuff[kWinStars]->set_shown(true);
  call_later("activeStarsanim", 1.0f);
}

void s_winManager::activeStarsanim() {
  win_Stuff[kWinStars]->get<eng::FrameMotion>()->set_enabled(true);
  call_later("showHigh_score", 2.0f);
}

void s_winManager::showHigh_score() {
  win_Stuff[kWinBestScore]->set_shown(true);
  call_later("active_Buttons", 1.0f);
}

void s_winManager::active_Buttons() {
  win_Stuff[kWinButtons]->set_shown(true);
}

}  // namespace nestward

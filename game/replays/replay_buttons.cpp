/*
 * Connects the replay controls on the cards to the ReplayDesk service. The constructor registers
 * the operations that presses run, and on_frame asks the desk what is on offer and updates the
 * controls to match. Press handlers look the desk up again and pass the request on, so no replay
 * state is held here.
 */
#include "game/replays/replay_buttons.hpp"

#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/replays/replay_desk.hpp"

namespace nestward {

namespace {

replays::ReplayDesk* desk_of(eng::Component& component) {
  return component.scene().services().find<replays::ReplayDesk>();
}

void show_all(const std::vector<eng::GameObject*>& controls, bool shown) {
  for (auto* control : controls) {
    // Touches a control only when its state differs, so a frame without changes makes no set_shown
    // call.
    if (control != nullptr && control->shown() != shown) control->set_shown(shown);
  }
}

}  // namespace

ReplayButtons::ReplayButtons() {
  register_operation("watchRun", [this] { watchRun(); });
  register_operation("shareRun", [this] { shareRun(); });
  register_operation("openBestRuns", [this] { openBestRuns(); });
  register_operation("closeBestRuns", [this] { closeBestRuns(); });
  for (int level = 0; level < 8; ++level) {
    // The level is captured by value, so each operation keeps its own number: "watchBest3" calls
    // watchBest(3).
    register_operation("watchBest" + std::to_string(level), [this, level] { watchBest(level); });
  }
}

void ReplayButtons::on_frame() {
  replays::ReplayDesk* desk = desk_of(*this);
  const bool offered = desk != nullptr && !desk->watching();
  const bool last = offered && desk->has_last_run();
  show_all(watch_controls, last);
  show_all(share_controls, last);
  // A note speaks of the last run, so it is cleared whenever that run is not on offer, also while
  // a replay is on screen.
  if (!last) {
    for (auto* note : share_notes) note->text.clear();
  }
  if (best_card_control != nullptr && best_card_control->shown() != offered) {
    best_card_control->set_shown(offered);
  }
  for (size_t level = 0; level < best_controls.size(); ++level) {
    // Level buttons are not hidden here, they only stop taking the pointer. Null entries and
    // objects without a Button are passed over.
    if (auto* button = best_controls[level] ? best_controls[level]->get<eng::Button>() : nullptr) {
      button->set_accepts_pointer(offered && desk->has_best_win(static_cast<int32_t>(level)));
    }
  }
}

void ReplayButtons::watchRun() {
  if (auto* desk = desk_of(*this)) desk->watch_last_run();
}

void ReplayButtons::shareRun() {
  auto* desk = desk_of(*this);
  if (desk == nullptr) return;
  const std::string note = desk->share_last_run();
  for (auto* text : share_notes) text->text = note;
}

void ReplayButtons::openBestRuns() {
  if (best_card != nullptr) best_card->set_shown(true);
}

void ReplayButtons::closeBestRuns() {
  if (best_card != nullptr) best_card->set_shown(false);
}

void ReplayButtons::watchBest(int level) {
  if (best_card != nullptr) best_card->set_shown(false);
  if (auto* desk = desk_of(*this)) desk->watch_best_win(level);
}

}  // namespace nestward

#include "game/scenes/replay_banner.hpp"

#include "engine/core/scene.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

namespace {

// Left of every card (the restart card starts at x 360, the win card at 320) and under the coin
// badge, so neither the HUD nor the ending's card hides it or is hidden by it.
constexpr float kCentreX = 165;
constexpr float kCentreY = 150;

void set_hint(eng::Text* hint, const char* words, eng::Color color) {
  if (hint == nullptr) return;
  hint->text = words;
  hint->color = color;
}

}  // namespace

eng::Text* add_replay_banner(eng::Scene& scene) {
  eng::GameObject* canvas = scene.find("Canvas");
  if (canvas == nullptr) return nullptr;
  auto& banner = ui::group(*canvas, "Replay banner");
  ui::card(banner, "Replay banner card", kCentreX, kCentreY, 290, 76, ui::palette::shade, 20);
  ui::label(banner, "Replay banner text", "REPLAY", kCentreX, kCentreY - 10, 34, ui::palette::sun);
  return &ui::label(banner, "Replay banner hint", "tap to skip to the end", kCentreX, kCentreY + 22,
                    16, ui::palette::paper);
}

void set_replay_banner_ended(eng::Text* hint) {
  set_hint(hint, "this is how it ended", ui::palette::paper);
}

void set_replay_banner_mismatch(eng::Text* hint) {
  // Short enough for the 290 px card at the hint's 16 px: a longer line ran past both edges.
  set_hint(hint, "NOT THE SAME ENDING", ui::palette::berry);
}

}  // namespace nestward

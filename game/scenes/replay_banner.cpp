#include "game/scenes/replay_banner.hpp"

#include "engine/core/scene.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

void add_replay_banner(eng::Scene& scene) {
  eng::GameObject* canvas = scene.find("Canvas");
  if (canvas == nullptr) return;
  auto& banner = ui::group(*canvas, "Replay banner");
  ui::card(banner, "Replay banner card", 640, 200, 360, 64, ui::palette::shade, 20);
  ui::label(banner, "Replay banner text", "REPLAY", 640, 192, 34, ui::palette::sun);
  ui::label(banner, "Replay banner hint", "tap to skip to the end", 640, 220, 16,
            ui::palette::paper);
}

void set_replay_banner_mismatch(eng::Scene& scene) {
  eng::GameObject* hint = scene.find("Replay banner hint");
  if (eng::Text* text = hint != nullptr ? hint->get<eng::Text>() : nullptr) {
    text->text = "NOT THE SAME RUN: it ended otherwise";
    text->color = ui::palette::berry;
  }
}

}  // namespace nestward

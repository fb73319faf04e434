#include "game/scenes/replay_banner.hpp"

#include "engine/core/scene.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

void add_replay_banner(eng::Scene& scene) {
  eng::GameObject* canvas = scene.find("Canvas");
  if (canvas == nullptr) return;
  auto& banner = ui::group(*canvas, "Replay banner");
  ui::card(banner, "Replay banner card", 640, 44, 420, 64, ui::palette::shade, 20);
  ui::label(banner, "Replay banner text", "REPLAY", 640, 36, 34, ui::palette::sun);
  ui::label(banner, "Replay banner hint", "tap to skip to the end", 640, 64, 16,
            ui::palette::paper);
}

}  // namespace nestward

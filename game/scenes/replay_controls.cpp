#include <string>

#include "game/replays/replay_buttons.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

using namespace ui;

namespace {

// WATCH and SHARE along the top, above the card (the level's HUD is hidden by then): first in
// reading order, so the card's own buttons keep their places in the focus order, NEXT last. The
// line that says what SHARE did runs along the bottom.
void add_watch_row(const ClickSound& click, ReplayButtons& desk, eng::GameObject& parent,
                   const std::string& suffix) {
  auto* target = static_cast<eng::Component*>(&desk);
  auto& watch =
      button(click, parent, "watchRun" + suffix, "WATCH", 540, 56, 180, 90, target, palette::plum);
  auto& share =
      button(click, parent, "shareRun" + suffix, "SHARE", 740, 56, 180, 90, target, palette::sky);
  watch.object().set_shown(false);
  share.object().set_shown(false);
  desk.watch_controls.push_back(&watch.object());
  desk.share_controls.push_back(&share.object());
  desk.share_notes.push_back(&label(parent, "Share note" + suffix, "", 640, 700, 16));
}

}  // namespace

void build_replay_controls(eng::GameObject& canvas, eng::GameObject& menu_panel,
                           const BuiltPlayPanel& play, const ClickSound& click) {
  auto& holder = group(canvas, "Replay controls");
  auto& desk = holder.add<ReplayButtons>();
  auto* target = static_cast<eng::Component*>(&desk);

  add_watch_row(click, desk, play.restart_content, "");
  add_watch_row(click, desk, play.win_buttons, "#2");

  // The menu's BEST RUNS, bottom left, clear of PLAY, SHOP and LIKE.
  auto& open = button(click, menu_panel, "openBestRuns", "BEST RUNS", 180, 655, 280, 88, target,
                      palette::plum);
  open.object().set_shown(false);
  desk.best_card_control = &open.object();

  auto& card_group = group(canvas, "Best runs card", false);
  desk.best_card = &card_group;
  card(card_group, "Best runs shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(card_group, "Best runs panel", 640, 360, 760, 520, eng::rgb(0x1f2a44));
  label(card_group, "Best runs title", "BEST RUNS", 640, 150, 44, palette::sun).bold = true;
  label(card_group, "Best runs hint", "each level's best win, to watch again", 640, 192, 20,
        eng::rgb(0xcbd5e1));
  for (int level = 0; level < 8; ++level) {
    // Two rows of four.
    const int column = level % 4;
    const int row = level / 4;
    const float x = 400 + 160 * static_cast<float>(column);
    const float y = 290 + 130 * static_cast<float>(row);
    auto& b = button(click, card_group, "watchBest" + std::to_string(level),
                     "LEVEL " + std::to_string(level + 1), x, y, 140, 90, target, palette::leaf);
    desk.best_controls.push_back(&b.object());
  }
  button(click, card_group, "closeBestRuns", "CLOSE", 640, 560, 220, 70, target, palette::berry);
}

}  // namespace nestward

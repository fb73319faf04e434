#include "engine/anim/animator.hpp"
#include "engine/ui/image.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/scenes/art/art.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

using namespace ui;

namespace {

// Three stars in a row; `filled` says how many are gold.
eng::GameObject& star_row(eng::GameObject& parent, std::string name, float cx, float cy, int filled,
                          float spacing, float star_scale = 1.0f) {
  auto& row = parent.add_child(std::move(name));
  row.set_local_position({cx, cy, 0});
  for (int i = 0; i < 3; ++i) {
    auto& star = image(row, "Star " + std::to_string(i + 1), art::icon_star(i < filled),
                       (i - 1) * spacing, 0)
                     .object();
    star.set_scale({star_scale, star_scale});
  }
  return row;
}

const char* const kNextLevelControls[kLevelCount] = {"nextLevel",    "nextLevel2",   "nextLevel3",
                                                     "nextLevel4",   "nextLevel5_6", "nextLevel6_7",
                                                     "nextLevel7_8", "restartLevels"};

void build_hud(GameplayParts& parts, eng::GameObject& play) {
  auto* game = reinterpret_cast<eng::Component*>(parts.game);
  auto& view = group(play, "Level view");
  parts.level_view = &view;

  // Distance: label 1 trails label 0 by a frame and sits under it as its shadow.
  auto& distance_shadow = label(view, "Distance shadow", "0", 643, 54, 60, eng::rgb(0x000000, 90));
  auto& distance = label(view, "Distance", "0", 640, 50, 60, palette::paper);
  distance.bold = true;
  distance_shadow.bold = true;
  distance_shadow.shadow = {0, 0, 0, 0};
  label(view, "Distance unit", "m", 720, 60, 26);
  label(view, "Best caption", "BEST", 585, 112, 20, eng::rgb(0xffe9a8));
  auto& best = label(view, "Best distance", "0", 640, 112, 22, eng::rgb(0xffe9a8));

  for (int n = 0; n < kLevelCount; ++n) {
    const auto& map = parts.resources->levels[n];
    auto& bar = slider(view, "Progress " + std::to_string(n), 640, 145, 420, 14, 0.0f,
                       std::max(1.0f, map.max_x));
    bar.object().set_shown(n == 0);
    parts.bird->slider_Count[n] = &bar;
  }

  // Coins, the bonus spinner, the three collected eggs and the stars.
  image(view, "Coin icon", art::icon_coin(), 60, 60);
  auto& coins = label(view, "Coins", "0", 105, 60, 36, palette::sun, eng::TextAlign::Left);
  coins.bold = true;
  parts.bottom->coins = &coins;
  auto& spinner = image(view, "Bonus spinner", art::icon_coin(), 60, 130).object();
  spinner.set_shown(false);
  parts.bonus_icon = &spinner;

  std::vector<eng::GameObject*> stars;
  for (int i = 0; i < 3; ++i) {
    auto& row =
        star_row(view, "Stars " + std::to_string(i), 960, 60, i == 0 ? 0 : (i == 1 ? 1 : 3), 44);
    row.set_shown(i == 0);
    stars.push_back(&row);
  }
  parts.bottom->stars_Collected = stars;

  auto& great = label(view, "Great", "GREAT!", 640, 260, 80, palette::sun);
  great.bold = true;
  great.object().set_shown(false);
  parts.bottom->great_Txt = &great;

  button(view, "Restart_level", "", 1110, 60, 80, 80, game, eng::rgb(0x334155, 200),
         art::icon_restart());
  button(view, "backMenu", "", 1210, 60, 80, 80, game, eng::rgb(0x334155, 200), art::icon_home());

  auto& birds = *parts.bird;
  birds.score_coins_birdsCount[0] = &distance;
  birds.score_coins_birdsCount[1] = &distance_shadow;
  birds.score_coins_birdsCount[2] = &best;
  birds.loading_reward_icon = &spinner;
  parts.bottom->loading_icon = &spinner;
  parts.bottom->level_Design = &view;
}

void build_restart_page(GameplayParts& parts, eng::GameObject& play) {
  auto* game = reinterpret_cast<eng::Component*>(parts.game);
  auto& page = group(play, "Restart page", false);
  parts.restart_page = &page;
  card(page, "Restart shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(page, "Restart card", 640, 360, 560, 420, eng::rgb(0x1f2a44, 235));
  auto& ouch = label(page, "Ouch", "OUCH!", 640, 220, 72, palette::berry);
  ouch.bold = true;
  label(page, "Reached caption", "you flew", 640, 300, 28);
  auto& reached = label(page, "Reached", "0", 640, 355, 64, palette::sun);
  reached.bold = true;
  button(page, "Restart_level#2", "AGAIN", 530, 470, 200, 90, game, palette::leaf,
         art::icon_restart());
  button(page, "backMenu#2", "MENU", 750, 470, 200, 90, game, palette::sky, art::icon_home());
  parts.bird->score_coins_birdsCount[3] = &reached;
  parts.bird->levelDs_RestartDs[0] = parts.level_view;
  parts.bird->levelDs_RestartDs[1] = &page;
}

void build_win_panel(GameplayParts& parts, eng::GameObject& play) {
  auto* game = reinterpret_cast<eng::Component*>(parts.game);
  auto& win = group(play, "Win panel");

  // The stars: a card, the title and the star row, with their pop-in animation.
  auto& stars = group(win, "Win stars", false);
  card(stars, "Win card", 640, 330, 640, 470, eng::rgb(0x1f2a44, 235));
  auto& title = label(stars, "Win title", "LEVEL COMPLETE", 640, 150, 52, palette::sun);
  title.bold = true;
  std::vector<eng::GameObject*> win_rows;
  for (int i = 0; i < 3; ++i) {
    auto& row = star_row(stars, "Win stars " + std::to_string(i), 640, 250,
                         i == 0 ? 0 : (i == 1 ? 1 : 3), 110, 1.6f);
    row.set_shown(i == 0);
    win_rows.push_back(&row);
  }
  parts.bottom->stars_win = win_rows;
  stars.add<eng::Animator>(
      [win_rows](eng::Animator&, float t) {
        const float pulse = 1.6f + 0.12f * std::sin(t * 5.0f);
        for (auto* row : win_rows)
          for (const auto& star : row->children()) star->set_scale({pulse, pulse});
      },
      false);

  auto& best = group(win, "Win best", false);
  label(best, "Win best caption", "BEST DISTANCE", 640, 345, 26);
  auto& best_value = label(best, "Win best value", "0", 640, 395, 54, palette::paper);
  best_value.bold = true;
  parts.bird->score_coins_birdsCount[4] = &best_value;

  auto& buttons = group(win, "Win buttons", false);
  for (int n = 0; n < kLevelCount; ++n) {
    auto& next = button(buttons, kNextLevelControls[n], "NEXT", 760, 490, 220, 90, game,
                        palette::leaf, art::icon_next());
    next.object().set_shown(n == 0);
    parts.game->buttonsNEXT[n] = &next.object();
  }
  button(buttons, "Restart_level#3", "", 560, 490, 90, 90, game, palette::sky, art::icon_restart());
  button(buttons, "backMenu#3", "", 450, 490, 90, 90, game, palette::sky, art::icon_home());

  parts.win->win_Stuff = {&stars, &best, &buttons};
}

}  // namespace

void build_play_panel(GameplayParts& parts) {
  auto& play = group(*parts.canvas, "Play panel", false);
  parts.panels[2] = &play;
  build_hud(parts, play);
  build_restart_page(parts, play);
  build_win_panel(parts, play);

  // The bonus phase's screen glow, under the HUD.
  auto& glow = parts.canvas->add_child("Bonus glow");
  effects::add_bonus_glow(glow);
  glow.set_shown(false);
  parts.bottom->postProccising = &glow;
}

}  // namespace nestward

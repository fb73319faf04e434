#include "engine/anim/frame_motion.hpp"
#include "engine/ui/image.hpp"
#include "game/art/art.hpp"
#include "game/bird/death_beat.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/flow/restart_words.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/reward/win_extras.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/state/view_indices.hpp"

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
                       static_cast<float>(i - 1) * spacing, 0)
                     .object();
    star.set_scale({star_scale, star_scale});
  }
  return row;
}

// The rows a star display switches between, one over the other: the first is shown.
const std::vector<int> kStarRowsFilled = {0, 1, 3};

std::vector<eng::GameObject*> star_rows(eng::GameObject& parent, const std::string& name, float cx,
                                        float cy, float spacing, float star_scale = 1.0f) {
  std::vector<eng::GameObject*> rows;
  for (size_t i = 0; i < kStarRowsFilled.size(); ++i) {
    auto& row = star_row(parent, name + " " + std::to_string(i), cx, cy, kStarRowsFilled[i],
                         spacing, star_scale);
    row.set_shown(i == 0);
    rows.push_back(&row);
  }
  return rows;
}

const char* const kNextLevelControls[kLevelCount] = {"nextLevel",    "nextLevel2",   "nextLevel3",
                                                     "nextLevel4",   "nextLevel5_6", "nextLevel6_7",
                                                     "nextLevel7_8", "restartLevels"};

struct DistanceReadout {
  eng::Text& distance;
  eng::Text& shadow;
  eng::Text& best;
};

// The level's number over the distance flown and the best.
DistanceReadout add_distance_readout(eng::GameObject& view) {
  auto& level = label(view, "Level number", "LEVEL 1", 640, 24, 18, eng::rgb(0xcbd5e1));
  level.bold = true;
  level.object().add<LevelCaption>();
  // Distance. Label 1 is label 0 one frame late by the rules; drawn, it would show a stale digit
  // for a frame at every metre, so it is kept invisible and the live label casts its own shadow.
  auto& distance_shadow = label(view, "Distance shadow", "0", 652, 64, 56, eng::rgb(0x000000, 0),
                                eng::TextAlign::Right);
  auto& distance = label(view, "Distance", "0", 652, 64, 56, palette::paper, eng::TextAlign::Right);
  distance.bold = true;
  distance.shadow = eng::rgb(0x000000, 160);
  distance_shadow.bold = true;
  distance_shadow.shadow = {0, 0, 0, 0};
  label(view, "Distance unit", "m", 660, 74, 28, palette::paper, eng::TextAlign::Left);
  label(view, "Best caption", "BEST", 632, 112, 20, eng::rgb(0xffe9a8), eng::TextAlign::Right);
  auto& best =
      label(view, "Best distance", "0", 642, 112, 20, eng::rgb(0xffe9a8), eng::TextAlign::Left);
  best.bold = true;
  return {distance, distance_shadow, best};
}

struct CoinReadout {
  eng::Text& coins;
  eng::GameObject& bonus_spinner;
};

CoinReadout add_coin_readout(eng::GameObject& view) {
  image(view, "Coin icon", art::icon_coin(), 60, 60);
  auto& coins = label(view, "Coins", "0", 105, 60, 36, palette::sun, eng::TextAlign::Left);
  coins.bold = true;
  auto& spinner = image(view, "Bonus spinner", art::icon_coin(), 60, 130).object();
  spinner.set_shown(false);
  return {coins, spinner};
}

eng::GameObject& build_hud(eng::GameObject& play, const BuiltWorld& world,
                           const std::vector<LevelMap>& maps, s_gameManager& game,
                           const ClickSound& click) {
  auto& view = group(play, "Level view");
  // Backing plates keep every number legible over any sky: over a white cloud the plate is
  // still dark enough for 4.5:1 and better against the white, cream and gold numbers.
  const eng::Color plate = eng::rgb(0x10141f, 200);
  card(view, "Distance plate", 640, 72, 300, 128, plate, 22);
  card(view, "Coins plate", 118, 60, 196, 76, plate, 22);
  card(view, "Stars plate", 960, 60, 170, 66, plate, 22);
  const DistanceReadout distance = add_distance_readout(view);
  // One progress bar a level, each as long as its map; only the level in play shows its own.
  for (int n = 0; n < kLevelCount; ++n) {
    auto& bar = slider(view, "Progress " + std::to_string(n), 640, 145, 420, 14, 0.0f,
                       std::max(1.0f, maps[n].max_x));
    bar.object().set_shown(n == 0);
    world.bird.slider_Count[n] = &bar;
  }
  // Coins, the bonus spinner, the three collected eggs and the stars.
  const CoinReadout coins = add_coin_readout(view);
  world.bottom.stars_Collected = star_rows(view, "Stars", 960, 60, 44);
  auto& great = label(view, "Great", "GREAT!", 640, 260, 80, palette::sun);
  great.bold = true;
  great.object().set_shown(false);

  button(click, view, "Restart_level", "", 1100, 64, 96, 96, &game, eng::rgb(0x334155, 200),
         art::icon_restart());
  button(click, view, "backMenu", "", 1212, 64, 96, 96, &game, eng::rgb(0x334155, 200),
         art::icon_home());

  auto& bird = world.bird;
  bird.score_coins_birdsCount[0] = &distance.distance;
  bird.score_coins_birdsCount[1] = &distance.shadow;
  bird.score_coins_birdsCount[2] = &distance.best;
  bird.loading_reward_icon = &coins.bonus_spinner;
  auto& feet = world.bottom;
  feet.coins = &coins.coins;
  feet.great_Txt = &great;
  feet.loading_icon = &coins.bonus_spinner;
  feet.level_Design = &view;
  return view;
}

struct RestartPage {
  eng::GameObject& page;
  eng::GameObject& content;
};

RestartPage build_restart_page(eng::GameObject& play, eng::GameObject& level_view,
                               const BuiltWorld& world, s_gameManager& game,
                               const ClickSound& click) {
  auto& page = group(play, "Restart page", false);
  card(page, "Restart shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  // The card arrives from below after the hit, rather than appearing.
  auto& content = group(page, "Restart content");
  content.add<SlideIn>();
  card(content, "Restart card", 640, 360, 560, 420, eng::rgb(0x1f2a44));
  auto& ouch = label(content, "Ouch", "OUCH!", 640, 220, 72, palette::berry);
  ouch.bold = true;
  auto& halt = group(content, "Halt words", false);
  auto& halt_title = label(halt, "Halt title", "SO CLOSE!", 640, 188, 56, palette::sun);
  halt_title.bold = true;
  label(halt, "Halt reason", "An egg hit the flag.", 640, 240, 26);
  label(halt, "Halt advice", "Touch down before the finish.", 640, 272, 26, eng::rgb(0xcbd5e1));
  auto& distance = group(content, "Reached distance");
  label(distance, "Reached caption", "you flew", 640, 300, 28);
  // The number ends where its unit begins, whatever its width.
  auto& reached =
      label(distance, "Reached", "0", 660, 355, 64, palette::sun, eng::TextAlign::Right);
  reached.bold = true;
  label(distance, "Reached unit", "m", 670, 368, 36, palette::sun, eng::TextAlign::Left);
  auto& words = play.add<RestartWords>();
  words.bird = &world.bird_object;
  words.crash_words = &ouch.object();
  words.halt_words = &halt;
  words.distance = &distance;
  button(click, content, "Restart_level#2", "AGAIN", 530, 470, 200, 90, &game, palette::leaf,
         art::icon_restart());
  button(click, content, "backMenu#2", "MENU", 750, 470, 200, 90, &game, palette::sky,
         art::icon_home());
  world.bird.score_coins_birdsCount[3] = &reached;
  world.bird.levelDs_RestartDs[kLevelView] = &level_view;
  world.bird.levelDs_RestartDs[kRestartPage] = &page;
  return {page, content};
}

// The win panel's stars: a card, the title and the star rows, with their pop-in, and the coins
// the run earned. The card is opaque so the bird and the gate do not show through it.
eng::GameObject& build_win_stars(eng::GameObject& win, const BuiltWorld& world,
                                 const GameSounds& sounds) {
  auto& stars = group(win, "Win stars", false);
  card(stars, "Win card", 640, 330, 640, 470, eng::rgb(0x1f2a44));
  auto& title = label(stars, "Win title", "LEVEL COMPLETE", 640, 140, 52, palette::sun);
  title.bold = true;
  // On the last level the panel says the cycle is complete: the next press starts it again.
  auto& cycle_note = label(stars, "Cycle note", "The cycle is complete: next comes level 1 again.",
                           640, 184, 22, eng::rgb(0xcbd5e1));
  auto& cycle = title.object().add<LevelCaption>();
  cycle.prefix = "LEVEL COMPLETE";
  cycle.numbered = false;
  cycle.last_text = "ALL 8 LEVELS DONE!";
  cycle.shown_on_last = &cycle_note.object();
  const std::vector<eng::GameObject*> win_rows = star_rows(stars, "Win stars", 640, 258, 110, 1.6f);
  world.bottom.stars_win = win_rows;
  auto& pop = stars.add<StarsPopIn>();
  pop.rows = win_rows;
  pop.filled = kStarRowsFilled;
  pop.voice = &stars.add<eng::AudioSource>();
  pop.pop_audio = sounds.star_pop;
  stars.add<eng::FrameMotion>(
      [win_rows](eng::FrameMotion&, float t) {
        const float pulse = 1.6f + 0.12f * std::sin(t * 5.0f);
        for (auto* row : win_rows)
          for (const auto& star : row->children()) star->set_scale({pulse, pulse});
      },
      false);
  // The coins this run earned, counted up on the panel's own label.
  image(stars, "Win coin icon", art::icon_coin(), 600, 320).object().set_scale({0.55f, 0.55f});
  auto& run_coins =
      label(stars, "Win coins", "+0", 626, 320, 30, palette::sun, eng::TextAlign::Left);
  run_coins.bold = true;
  run_coins.object().add<CoinCountUp>();
  return stars;
}

eng::GameObject& build_win_best(eng::GameObject& win, s_birdMovement& bird) {
  auto& best = group(win, "Win best", false);
  label(best, "Win best caption", "BEST DISTANCE", 640, 360, 24);
  auto& best_value = label(best, "Win best value", "0", 640, 405, 50, palette::paper);
  best_value.bold = true;
  bird.score_coins_birdsCount[4] = &best_value;
  return best;
}

// NEXT (one a level: the flow controller shows the one for the level won), again and home.
eng::GameObject& build_win_buttons(eng::GameObject& win, s_gameManager& game,
                                   const ClickSound& click) {
  auto& buttons = group(win, "Win buttons", false);
  for (int n = 0; n < kLevelCount; ++n) {
    auto& next = button(click, buttons, kNextLevelControls[n], "NEXT", 760, 490, 220, 90, &game,
                        palette::leaf, art::icon_next());
    next.object().set_shown(n == 0);
    game.buttonsNEXT[n] = &next.object();
  }
  button(click, buttons, "Restart_level#3", "", 560, 490, 90, 90, &game, palette::sky,
         art::icon_restart());
  button(click, buttons, "backMenu#3", "", 450, 490, 90, 90, &game, palette::sky, art::icon_home());
  return buttons;
}

// Returns the row of buttons under the stars.
eng::GameObject& build_win_panel(eng::GameObject& play, const Managers& managers,
                                 const BuiltWorld& world, const GameSounds& sounds,
                                 const ClickSound& click) {
  auto& win = group(play, "Win panel");
  auto& stars = build_win_stars(win, world, sounds);
  auto& best = build_win_best(win, world.bird);
  auto& buttons = build_win_buttons(win, managers.game, click);
  managers.win.win_Stuff = {&stars, &best, &buttons};
  return buttons;
}

}  // namespace

BuiltPlayPanel build_play_panel(eng::GameObject& canvas, const Managers& managers,
                                const BuiltWorld& world, const SceneResources& resources,
                                const ClickSound& click) {
  auto& play = group(canvas, "Play panel", false);
  auto& level_view = build_hud(play, world, resources.levels, managers.game, click);
  const RestartPage restart = build_restart_page(play, level_view, world, managers.game, click);
  auto& win_buttons = build_win_panel(play, managers, world, resources.sounds, click);

  // The bonus phase's screen glow, under the HUD.
  auto& glow = canvas.add_child("Bonus glow");
  effects::add_bonus_glow(glow);
  glow.set_shown(false);
  world.bottom.postProccising = &glow;
  return {.panel = play,
          .level_view = level_view,
          .restart_page = restart.page,
          .restart_content = restart.content,
          .win_buttons = win_buttons};
}

}  // namespace nestward

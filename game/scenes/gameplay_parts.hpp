#pragma once

#include <array>

#include "engine/core/game_object.hpp"
#include "game/scenes/level_builder.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/ui_kit.hpp"

namespace eng {
class Button;
class CameraRig;
}  // namespace eng

namespace nestward {

class s_birdMovement;
class s_buttomBird;
class s_chritsmes_Gift;
class s_gameManager;
class s_shopManager;
class s_winManager;
class TapRefusal;

// The builders of "GamePlay", in the order the scene's root calls them. Each returns what it made
// that a later one needs, and takes what it needs from the earlier ones, so nothing is read before
// it is made.

// The scene's managers, made before anything else so that controls can name them as targets.
struct Managers {
  s_gameManager& game;
  s_shopManager& shop;
  s_winManager& win;
  s_chritsmes_Gift& gift_page;
};

// The levels side by side, and the player's bird with everything that rides on it.
struct BuiltWorld {
  std::array<BuiltLevel, kLevelCount> levels;
  eng::GameObject& bird_object;
  s_birdMovement& bird;
  TapRefusal& refusal;
  s_buttomBird& bottom;
  eng::GameObject& reward_bar;  // the collected eggs over the bird
  std::array<eng::GameObject*, 8> skins;
  std::array<eng::CameraRig*, 8> cameras;  // one a skin
  eng::CameraRig& finish_camera;
};
BuiltWorld build_world(eng::GameObject& world, const SceneResources& resources);

struct BuiltMenu {
  eng::GameObject& panel;
  eng::Button& open_shop;
};
BuiltMenu build_menu(eng::GameObject& canvas, s_gameManager& game, const ui::ClickSound& click);

struct BuiltShop {
  eng::GameObject& panel;
  eng::Button& close;
};
BuiltShop build_shop(eng::GameObject& canvas, s_shopManager& shop, s_gameManager& game,
                     const BuiltWorld& world, const ui::ClickSound& click);

// The HUD, the restart page and the win panel.
struct BuiltPlayPanel {
  eng::GameObject& panel;
  eng::GameObject& level_view;
  eng::GameObject& restart_page;
  eng::GameObject& restart_content;  // the restart card, which WATCH and SHARE join
  eng::GameObject& win_buttons;      // the win panel's row, which they join too
};
BuiltPlayPanel build_play_panel(eng::GameObject& canvas, const Managers& managers,
                                const BuiltWorld& world, const SceneResources& resources,
                                const ui::ClickSound& click);

// The letters collected toward the zombie bird, shown while the shop is open.
void build_letters_banner(eng::GameObject& canvas, s_shopManager& shop, const BuiltWorld& world,
                          eng::Button& open_shop, eng::Button& close_shop);
// Returns the prompt, which holds the bird while it is up.
eng::GameObject& build_rate_prompt(eng::GameObject& canvas, s_gameManager& game,
                                   const ui::ClickSound& click);
// The tutorial's card and its GOT IT in `panel`, which the first level's gates show.
void build_tutorial_card(eng::GameObject& panel, const BuiltLevel& first_level, TapRefusal& refusal,
                         const ui::ClickSound& click);
// Returns the notice that comes with the first level's win, which holds the bird while it is up.
eng::GameObject& build_gift_notification(eng::GameObject& canvas, s_chritsmes_Gift& gift,
                                         const ui::ClickSound& click);
void build_gift_page(eng::GameObject& canvas, s_chritsmes_Gift& gift, eng::GameObject& menu_panel,
                     const GameSounds& sounds, const ui::ClickSound& click);
void build_replay_controls(eng::GameObject& canvas, eng::GameObject& menu_panel,
                           const BuiltPlayPanel& play, const ui::ClickSound& click);

}  // namespace nestward

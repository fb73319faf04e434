#pragma once

#include <array>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/scenes/level_builder.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/ui_kit.hpp"

namespace eng {
class Button;
class CameraRig;
class Slider;
class Text;
}  // namespace eng

namespace nestward {

class s_birdMovement;
class s_buttomBird;
class s_chritsmes_Gift;
class s_gameManager;
class s_muteManager;
class s_shopManager;
class s_winManager;

// The pieces of "GamePlay" that one builder makes and another wires into a component.
struct GameplayParts {
  const SceneResources* resources = nullptr;
  eng::Scene* scene = nullptr;

  // Components, created first so controls can name them as targets.
  s_gameManager* game = nullptr;
  s_shopManager* shop = nullptr;
  s_chritsmes_Gift* gift_page = nullptr;
  s_muteManager* mute = nullptr;
  s_winManager* win = nullptr;
  s_birdMovement* bird = nullptr;
  s_buttomBird* bottom = nullptr;

  // World.
  eng::GameObject* world = nullptr;
  std::array<BuiltLevel, kLevelCount> levels{};
  eng::GameObject* bird_object = nullptr;
  std::array<eng::GameObject*, 8> skins{};
  std::array<eng::CameraRig*, 8> cameras{};
  eng::CameraRig* finish_camera = nullptr;

  // Canvas.
  eng::GameObject* canvas = nullptr;
  std::array<eng::GameObject*, 3> panels{};  // by MenuDesign: menu, shop, play
  eng::GameObject* level_view = nullptr;
  eng::GameObject* restart_page = nullptr;
  eng::GameObject* restart_content = nullptr;
  eng::GameObject* win_buttons = nullptr;
  eng::GameObject* tutorial_panel = nullptr;
  eng::GameObject* gift_page_object = nullptr;
  eng::GameObject* letters_banner = nullptr;
  std::array<eng::GameObject*, 6> banner_letters{};
  eng::GameObject* collected_eggs_group = nullptr;
  eng::GameObject* bonus_icon = nullptr;
  // What the controls sound as they are pressed; those with a sound of their own (buying,
  // selecting) or nothing to click for (the coin badge) are made without it.
  ui::ClickSound click;
};

void build_world(GameplayParts& parts);
void build_menu(GameplayParts& parts);
void build_shop(GameplayParts& parts);
void build_play_panel(GameplayParts& parts);
void build_dialogs(GameplayParts& parts);
void build_gift_page(GameplayParts& parts);
void build_replay_controls(GameplayParts& parts);

}  // namespace nestward

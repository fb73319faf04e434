#include "game/scenes/gameplay_scene.hpp"

#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/art/art.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/bird/tap_refusal.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/gift/s_chritsmes_Gift.hpp"
#include "game/replays/ghost_bird.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/play_physics.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/shop/s_shopManager.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {

// The scene's managers, made before anything else so that controls can name them as targets.
void create_managers(eng::Scene& scene, GameplayParts& parts) {
  // Creation steps run in authoring order: the flow controller writes isDead before the gift page
  // does, so an announced gift holds the bird.
  auto& game_object = scene.create("Game manager");
  game_object.add<eng::AudioSource>();
  parts.game = &game_object.add<s_gameManager>();
  auto& shop_object = scene.create("Shop manager");
  shop_object.add<eng::AudioSource>();
  parts.shop = &shop_object.add<s_shopManager>();
  auto& win_object = scene.create("Win manager");
  win_object.set_position(eng::Vec3{640.0f, 300.0f, 0.0f});
  parts.win = &win_object.add<s_winManager>();
  parts.win->win_effect = effects::win_burst();
  auto& gift_object = scene.create("Gift manager");
  parts.gift_page = &gift_object.add<s_chritsmes_Gift>();
  parts.gift_page->sound = &gift_object.add<eng::AudioSource>();
}

// Tells every dialog and gate what holds the bird, now that all of them exist.
void wire_bird_holds(GameplayParts& parts) {
  // What holds the bird while it is up, and what is up while a run can go on; a dialog that
  // closes frees the bird only when it was the last hold.
  const BirdHolds holds{
      {parts.panels[kMainMenu], parts.panels[kShopPanel], parts.gift_page->noti_gift[kGiftNotice],
       parts.game->rate_page_ob, parts.tutorial_panel, parts.restart_page},
      {parts.panels[kPlayPanel], parts.level_view, parts.bird_object}};
  parts.game->birdHolds = holds;
  parts.gift_page->birdHolds = holds;
  for (int n = 0; n < kLevelCount; ++n) {
    if (parts.levels[n].gates.empty()) {
      throw std::logic_error("level " + std::to_string(n) + " has no tutorial gate");
    }
    for (auto* gate : parts.levels[n].gates) {
      gate->get<s_teachingSteps>()->teaching = {parts.tutorial_panel};
      gate->get<s_teachingSteps>()->birdHolds = holds;
    }
  }
}

}  // namespace

void build_gameplay_scene(eng::Scene& scene, eng::PhysicsWorld& physics,
                          const SceneResources& resources) {
  GameplayParts parts;
  parts.resources = &resources;
  parts.scene = &scene;
  physics.set_gravity({0.0f, play_physics::kGravity});

  create_managers(scene, parts);
  parts.click = {parts.game, "sound_clickBT"};
  auto& world = scene.create("World");
  auto& canvas = scene.create("Canvas");
  canvas.add<eng::Canvas>();
  parts.canvas = &canvas;
  parts.world = &world;

  build_world(parts);
  build_menu(parts);
  build_shop(parts);
  build_play_panel(parts);
  parts.tutorial_panel = &ui::group(canvas, "Tutorial panel", false);
  parts.bird->refusal->tutorial_panel = parts.tutorial_panel;
  build_dialogs(parts);
  build_gift_page(parts);
  build_replay_controls(parts);

  wire_bird_holds(parts);

  auto& game = *parts.game;
  game.facebookLink = resources.facebook_link;
  game.link_to_game = resources.rate_link;
  for (int n = 0; n < kLevelCount; ++n) game.levels_design[n] = parts.levels[n].root;
  game.menuDesigns = parts.panels;
  game.levelDs_RestartDs = {parts.level_view, parts.restart_page};
  game.die_audio = resources.sounds.death;
  game.click_sound = resources.sounds.click;

  auto& shop = *parts.shop;
  shop.audioShop = resources.sounds.shop_purchase;
  shop.selectAudio = resources.sounds.selection;

  parts.bottom->virtualCam = parts.finish_camera;
  parts.bottom->birdWin_audio = resources.sounds.win;

  // Authored last: its creation step reads the level the flow controller has settled, and its
  // per-frame step sees the run start in the frame the bird does.
  auto& ghost = scene.create("Ghost");
  auto& ghost_bird = ghost.add<replays::GhostBird>();
  ghost_bird.bird = resources.art->get("ghost bird", [] { return art::ghost_bird(); });
  ghost_bird.egg = resources.art->get("ghost egg", [] { return art::ghost_egg(); });
}

}  // namespace nestward

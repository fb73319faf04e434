#include "game/scenes/gameplay_scene.hpp"

#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/canvas.hpp"
#include "game/art/art.hpp"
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
#include "game/state/keys.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {

Managers create_managers(eng::Scene& scene) {
  // Creation steps run in authoring order: the flow controller writes isDead before the gift page
  // does, so an announced gift holds the bird.
  auto& game_object = scene.create("Game manager");
  game_object.add<eng::AudioSource>();
  auto& game = game_object.add<s_gameManager>();
  auto& shop_object = scene.create("Shop manager");
  shop_object.add<eng::AudioSource>();
  auto& shop = shop_object.add<s_shopManager>();
  auto& win_object = scene.create("Win manager");
  win_object.set_position(eng::Vec3{640.0f, 300.0f, 0.0f});
  auto& win = win_object.add<s_winManager>();
  win.win_effect = effects::win_burst();
  auto& gift_object = scene.create("Gift manager");
  auto& gift = gift_object.add<s_chritsmes_Gift>();
  gift.sound = &gift_object.add<eng::AudioSource>();
  return {game, shop, win, gift};
}

// Tells every dialog and gate what holds the bird, now that all of them exist.
void hand_over_bird_holds(const BirdHolds& holds, const Managers& managers,
                          const std::array<BuiltLevel, kLevelCount>& levels,
                          eng::GameObject& tutorial_panel) {
  managers.game.birdHolds = holds;
  managers.gift_page.birdHolds = holds;
  for (int n = 0; n < kLevelCount; ++n) {
    if (levels[n].gates.empty()) {
      throw std::logic_error("level " + std::to_string(n) + " has no tutorial gate");
    }
    for (auto* gate : levels[n].gates) {
      gate->get<s_teachingSteps>()->teaching = {&tutorial_panel};
      gate->get<s_teachingSteps>()->birdHolds = holds;
    }
  }
}

// What the flow controller switches between: the levels, the panels, the level view and the
// restart page; and the sounds the managers and the feet play.
void hand_over_views_and_sounds(const Managers& managers, const BuiltWorld& world,
                                const std::array<eng::GameObject*, 3>& panels,
                                const BuiltPlayPanel& play, const SceneResources& resources) {
  auto& game = managers.game;
  game.facebookLink = resources.facebook_link;
  game.link_to_game = resources.rate_link;
  for (int n = 0; n < kLevelCount; ++n) game.levels_design[n] = world.levels[n].root;
  game.menuDesigns = panels;
  game.levelDs_RestartDs = {&play.level_view, &play.restart_page};
  game.die_audio = resources.sounds.death;
  game.click_sound = resources.sounds.click;

  managers.shop.audioShop = resources.sounds.shop_purchase;
  managers.shop.selectAudio = resources.sounds.selection;

  world.bottom.virtualCam = &world.finish_camera;
  world.bottom.birdWin_audio = resources.sounds.win;
}

}  // namespace

void build_gameplay_scene(eng::Scene& scene, eng::PhysicsWorld& physics,
                          const SceneResources& resources) {
  physics.set_gravity({0.0f, play_physics::kGravity});
  // The managers come first so that controls can name them as targets.
  const Managers managers = create_managers(scene);
  const ui::ClickSound click{&managers.game, "sound_clickBT"};
  auto& world_root = scene.create("World");
  auto& canvas = scene.create("Canvas");
  canvas.add<eng::Canvas>();

  const BuiltWorld world = build_world(world_root, resources);
  const BuiltMenu menu = build_menu(canvas, managers.game, click);
  const BuiltShop shop = build_shop(canvas, managers.shop, managers.game, world, click);
  const BuiltPlayPanel play = build_play_panel(canvas, managers, world, resources, click);
  // The tutorial's panel stands under the dialogs; its card is filled in after the rate prompt,
  // so every object keeps the place in the scene's order it has always had.
  auto& tutorial_panel = ui::group(canvas, names::tutorial_panel, false);
  world.refusal.tutorial_panel = &tutorial_panel;
  build_letters_banner(canvas, managers.shop, world, menu.open_shop, shop.close);
  auto& rate_prompt = build_rate_prompt(canvas, managers.game, click);
  build_tutorial_card(tutorial_panel, world.levels[0], world.refusal, click);
  auto& gift_notice = build_gift_notification(canvas, managers.gift_page, click);
  build_gift_page(canvas, managers.gift_page, menu.panel, resources.sounds, click);
  build_replay_controls(canvas, menu.panel, play, click);

  // What holds the bird while it is up, and what is up while a run can go on; a dialog that
  // closes frees the bird only when it was the last hold.
  const BirdHolds holds{
      {&menu.panel, &shop.panel, &gift_notice, &rate_prompt, &tutorial_panel, &play.restart_page},
      {&play.panel, &play.level_view, &world.bird_object}};
  hand_over_bird_holds(holds, managers, world.levels, tutorial_panel);
  std::array<eng::GameObject*, 3> panels{};
  panels[kMainMenu] = &menu.panel;
  panels[kShopPanel] = &shop.panel;
  panels[kPlayPanel] = &play.panel;
  hand_over_views_and_sounds(managers, world, panels, play, resources);

  // Authored last: its creation step reads the level the flow controller has settled, and its
  // per-frame step sees the run start in the frame the bird does.
  auto& ghost = scene.create("Ghost");
  auto& ghost_bird = ghost.add<replays::GhostBird>();
  ghost_bird.bird = resources.art->get("ghost bird", [] { return art::ghost_bird(); });
  ghost_bird.egg = resources.art->get("ghost egg", [] { return art::ghost_egg(); });
}

}  // namespace nestward

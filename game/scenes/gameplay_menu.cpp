#include "engine/ui/image.hpp"
#include "game/art/art.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/settings/s_muteManager.hpp"

namespace nestward {

using namespace ui;

BuiltMenu build_menu(eng::GameObject& canvas, s_gameManager& game, const ClickSound& click) {
  auto& menu = group(canvas, "Menu panel");
  card(menu, "Menu shade", 640, 360, 1280, 720, eng::rgb(0x0b1020, 120), 0.0f);

  auto& title = label(menu, "Title", "NESTWARD", 640, 140, 92, palette::sun);
  title.bold = true;
  label(menu, "Tagline", "Tap to lay an egg. Stack them. Ride over the walls.", 640, 215, 28);

  eng::Component* target = &game;
  button(click, menu, "clickedTostart", "PLAY", 640, 360, 300, 120, target, palette::leaf,
         art::icon_play());
  // Side by side under PLAY, clear of the bird that stands at the start to the left of them, and
  // below the present and above COLLECT: when the gift page closes on its timer, a late tap aimed
  // at either must not open a browser.
  auto& open_shop = button(click, menu, "openShop", "SHOP", 530, 545, 200, 88, target,
                           palette::plum, art::icon_shop());
  button(click, menu, "OpenFacebook", "LIKE", 750, 545, 200, 88, target, palette::sky,
         art::icon_facebook_like());

  // Rate badge: hidden once the player was asked.
  auto& rate_badge = button(click, menu, "rate#2", "Rate Nestward", 1100, 655, 300, 88, target,
                            eng::rgb(0xf59e0b));
  game.rate_coll = {&rate_badge.object()};

  // A coin emblem the controller keeps enabled; it calls nothing, so it shows no number and
  // promises no coins.
  auto& coin_badge = button(menu, "Coin_20_BT", "", 64, 64, 96, 96, nullptr, eng::rgb(0xffffff, 0),
                            art::icon_coin());
  game.Coin_20_BT = &coin_badge;

  // The two settings switches; the sound switch carries the switches' component.
  auto& vibrate = button(click, menu, "vibrate_on_off", "", 1072, 64, 96, 96, nullptr,
                         eng::rgb(0xffffff, 0), nullptr);
  vibrate.object().add<eng::Image>(art::icon_vibration(true));
  vibrate.object().set_scale({0.9f, 0.9f});
  auto& sound = button(click, menu, "mute_unmute", "", 1196, 64, 96, 96, nullptr,
                       eng::rgb(0xffffff, 0), nullptr);
  sound.object().add<eng::Image>(art::icon_sound(true));
  sound.object().set_scale({0.9f, 0.9f});
  auto& mute = sound.object().add<s_muteManager>();
  mute.muted_unmuted_sprit = {art::icon_sound(true), art::icon_sound(false)};
  mute.vibrateSP_on_off = {art::icon_vibration(true), art::icon_vibration(false)};
  mute.vibrate_BT = &vibrate;
  sound.target = &mute;
  sound.operation = "mute_unmute";
  vibrate.target = &mute;
  vibrate.operation = "vibrate_on_off";
  return {menu, open_shop};
}

}  // namespace nestward

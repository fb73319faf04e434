#include "engine/ui/image.hpp"
#include "game/art/art.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/shop/bird_catalogue.hpp"
#include "game/shop/s_shopManager.hpp"
#include "game/shop/santa_lock_hint.hpp"

namespace nestward {

using namespace ui;

namespace {

// The caption of a bird's buy control.
std::string price_caption(const ShopBird& bird) {
  return bird.price == 0 ? "FREE" : std::to_string(bird.price);
}

// Two rows of four cards under the header, clear of the letters banner at the bottom. Every
// control is a thumb wide and tall on a phone held sideways (at least 81 layout pixels).
constexpr float kCardWidth = 280.0f;
constexpr float kCardHeight = 244.0f;
constexpr float kControlWidth = 200.0f;
constexpr float kControlHeight = 84.0f;

// The Santa bird's card until the gift is opened: a lock and a hint where its control goes.
// Returns the view its select control lives in once it is unlocked.
eng::GameObject& add_santa_lock_views(s_shopManager& shop, eng::GameObject& slot, float cx,
                                      float caption_row, float control_row) {
  auto& locked = group(slot, "Santa locked");
  image(locked, "Santa lock", art::icon_lock(), cx - 100, control_row)
      .object()
      .set_scale({0.5f, 0.5f});
  // The page never comes back once the gift was left: the hint says so rather than send the
  // player to look for it.
  auto& open_hint = label(locked, "Santa hint", "open the gift", cx + 15, control_row, 22);
  auto& left_hint =
      label(locked, "Santa left", "gift left behind", cx + 15, control_row, 21, eng::rgb(0x94a3b8));
  left_hint.object().set_shown(false);
  auto& hint = locked.add<SantaLockHint>();
  hint.open_hint = &open_hint.object();
  hint.left_hint = &left_hint.object();
  auto& unlocked = group(slot, "Santa unlocked", false);
  label(unlocked, "Santa caption", "UNLOCKED", cx, caption_row, 18, eng::rgb(0x9be7a8));
  shop.santa_Ob[s_shopManager::kSantaLocked] = &locked;
  shop.santa_Ob[s_shopManager::kSantaUnlocked] = &unlocked;
  return unlocked;
}

void add_zombie_lock_views(s_shopManager& shop, eng::GameObject& slot, eng::GameObject& mark,
                           float cx, float cy, float caption_row, float control_row) {
  // The lock views live where they can never contradict the select views: LOCKED goes with
  // the curtain that the complete word lifts, and the zombie's IN USE is part of its selected
  // mark, so it shows exactly when that mark does.
  const float curtain_y = cy - 72;
  auto& curtain = card(slot, "Zombie curtain", cx, curtain_y, 200, 92, eng::rgb(0x0b1020, 200), 18);
  image(curtain, "Zombie lock", art::icon_lock(), 0, 0).object().set_scale({0.85f, 0.85f});
  label(curtain, "Zombie hint", "find Z O M B I E", 0, caption_row - curtain_y, 18);
  auto& locked_select =
      label(curtain, "Zombie locked", "LOCKED", 0, control_row - curtain_y, 24, eng::rgb(0x94a3b8));
  auto& zombie_in_use = label(mark, "Zombie in use", "IN USE", cx, control_row, 26, palette::sun);
  zombie_in_use.bold = true;
  shop.Lock_select[s_shopManager::kZombieCurtain] = &curtain;
  shop.Lock_select[s_shopManager::kZombieLocked] = &locked_select.object();
  shop.Lock_select[s_shopManager::kZombieInUse] = &zombie_in_use.object();
}

// One bird's card: its picture and name, and the control that buys or selects it (or the
// views that stand in its place while it is locked).
void build_bird_card(eng::GameObject& panel, s_shopManager& shop, const BuiltWorld& world, int k) {
  const int column = k % 4, row = k / 4;
  const float cx = 190.0f + 300.0f * static_cast<float>(column);
  const float cy = 230.0f + 252.0f * static_cast<float>(row);
  auto& slot = group(panel, "Slot " + std::to_string(k));
  card(slot, "Card", cx, cy, kCardWidth, kCardHeight, eng::rgb(0x24345a, 255));
  image(slot, "Picture", world_to_ui(art::bird(k), 84.0f), cx, cy - 72);
  label(slot, "Name", std::string(art::bird_name(k)), cx, cy - 16, 22);
  shop.birds[k] = world.skins[k];
  shop.camS[k] = world.cameras[k];

  // A caption under the name, and the card's one control (or what stands in its place).
  const float caption_row = cy + 15;
  const float control_row = cy + 76;
  eng::GameObject* pair_parent = &slot;
  const ShopBird& bird = kShopBirds[static_cast<size_t>(k)];
  if (bird.sale_view >= 0) {
    const bool free = bird.price == 0;
    auto& sale = group(slot, "For sale");
    auto& buy = button(sale, bird.name_of_buy, price_caption(bird), cx, control_row, kControlWidth,
                       kControlHeight, &shop, free ? palette::leaf : palette::sun,
                       free ? nullptr : art::icon_coin());
    if (bird.buy_button >= 0) shop.buy_Buttons[static_cast<size_t>(bird.buy_button)] = &buy;
    auto& owned = group(slot, "Owned", false);
    label(owned, "Owned caption", "OWNED", cx, caption_row, 18, eng::rgb(0x9be7a8));
    shop.shopDesigns[static_cast<size_t>(bird.sale_view)] = &sale;
    shop.shopDesigns[static_cast<size_t>(bird.sale_view) + 1] = &owned;
    if (!free) pair_parent = &owned;  // a bought bird can be selected at once
  }
  if (k == kSantaBird)
    pair_parent = &add_santa_lock_views(shop, slot, cx, caption_row, control_row);

  // The select control and the selected mark share a place; slot 0 starts selected.
  const bool inside_owned_view = pair_parent != &slot;
  auto& select = button(*pair_parent, bird.name_of_select, "SELECT", cx, control_row, kControlWidth,
                        kControlHeight, &shop, palette::sky);
  select.object().set_shown(inside_owned_view);
  // The zombie's mark holds its IN USE as a lock view (below); the others are their words.
  auto& mark = k == kZombieBird ? group(*pair_parent, "Selected 7", false)
                                : label(*pair_parent, "Selected " + std::to_string(k), "IN USE", cx,
                                        control_row, 26, palette::sun)
                                      .object();
  if (auto* words = mark.get<eng::Text>()) words->bold = true;
  mark.set_shown(k == kStartingBird);
  if (k == kStartingBird) select.object().set_shown(false);
  shop.shopDesigns2[select_view(k)] = &select.object();
  shop.shopDesigns2[selected_mark(k)] = &mark;

  if (k == kZombieBird) add_zombie_lock_views(shop, slot, mark, cx, cy, caption_row, control_row);
}

// Erasing every saved key asks first, then returns to a fresh menu.
void build_erase_flow(eng::GameObject& canvas, eng::GameObject& panel, s_shopManager& shop,
                      s_gameManager& game, const ClickSound& click) {
  auto& erase = button(click, panel, "askDeletePref", "ERASE", 1158, 664, 204, 84, nullptr,
                       eng::rgb(0x7f1d1d), art::icon_trash());
  auto& confirm = group(canvas, "Erase confirmation", false);
  card(confirm, "Erase shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(confirm, "Erase card", 640, 360, 620, 330, eng::rgb(0x2a1b2e, 245));
  label(confirm, "Erase question", "Erase all progress?", 640, 260, 44, palette::paper);
  label(confirm, "Erase warning", "Coins, birds, letters and settings will be lost.", 640, 320, 24,
        eng::rgb(0xfca5a5));
  auto& keep =
      button(click, confirm, "keepProgress", "KEEP", 760, 420, 220, 88, nullptr, palette::leaf);
  auto& wipe =
      button(click, confirm, "DeletePref", "ERASE", 520, 420, 220, 88, &shop, palette::berry);
  auto& erased = group(canvas, "Progress erased", false);
  card(erased, "Erased shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(erased, "Erased card", 640, 360, 560, 280, eng::rgb(0x1f2a44, 245));
  label(erased, "Erased text", "Progress erased.", 640, 320, 42);
  button(click, erased, "backMenu#4", "OK", 640, 420, 220, 88, &game, palette::sky);
  erase.shown_on_click = {{&confirm, true}};
  keep.shown_on_click = {{&confirm, false}};
  wipe.shown_on_click = {{&confirm, false}, {&panel, false}, {&erased, true}};
  // Escape may keep the progress: it loses nothing.
  keep.answers_back = true;
}

}  // namespace

BuiltShop build_shop(eng::GameObject& canvas, s_shopManager& shop, s_gameManager& game,
                     const BuiltWorld& world, const ClickSound& click) {
  auto& panel = group(canvas, "Shop panel", false);
  card(panel, "Shop background", 640, 360, 1280, 720, eng::rgb(0x14203a, 245), 0.0f);
  auto& title = label(panel, "Shop title", "BIRD SHOP", 640, 54, 50, palette::sun);
  title.bold = true;
  // Room for every count a saved balance can hold, "-2147483648" included.
  image(panel, "Shop coin icon", art::icon_coin(), 900, 54);
  auto& coins = label(panel, "Shop coins", "0", 938, 54, 34, palette::sun, eng::TextAlign::Left);
  coins.bold = true;
  shop.coinsEarned = &coins;

  auto& close = button(click, panel, "closeShop", "BACK", 110, 54, 180, 84, &game, palette::sky,
                       art::icon_home());
  auto& effect_spot = panel.add_child("Purchase effect spot");
  effect_spot.set_local_position({640, 360, 0});
  shop.buy_Effect_Pos = &effect_spot;
  shop.effectBuying = effects::purchase_burst();

  for (int k = 0; k < 8; ++k) build_bird_card(panel, shop, world, k);
  build_erase_flow(canvas, panel, shop, game, click);
  // Escape may leave the shop: it loses nothing.
  close.answers_back = true;
  return {panel, close};
}

}  // namespace nestward

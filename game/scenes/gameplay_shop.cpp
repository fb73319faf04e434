/*
 * Builds the bird shop: eight catalogue slots in two rows, the coin total, and the dialogs for
 * erasing progress. A table names the controls of each slot, and one loop turns it into cards,
 * with extra branches for the two birds that are unlocked rather than bought. The shop component
 * receives pointers in fixed index layouts and works by those, so the table, the loop and the
 * component must agree on the numbering.
 */
#include "engine/ui/image.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/scenes/art/art.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/shop/s_shopManager.hpp"

namespace nestward {

using namespace ui;

namespace {

// One row of the catalogue table. A slot without a buy control has null for both buy and price,
// and sale_pair -1 keeps the loop from reading them.
struct SlotLook {
  const char* select;  // select control
  const char* buy;     // buy control, or null
  const char* price;   // caption of the buy control
  // The owned view takes the next index: slot 3 has 2 here, so its views are shopDesigns 2 and 3.
  // Values must therefore be even and distinct.
  int sale_pair;       // index of the for-sale view in shopDesigns, or -1
};

// Slot k of the catalogue: its controls and where its for-sale/owned pair sits.
constexpr SlotLook kSlots[8] = {
    {"Bird1_select", nullptr, nullptr, -1},
    {"Bird2_select", "Bird2_BUY", "500", 0},
    {"Bird3_select", "Bird3_BUY", "FREE", 6},
    {"Bird4_select", "Bird4_BUY", "1500", 2},
    {"Bird5_select", "Bird5_BUY", "3000", 4},
    {"Bird_Sceletone_select", "Bird_Sceletone_BUY", "5000", 8},
    {"Bird_Santa_select", nullptr, nullptr, -1},
    {"Bird_Zombie_select", nullptr, nullptr, -1},
};

// The loop places cards 300 apart across and 262 down, so this size leaves gaps of 30 and 22.
constexpr float kCardWidth = 270.0f;
constexpr float kCardHeight = 240.0f;

}  // namespace

// Copies the bird skins and cameras into the shop, so both arrays must be filled beforehand. The
// buttons made here are looked up by name later, by this function and by build_letters_banner.
void build_shop(GameplayParts& parts) {
  auto& shop = *parts.shop;
  auto* game = reinterpret_cast<eng::Component*>(parts.game);
  auto& panel = group(*parts.canvas, "Shop panel", false);
  parts.panels[1] = &panel;
  card(panel, "Shop background", 640, 360, 1280, 720, eng::rgb(0x14203a, 245), 0.0f);
  auto& title = label(panel, "Shop title", "BIRD SHOP", 640, 55, 54, palette::sun);
  title.bold = true;
  image(panel, "Shop coin icon", art::icon_coin(), 1080, 55);
  auto& coins = label(panel, "Shop coins", "0", 1120, 55, 36, palette::sun, eng::TextAlign::Left);
  coins.bold = true;
  shop.coinsEarned = &coins;

  auto& close =
      button(panel, "closeShop", "BACK", 110, 55, 160, 70, game, palette::sky, art::icon_home());
  auto& effect_spot = panel.add_child("Purchase effect spot");
  effect_spot.set_local_position({640, 360, 0});
  shop.buy_Effect_Pos = &effect_spot;
  shop.effectBuying = effects::purchase_burst();

  for (int k = 0; k < 8; ++k) {
    const int column = k % 4, row = k / 4;
    // Columns centre on 190, 490, 790 and 1090, symmetric about 640. Slot 6, for example, is
    // column 2 of row 1 and lands at 790, 484.
    const float cx = 190.0f + 300.0f * static_cast<float>(column);
    const float cy = 222.0f + 262.0f * static_cast<float>(row);
    auto& slot = group(panel, "Slot " + std::to_string(k));
    card(slot, "Card", cx, cy, kCardWidth, kCardHeight, eng::rgb(0x24345a, 255));
    image(slot, "Picture", world_to_ui(art::bird(k), 105.0f), cx, cy - 62);
    // Clear air under the name: descenders (Jay, Flamingo) stop well above the pill.
    label(slot, "Name", std::string(art::bird_name(k)), cx, cy + 1, 23);
    shop.birds[k] = parts.skins[k];
    shop.camS[k] = parts.cameras[k];

    const float row_a = cy + 47;
    const float row_b = cy + 93;
    // Decides where the select control and its mark live. It stays the slot itself unless a branch
    // below moves it into a view that starts hidden, which keeps a bird from being selected before
    // that view is shown.
    eng::GameObject* pair_parent = &slot;
    const SlotLook& look = kSlots[k];
    if (look.sale_pair >= 0) {
      auto& sale = group(slot, "For sale");
      auto& buy =
          button(sale, look.buy, look.price, cx, row_a, 170, 44, &shop,
                 k == 2 ? palette::leaf : palette::sun, k == 2 ? nullptr : art::icon_coin());
      auto& owned = group(slot, "Owned", false);
      label(owned, "Owned caption", "OWNED", cx, row_a, 24, eng::rgb(0x9be7a8));
      shop.shopDesigns[look.sale_pair] = &sale;
      shop.shopDesigns[look.sale_pair + 1] = &owned;
      // Slot 2 is the exception: its select control stays on the slot and starts hidden by its own
      // flag, so showing the owned view alone does not reveal it.
      if (k != 2) pair_parent = &owned;  // a bought bird can be selected at once
      (void)buy;
    }
    // This bird has no price. Its locked and unlocked views play the part of the sale pair, and
    // the select control sits in the unlocked one.
    if (k == 6) {
      auto& locked = group(slot, "Santa locked");
      image(locked, "Santa lock", art::icon_lock(), cx - 95, row_a)
          .object()
          .set_scale({0.5f, 0.5f});
      label(locked, "Santa hint", "open the gift", cx + 15, row_a, 22);
      auto& unlocked = group(slot, "Santa unlocked", false);
      label(unlocked, "Santa caption", "UNLOCKED", cx, row_a, 24, eng::rgb(0x9be7a8));
      shop.santa_Ob = {&locked, &unlocked};
      pair_parent = &unlocked;
    }
    // Here the select control stays on the slot, so the LOCKED and IN USE labels share its row and
    // only one of the three should be shown at a time.
    if (k == 7) {
      auto& locked_select =
          label(slot, "Zombie locked", "LOCKED", cx, row_b, 24, eng::rgb(0x94a3b8)).object();
      auto& zombie_in_use =
          label(slot, "Zombie in use", "IN USE", cx, row_b, 24, palette::sun).object();
      zombie_in_use.set_shown(false);
      auto& curtain =
          card(slot, "Zombie curtain", cx, cy - 62, 200, 110, eng::rgb(0x0b1020, 200), 18);
      // Children of the curtain are placed from its centre at cy - 62. The hint below therefore
      // gets 47 + 62 = 109, which puts it on row_a, under the curtain's lower edge at 55.
      image(curtain, "Zombie lock", art::icon_lock(), 0, 0);
      // The hint lifts with the curtain once the word is complete.
      label(curtain, "Zombie hint", "find Z O M B I E", 0, row_a - (cy - 62), 22);
      shop.Lock_select = {&curtain, &locked_select, &zombie_in_use};
    }

    // The select control and the selected mark share a place; slot 0 starts selected.
    const bool inside_owned_view = pair_parent != &slot;
    auto& select =
        button(*pair_parent, look.select, "SELECT", cx, row_b, 170, 44, &shop, palette::sky);
    // Inside a hidden view the control can start shown, since its parent hides it. Slots 0, 2 and
    // 7 have no such parent and start with it off.
    select.object().set_shown(inside_owned_view);
    auto& mark =
        label(*pair_parent, "Selected " + std::to_string(k), "IN USE", cx, row_b, 26, palette::sun);
    mark.bold = true;
    mark.object().set_shown(k == 0);
    if (k == 0) select.object().set_shown(false);
    // Select controls take the even indices and marks the odd ones: slot 5 fills 10 and 11.
    shop.shopDesigns2[2 * static_cast<size_t>(k)] = &select.object();
    shop.shopDesigns2[2 * static_cast<size_t>(k) + 1] = &mark.object();
  }
  // The four birds bought with coins, in rising price order. The free one is left out, so
  // positions here are not slot numbers. The lookups rely on the loop above having created the
  // buttons.
  shop.buy_Buttons = {
      panel.scene().find("Bird2_BUY")->get<eng::Button>(),
      panel.scene().find("Bird4_BUY")->get<eng::Button>(),
      panel.scene().find("Bird5_BUY")->get<eng::Button>(),
      panel.scene().find("Bird_Sceletone_BUY")->get<eng::Button>(),
  };

  // Erasing every saved key asks first, then returns to a fresh menu.
  auto& erase = button(panel, "askDeletePref", "ERASE", 1170, 675, 170, 56, nullptr,
                       eng::rgb(0x7f1d1d), art::icon_trash());
  auto& confirm = group(*parts.canvas, "Erase confirmation", false);
  card(confirm, "Erase shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(confirm, "Erase card", 640, 360, 620, 330, eng::rgb(0x2a1b2e, 245));
  label(confirm, "Erase question", "Erase all progress?", 640, 260, 44, palette::paper);
  label(confirm, "Erase warning", "Coins, birds, letters and settings will be lost.", 640, 320, 24,
        eng::rgb(0xfca5a5));
  auto& keep = button(confirm, "keepProgress", "KEEP", 760, 420, 200, 80, nullptr, palette::leaf);
  auto& wipe = button(confirm, "DeletePref", "ERASE", 520, 420, 200, 80, &shop, palette::berry);
  // Hangs on the canvas because the ERASE button hides the shop panel, which would take a child of
  // the panel with it.
  auto& erased = group(*parts.canvas, "Progress erased", false);
  card(erased, "Erased shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(erased, "Erased card", 640, 360, 560, 280, eng::rgb(0x1f2a44, 245));
  label(erased, "Erased text", "Progress erased.", 640, 320, 42);
  button(erased, "backMenu#4", "OK", 640, 420, 200, 80, game, palette::sky);
  erase.shown_on_click = {{&confirm, true}};
  keep.shown_on_click = {{&confirm, false}};
  // One press closes the question and the shop and leaves only the notice, whose OK goes back to
  // the menu through the flow controller.
  wipe.shown_on_click = {{&confirm, false}, {&panel, false}, {&erased, true}};
  // Escape may leave the shop or keep the progress: neither loses anything.
  close.answers_back = true;
  keep.answers_back = true;
}

}  // namespace nestward

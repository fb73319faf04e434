/*
 * Runs the bird shop by turning saved keys into shown and hidden views. on_create() sets up the
 * owned, selected and letter views once; on_frame() then refreshes the coin text, the buy buttons,
 * the letter progress and the Santa view. Buying and selecting arrive as named operations, which
 * change the views and save the result. Catalogue slots index the birds, cameras and select views,
 * while the saved selection is a separate code that has to be translated both ways.
 */
#include "game/shop/s_shopManager.hpp"

#include <string>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/store/key_store.hpp"
#include "game/shop/bird_catalogue.hpp"
#include "game/state/format.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {

using Coins = flags::s_buttomBird_shared;
using Gift = flags::s_chritsmes_Gift_shared;

// The collected prefixes of the word, by letter count minus one.
constexpr std::array<const char*, 6> kPrefixes = {"Z", "ZO", "ZOM", "ZOMB", "ZOMBI", "ZOMBIE"};

void show(eng::GameObject* o) {
  o->set_shown(true);
}
void hide(eng::GameObject* o) {
  o->set_shown(false);
}

// How many letters the saved progress holds: 1 to 6, or 0 when it is no prefix of the word.
int letters_collected(const std::string& progress) {
  // Whole strings are compared, so "ZOM" gives 3 but "ZM" gives 0.
  for (int n = 1; n <= 6; ++n) {
    if (progress == kPrefixes[static_cast<size_t>(n - 1)]) return n;
  }
  return 0;
}

}  // namespace

// Operations are found by these strings. The buy and select names also appear in the catalogue, so
// a rename has to be made in both places; "ds_letters" is the name the delayed call uses.
s_shopManager::s_shopManager() {
  register_operation("Bird2_BUY", [this] { Bird2_BUY(); });
  register_operation("Bird3_BUY", [this] { Bird3_BUY(); });
  register_operation("Bird4_BUY", [this] { Bird4_BUY(); });
  register_operation("Bird5_BUY", [this] { Bird5_BUY(); });
  register_operation("Bird_Sceletone_BUY", [this] { Bird_Sceletone_BUY(); });
  register_operation("Bird1_select", [this] { Bird1_select(); });
  register_operation("Bird2_select", [this] { Bird2_select(); });
  register_operation("Bird3_select", [this] { Bird3_select(); });
  register_operation("Bird4_select", [this] { Bird4_select(); });
  register_operation("Bird5_select", [this] { Bird5_select(); });
  register_operation("Bird_Sceletone_select", [this] { Bird_Sceletone_select(); });
  register_operation("Bird_Santa_select", [this] { Bird_Santa_select(); });
  register_operation("Bird_Zombie_select", [this] { Bird_Zombie_select(); });
  register_operation("DeletePref", [this] { DeletePref(); });
  register_operation("ds_letters", [this] { ds_letters(); });
}

// Expects a valid slot, 0 to 7; callers rule out -1 first. It works in three passes: the starting
// bird, the other owned birds, then the chosen one, so that a single selected mark remains among
// the owned birds.
void s_shopManager::update_views(int slot) {
  // The starting bird is always owned, so its pair needs no test.
  if (slot == kStartingBird) {
    hide(shopDesigns2[select_view(kStartingBird)]);
    show(shopDesigns2[selected_mark(kStartingBird)]);
  } else {
    show(shopDesigns2[select_view(kStartingBird)]);
    hide(shopDesigns2[selected_mark(kStartingBird)]);
  }
  // Owned birds offer their select control; a bird not owned keeps its for-sale look.
  const eng::KeyStore& store = eng::store_of(*this);
  for (int j = kStartingBird + 1; j < static_cast<int>(kShopBirds.size()); ++j) {
    if (j == slot || !owns(store, kShopBirds[static_cast<size_t>(j)])) continue;
    show(shopDesigns2[select_view(j)]);
    hide(shopDesigns2[selected_mark(j)]);
  }
  // The chosen slot was skipped above, so its pair is set here. Slot 5 hides view 10 and shows
  // view 11.
  if (slot != kStartingBird) {
    hide(shopDesigns2[select_view(slot)]);
    show(shopDesigns2[selected_mark(slot)]);
  }
  for (int i = 0; i < 8; ++i) birds[static_cast<size_t>(i)]->set_shown(i == slot);
  // Showing one rig and hiding the rest picks the live camera.
  for (int i = 0; i < 8; ++i) camS[static_cast<size_t>(i)]->object().set_shown(i == slot);
}

int s_shopManager::selected_slot() const {
  return slot_of_select_code(eng::store_of(*this).get_int(keys::selectBird));
}

// Takes a slot but saves the bird's code, which on_create() maps back: slot 5 is saved as 6.
void s_shopManager::select(int slot) {
  soundEffect->play_once(selectAudio);
  update_views(slot);
  eng::store_of(*this).set_int(keys::selectBird, kShopBirds[static_cast<size_t>(slot)].select_code);
}

void s_shopManager::on_create() {
  // Fetched before anything else because select() and the buy operations play through this pointer
  // without testing it.
  soundEffect = object().get<eng::AudioSource>();

  const eng::KeyStore& store = eng::store_of(*this);
  for (const ShopBird& bird : kShopBirds) {
    // A sale_view of -1 marks birds with no for-sale view: the starting bird, Santa and the
    // zombie. For the others the owned view directly follows the for-sale one, so Bird4 hides view
    // 2 and shows view 3.
    if (bird.sale_view < 0 || !owns(store, bird)) continue;
    hide(shopDesigns[static_cast<size_t>(bird.sale_view)]);
    show(shopDesigns[static_cast<size_t>(bird.sale_view) + 1]);
  }
  if (owns(store, kShopBirds[kSantaBird])) {
    hide(santa_Ob[kSantaLocked]);
    show(santa_Ob[kSantaUnlocked]);
  }

  // A code no bird has (5, 9, negative) leaves the scene as it was authored.
  if (const int slot = selected_slot(); slot >= 0) update_views(slot);

  update_letters_on_create();
}

void s_shopManager::on_frame() {
  // The total is a shared value, so rewriting the text each frame also picks up changes made
  // outside the shop.
  coinsEarned->text = coin_text(Coins::coins_Earned);

  // Each priced bird's button takes presses from its price on.
  for (const ShopBird& bird : kShopBirds) {
    // The free bird has no gated button either, so its price of 0 is never tested here.
    if (bird.buy_button < 0) continue;
    buy_Buttons[static_cast<size_t>(bird.buy_button)]->set_accepts_pointer(Coins::coins_Earned >=
                                                                           bird.price);
  }

  update_letters_each_frame();
  refresh_santa();
}

// The price and views come from the catalogue entry that sells this operation. With 1800 coins,
// Bird4 at 1500 leaves 300, swaps view 2 for view 3 and saves 2 under its key. With too few coins
// it returns before anything changes.
void s_shopManager::priced_buy(std::string_view buy_operation) {
  const ShopBird& bird = kShopBirds[static_cast<size_t>(slot_of_buy(buy_operation))];
  if (Coins::coins_Earned < bird.price) return;
  soundEffect->play_once(audioShop);
  Coins::coins_Earned -= bird.price;
  coinsEarned->text = coin_text(Coins::coins_Earned);
  // The shared total and its saved copy must change together, or the next load would bring back
  // the old amount.
  eng::store_of(*this).set_int(keys::coins, Coins::coins_Earned);
  scene().spawn(effectBuying, buy_Effect_Pos->position());
  hide(shopDesigns[static_cast<size_t>(bird.sale_view)]);
  show(shopDesigns[static_cast<size_t>(bird.sale_view) + 1]);
  // Saves the bird's own value, not a plain 1, since owns() compares against exactly that.
  eng::store_of(*this).set_int(bird.owned_key, bird.owned_value);
}

// The string must equal the bird's name_of_buy in the catalogue; slot_of_buy() throws for a name
// it can't find. The same holds for the three wrappers below.
void s_shopManager::Bird2_BUY() {
  priced_buy("Bird2_BUY");
}
void s_shopManager::Bird4_BUY() {
  priced_buy("Bird4_BUY");
}
void s_shopManager::Bird5_BUY() {
  priced_buy("Bird5_BUY");
}
void s_shopManager::Bird_Sceletone_BUY() {
  priced_buy("Bird_Sceletone_BUY");
}

// Doesn't go through priced_buy(), so no coins are tested, taken or saved.
void s_shopManager::Bird3_BUY() {
  // The free bird shows at once what the next creation step will: owned, with its select
  // control, while the selected mark stays with the selected bird.
  const ShopBird& bird = kShopBirds[kFreeBird];
  soundEffect->play_once(audioShop);
  scene().spawn(effectBuying, buy_Effect_Pos->position());
  hide(shopDesigns[static_cast<size_t>(bird.sale_view)]);
  show(shopDesigns[static_cast<size_t>(bird.sale_view) + 1]);
  // With no valid selection (-1) neither branch runs and the select pair stays as it is, as
  // on_create() also leaves it.
  const int selected = selected_slot();
  if (selected == kFreeBird) {
    hide(shopDesigns2[select_view(kFreeBird)]);
    show(shopDesigns2[selected_mark(kFreeBird)]);
  } else if (selected >= 0) {
    show(shopDesigns2[select_view(kFreeBird)]);
    hide(shopDesigns2[selected_mark(kFreeBird)]);
  }
  eng::store_of(*this).set_int(bird.owned_key, bird.owned_value);
}

// The select wrappers pass catalogue slots, not saved codes. The two agree up to slot 4 and then
// part: the last three pass 5, 6 and 7, which are saved as 6, 7 and 8.
void s_shopManager::Bird1_select() {
  select(0);
}
void s_shopManager::Bird2_select() {
  select(1);
}
void s_shopManager::Bird3_select() {
  select(2);
}
void s_shopManager::Bird4_select() {
  select(3);
}
void s_shopManager::Bird5_select() {
  select(4);
}
void s_shopManager::Bird_Sceletone_select() {
  select(5);
}
void s_shopManager::Bird_Santa_select() {
  select(6);
}
void s_shopManager::Bird_Zombie_select() {
  select(7);
}

// Works on the store alone: the shared coin total and the views already on screen aren't reset
// here.
void s_shopManager::DeletePref() {
  eng::store_of(*this).erase_all();
}

// Acts only on the complete word. The selection is compared by saved code, which is 8 for the
// zombie although its slot is 7.
void s_shopManager::show_lock_views(int letters) {
  if (letters != 6) return;
  hide(Lock_select[kZombieCurtain]);
  if (eng::store_of(*this).get_int(keys::selectBird) == kShopBirds[kZombieBird].select_code) {
    hide(Lock_select[kZombieLocked]);
    show(Lock_select[kZombieInUse]);
  }
}

// For "ZOM" this shows the first three shop letters and hides the same three in the level. With no
// progress both loops do nothing and the authored views stay.
void s_shopManager::update_letters_on_create() {
  const int n = letters_collected(eng::store_of(*this).get_string(keys::ZOMBIE));
  for (int i = 0; i < n; ++i) show(ZOMBIE_letters[static_cast<size_t>(i)]);
  for (int i = 0; i < n; ++i) hide(ZOMBIE_letters_inGamePlay[static_cast<size_t>(i)]);
  show_lock_views(n);
}

void s_shopManager::update_letters_each_frame() {
  const int n = letters_collected(eng::store_of(*this).get_string(keys::ZOMBIE));
  // Without progress the level's letters are left as they were authored, and the reveal below
  // doesn't start.
  if (n == 0) return;

  // Only the next letter to collect stands in the level; with the word complete, none.
  for (int i = 0; i < 6; ++i) ZOMBIE_letters_inGamePlay[static_cast<size_t>(i)]->set_shown(i == n);

  // Latched before the reveal, so it runs once instead of restarting on every frame; nothing in
  // this class clears the flag again. The letters cover for the birds' picture until the delayed
  // ds_letters() swaps them back.
  if (!stopBonce) {
    stopBonce = true;
    for (int i = 0; i < n; ++i) show(ZOMBIE_letters[static_cast<size_t>(i)]);
    show(all_zombie_letters);
    hide(all_birds_img);
    show_lock_views(n);
    call_later("ds_letters", 5.0f);
  }
}

// A one-shot signal: the flag is cleared before the ownership test, so one raise causes one check.
// The saved key still decides, and a raise without ownership leaves the locked view up.
void s_shopManager::refresh_santa() {
  if (!Gift::unlockSanta) return;
  Gift::unlockSanta = false;
  if (owns(eng::store_of(*this), kShopBirds[kSantaBird])) {
    hide(santa_Ob[kSantaLocked]);
    show(santa_Ob[kSantaUnlocked]);
  }
}

// Ends the reveal by undoing its swap of the two groups; the individual letters stay shown within
// theirs.
void s_shopManager::ds_letters() {
  hide(all_zombie_letters);
  show(all_birds_img);
}

}  // namespace nestward

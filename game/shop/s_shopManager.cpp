#include "game/shop/s_shopManager.hpp"

#include <string>

#include "engine/core/scene.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/format.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {

using Coins = flags::s_buttomBird_shared;
using Gift = flags::s_chritsmes_Gift_shared;

// "selectBird" code of each slot: no slot saves 5, the last three skip it.
constexpr std::array<int32_t, 8> kSelectCode = {0, 1, 2, 3, 4, 6, 7, 8};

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
  for (int n = 1; n <= 6; ++n) {
    if (progress == kPrefixes[static_cast<size_t>(n - 1)]) return n;
  }
  return 0;
}

}  // namespace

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

bool s_shopManager::slot_owned(int slot) const {
  const eng::KeyStore& store = eng::store_of(*this);
  switch (slot) {
    case 0:
      return true;
    case 1:
      return store.get_int(keys::buyBird1) == 1;
    case 2:
      return store.get_int(keys::buyBird22) == 22;
    case 3:
      return store.get_int(keys::buyBird2) == 2;
    case 4:
      return store.get_int(keys::buyBird3) == 3;
    case 5:
      return store.get_int(keys::buyBird4) == 4;
    case 6:
      return store.get_int(keys::SANTA) == 1;
    case 7:
      return store.get_string(keys::ZOMBIE) == "ZOMBIE";
    default:
      return false;
  }
}

void s_shopManager::update_views(int slot) {
  // Slot 0 is always owned, so its pair needs no test.
  if (slot == 0) {
    hide(shopDesigns2[0]);
    show(shopDesigns2[1]);
  } else {
    show(shopDesigns2[0]);
    hide(shopDesigns2[1]);
  }
  // Owned birds offer their select control; a bird not owned keeps its for-sale look.
  for (int j = 1; j < 8; ++j) {
    if (j == slot || !slot_owned(j)) continue;
    show(shopDesigns2[2 * static_cast<size_t>(j)]);
    hide(shopDesigns2[2 * static_cast<size_t>(j) + 1]);
  }
  if (slot != 0) {
    hide(shopDesigns2[2 * static_cast<size_t>(slot)]);
    show(shopDesigns2[2 * static_cast<size_t>(slot) + 1]);
  }
  for (int i = 0; i < 8; ++i) birds[static_cast<size_t>(i)]->set_shown(i == slot);
  // Showing one rig and hiding the rest picks the live camera.
  for (int i = 0; i < 8; ++i) camS[static_cast<size_t>(i)]->object().set_shown(i == slot);
}

int s_shopManager::selected_slot() const {
  const int32_t code = eng::store_of(*this).get_int(keys::selectBird);
  for (int slot = 0; slot < 8; ++slot) {
    if (kSelectCode[static_cast<size_t>(slot)] == code) return slot;
  }
  return -1;
}

void s_shopManager::select(int slot) {
  soundEffect->play_once(selectAudio);
  update_views(slot);
  eng::store_of(*this).set_int(keys::selectBird, kSelectCode[static_cast<size_t>(slot)]);
}

void s_shopManager::on_create() {
  soundEffect = object().get<eng::AudioSource>();

  eng::KeyStore& store = eng::store_of(*this);
  if (store.get_int(keys::buyBird1) == 1) {
    hide(shopDesigns[0]);
    show(shopDesigns[1]);
  }
  if (store.get_int(keys::buyBird2) == 2) {
    hide(shopDesigns[2]);
    show(shopDesigns[3]);
  }
  if (store.get_int(keys::buyBird3) == 3) {
    hide(shopDesigns[4]);
    show(shopDesigns[5]);
  }
  if (store.get_int(keys::buyBird22) == 22) {
    hide(shopDesigns[6]);
    show(shopDesigns[7]);
  }
  if (store.get_int(keys::buyBird4) == 4) {
    hide(shopDesigns[8]);
    show(shopDesigns[9]);
  }
  if (store.get_int(keys::SANTA) == 1) {
    hide(santa_Ob[0]);
    show(santa_Ob[1]);
  }

  // A code no bird has (5, 9, negative) leaves the scene as it was authored.
  if (const int slot = selected_slot(); slot >= 0) update_views(slot);

  update_letters_on_create();
}

void s_shopManager::on_frame() {
  coinsEarned->text = coin_text(Coins::coins_Earned);

  if (Coins::coins_Earned >= 500) {
    buy_Buttons[0]->set_accepts_pointer(true);
  } else {
    buy_Buttons[0]->set_accepts_pointer(false);
  }
  if (Coins::coins_Earned >= 1500) {
    buy_Buttons[0]->set_accepts_pointer(true);
    buy_Buttons[1]->set_accepts_pointer(true);
  } else {
    buy_Buttons[1]->set_accepts_pointer(false);
  }
  if (Coins::coins_Earned >= 3000) {
    for (size_t i = 0; i <= 2; ++i) buy_Buttons[i]->set_accepts_pointer(true);
  } else {
    buy_Buttons[2]->set_accepts_pointer(false);
  }
  if (Coins::coins_Earned >= 5000) {
    for (size_t i = 0; i <= 3; ++i) buy_Buttons[i]->set_accepts_pointer(true);
  } else {
    buy_Buttons[3]->set_accepts_pointer(false);
  }

  update_letters_each_frame();
  refresh_santa();
}

void s_shopManager::priced_buy(int32_t price, int pair, const char* key, int32_t value) {
  if (Coins::coins_Earned < price) return;
  soundEffect->play_once(audioShop);
  Coins::coins_Earned -= price;
  coinsEarned->text = coin_text(Coins::coins_Earned);
  eng::store_of(*this).set_int(keys::coins, Coins::coins_Earned);
  scene().spawn(effectBuying, buy_Effect_Pos->position());
  hide(shopDesigns[static_cast<size_t>(pair)]);
  show(shopDesigns[static_cast<size_t>(pair) + 1]);
  eng::store_of(*this).set_int(key, value);
}

void s_shopManager::Bird2_BUY() {
  priced_buy(500, 0, keys::buyBird1, 1);
}
void s_shopManager::Bird4_BUY() {
  priced_buy(1500, 2, keys::buyBird2, 2);
}
void s_shopManager::Bird5_BUY() {
  priced_buy(3000, 4, keys::buyBird3, 3);
}
void s_shopManager::Bird_Sceletone_BUY() {
  priced_buy(5000, 8, keys::buyBird4, 4);
}

void s_shopManager::Bird3_BUY() {
  // The free bird shows at once what the next creation step will: owned, with its select
  // control, while the selected mark stays with the selected bird.
  soundEffect->play_once(audioShop);
  scene().spawn(effectBuying, buy_Effect_Pos->position());
  hide(shopDesigns[6]);
  show(shopDesigns[7]);
  const int selected = selected_slot();
  if (selected == 2) {
    hide(shopDesigns2[4]);
    show(shopDesigns2[5]);
  } else if (selected >= 0) {
    show(shopDesigns2[4]);
    hide(shopDesigns2[5]);
  }
  eng::store_of(*this).set_int(keys::buyBird22, 22);
}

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

void s_shopManager::DeletePref() {
  eng::store_of(*this).erase_all();
}

void s_shopManager::show_lock_views(int letters) {
  if (letters != 6) return;
  hide(Lock_select[0]);
  if (eng::store_of(*this).get_int(keys::selectBird) == 8) {
    hide(Lock_select[1]);
    show(Lock_select[2]);
  }
}

void s_shopManager::update_letters_on_create() {
  const int n = letters_collected(eng::store_of(*this).get_string(keys::ZOMBIE));
  for (int i = 0; i < n; ++i) show(ZOMBIE_letters[static_cast<size_t>(i)]);
  for (int i = 0; i < n; ++i) hide(ZOMBIE_letters_inGamePlay[static_cast<size_t>(i)]);
  show_lock_views(n);
}

void s_shopManager::update_letters_each_frame() {
  const int n = letters_collected(eng::store_of(*this).get_string(keys::ZOMBIE));
  if (n == 0) return;

  // Only the next letter to collect stands in the level; with the word complete, none.
  for (int i = 0; i < 6; ++i) ZOMBIE_letters_inGamePlay[static_cast<size_t>(i)]->set_shown(i == n);

  if (!stopBonce) {
    stopBonce = true;
    for (int i = 0; i < n; ++i) show(ZOMBIE_letters[static_cast<size_t>(i)]);
    show(all_zombie_letters);
    hide(all_birds_img);
    show_lock_views(n);
    call_later("ds_letters", 5.0f);
  }
}

void s_shopManager::refresh_santa() {
  if (!Gift::unlockSanta) return;
  Gift::unlockSanta = false;
  if (eng::store_of(*this).get_int(keys::SANTA) == 1) {
    hide(santa_Ob[0]);
    show(santa_Ob[1]);
  }
}

void s_shopManager::ds_letters() {
  hide(all_zombie_letters);
  show(all_birds_img);
}

}  // namespace nestward

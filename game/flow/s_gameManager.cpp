#include "game/flow/s_gameManager.hpp"

#include "engine/base/warn.hpp"
#include "engine/core/scene.hpp"
#include "engine/device/device.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {
using Bird = flags::s_birdMovement_shared;
}

s_gameManager::s_gameManager() {
  register_operation("backMenu", [this] { backMenu(); });
  register_operation("Restart_level", [this] { Restart_level(); });
  register_operation("sound_clickBT", [this] { sound_clickBT(); });
  register_operation("clickedTostart", [this] { clickedTostart(); });
  register_operation("openShop", [this] { openShop(); });
  register_operation("closeShop", [this] { closeShop(); });
  register_operation("nextLevel", [this] { nextLevel(); });
  register_operation("nextLevel2", [this] { nextLevel2(); });
  register_operation("nextLevel3", [this] { nextLevel3(); });
  register_operation("nextLevel4", [this] { nextLevel4(); });
  register_operation("nextLevel5_6", [this] { nextLevel5_6(); });
  register_operation("nextLevel6_7", [this] { nextLevel6_7(); });
  register_operation("nextLevel7_8", [this] { nextLevel7_8(); });
  register_operation("restartLevels", [this] { restartLevels(); });
  register_operation("OpenFacebook", [this] { OpenFacebook(); });
  register_operation("rate", [this] { rate(); });
  register_operation("later", [this] { later(); });
  register_operation("show_Restart_after_halt", [this] { show_Restart_after_halt(); });
  register_operation("end_prompt_hold", [this] { end_prompt_hold(); });
}

namespace {
// As long as after a death: the halt has sunk in before the page comes.
constexpr float kRestartPageDelay = 1.5f;
}  // namespace

void s_gameManager::on_create() {
  eng::KeyStore& store = eng::store_of(*this);
  if (store.get_int(keys::isRestart) != 0) {
    menuDesigns[kMainMenu]->set_shown(false);
    menuDesigns[kPlayPanel]->set_shown(true);
    Bird::isDead = false;
  } else {
    menuDesigns[kMainMenu]->set_shown(true);
    menuDesigns[kPlayPanel]->set_shown(false);
    Bird::isDead = true;
  }

  soundClick = object().get<eng::AudioSource>();

  int32_t level = store.get_int(keys::level);
  if (level < 0 || level > 7) {
    // A hand-edited or damaged save: it would show all eight layouts and no next-level control
    // could ever act again. The cycle starts over instead.
    eng::warn(scene().warnings(), "the saved level ", level,
              " is not one of the levels 0 to 7; starting again at level 0");
    level = 0;
    store.set_int(keys::level, level);
  }
  for (int32_t index = 0; index < 8; ++index) levels_design[index]->set_shown(index == level);
  for (int32_t index = 0; index < 8; ++index) buttonsNEXT[index]->set_shown(index == level);

  const int32_t rated = store.get_int(keys::rated);
  if (rated == keys::rated_ask) {
    rate_page_ob->set_shown(true);
    rate_coll[kRateCollected]->set_shown(false);
    // The prompt holds the bird like the gift notice, or a tap on it would start the run behind.
    Bird::isDead = true;
  }
  if (rated == keys::rated_answered) {
    rate_page_ob->set_shown(false);
    rate_coll[kRateCollected]->set_shown(false);
  }
}

void s_gameManager::on_frame() {
  // Consumed before playing, so any number of hits since the last step sound once.
  if (Bird::isHited) {
    Bird::isHited = false;
    soundClick->play_once(die_audio);
    // A bird still standing was halted by an egg at the finish, not killed: nobody else brings
    // the restart page, and the egg that raised the hit is gone by then.
    if (scene().find_with_tag(tags::Player) && levelDs_RestartDs[kRestartPage]) {
      call_later("show_Restart_after_halt", kRestartPageDelay);
    }
  }
  Coin_20_BT->set_accepts_pointer(eng::store_of(*this).get_int(keys::plus50coin) != 1);
}

void s_gameManager::on_quit() {
  // Every launch opens on the menu with the coin button free.
  eng::store_of(*this).set_int(keys::isRestart, 0);
  eng::store_of(*this).set_int(keys::plus50coin, 0);
}

void s_gameManager::reload_scene() {
  scene().loader().load_scene(scene().name());
}

void s_gameManager::backMenu() {
  // isDead is left alone: the fresh scene raises it itself because isRestart is 0.
  eng::store_of(*this).set_int(keys::isRestart, 0);
  reload_scene();
}

void s_gameManager::Restart_level() {
  eng::store_of(*this).set_int(keys::isRestart, 1);
  Bird::isDead = false;
  reload_scene();
}

void s_gameManager::show_Restart_after_halt() {
  // A win in the meantime (the bird landing on the gate) hid the level view: no restart page.
  if (!levelDs_RestartDs[kLevelView]->shown()) return;
  levelDs_RestartDs[kLevelView]->set_shown(false);
  levelDs_RestartDs[kRestartPage]->set_shown(true);
}

void s_gameManager::sound_clickBT() {
  soundClick->play_once(click_sound);
}

void s_gameManager::clickedTostart() {
  // The run itself begins at the first release of the pointer.
  menuDesigns[kMainMenu]->set_shown(false);
  menuDesigns[kPlayPanel]->set_shown(true);
  Bird::isDead = false;
}

void s_gameManager::openShop() {
  menuDesigns[kMainMenu]->set_shown(false);
  menuDesigns[kShopPanel]->set_shown(true);
}

void s_gameManager::closeShop() {
  menuDesigns[kMainMenu]->set_shown(true);
  menuDesigns[kShopPanel]->set_shown(false);
}

bool s_gameManager::on_level(int32_t guard) const {
  return eng::store_of(*this).get_int(keys::level) == guard;
}

void s_gameManager::play_level(int32_t next) {
  eng::store_of(*this).set_int(keys::isRestart, 1);
  Bird::isDead = false;
  eng::store_of(*this).set_int(keys::level, next);
  reload_scene();
}

// Each next-level control acts only on its own level; the names lag the level numbers.
void s_gameManager::nextLevel() {
  if (!on_level(0)) return;
  eng::store_of(*this).set_string(keys::show_gift, keys::show_gift_show);
  play_level(1);
}

void s_gameManager::nextLevel2() {
  if (!on_level(1)) return;
  play_level(2);
}

void s_gameManager::nextLevel3() {
  if (!on_level(2)) return;
  eng::store_of(*this).set_int(keys::rated, keys::rated_ask);  // ask for a rating after level 2
  play_level(3);
}

void s_gameManager::nextLevel4() {
  if (!on_level(3)) return;
  play_level(4);
}

void s_gameManager::nextLevel5_6() {
  if (!on_level(4)) return;
  play_level(5);
}

void s_gameManager::nextLevel6_7() {
  if (!on_level(5)) return;
  eng::store_of(*this).set_int(keys::rated, keys::rated_ask);  // and again after level 5
  play_level(6);
}

void s_gameManager::nextLevel7_8() {
  if (!on_level(6)) return;
  play_level(7);
}

void s_gameManager::restartLevels() {
  if (!on_level(7)) return;
  play_level(0);
}

void s_gameManager::OpenFacebook() {
  eng::device_of(*this).open_link(facebookLink);
}

void s_gameManager::rate() {
  eng::device_of(*this).open_link(link_to_game);
  eng::store_of(*this).set_int(keys::rated, keys::rated_answered);
  close_rate_prompt();
}

void s_gameManager::later() {
  eng::store_of(*this).set_int(keys::rated, keys::rated_answered);
  close_rate_prompt();
}

void s_gameManager::close_rate_prompt() {
  rate_page_ob->set_shown(false);
  // The release that answered the prompt must not start the run as well: the hold ends after
  // this frame's steps have seen that release with the bird still held.
  call_later("end_prompt_hold", 0.0f);
}

void s_gameManager::end_prompt_hold() {
  if (birdHolds.last_hold_gone()) Bird::isDead = false;
}

}  // namespace nestward

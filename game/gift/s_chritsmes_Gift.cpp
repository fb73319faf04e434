#include "game/gift/s_chritsmes_Gift.hpp"

#include "engine/anim/frame_motion.hpp"
#include "engine/core/scene.hpp"
#include "engine/device/device.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {

using Bird = flags::s_birdMovement_shared;

// Fifteen shakes open the gift.
constexpr float kShakesToOpen = 15.0f;

}  // namespace

s_chritsmes_Gift::s_chritsmes_Gift() {
  register_operation("unlockThegift_clickdown", [this] { unlockThegift_clickdown(); });
  register_operation("exit_giftpage", [this] { exit_giftpage(); });
  register_operation("go_to_menu", [this] { go_to_menu(); });
  register_operation("disactivate_isDead", [this] { disactivate_isDead(); });
}

void s_chritsmes_Gift::on_create() {
  eng::device_of(*this).keep_screen_awake();

  eng::KeyStore& store = eng::store_of(*this);
  // A new player has no "gift" key and so sees the page.
  menuPage_giftPage[kGiftPage]->set_shown(store.get_string(keys::gift) != keys::gift_got);

  if (store.get_string(keys::show_gift) == keys::show_gift_show) {
    Bird::isDead = true;
    noti_gift[kGiftNotice]->set_shown(true);
    // Every win of level 0 brings the notice again; once the gift counts as got it says what
    // became of it (the Santa bird taken, or the gift left unopened), rather than announce a
    // gift that is not there.
    if (noti_gift_words.size() >= 3) {
      const bool got = store.get_string(keys::gift) == keys::gift_got;
      const bool santa = store.get_int(keys::SANTA) == 1;
      noti_gift_words[0]->set_shown(!got);
      noti_gift_words[1]->set_shown(got && santa);
      noti_gift_words[2]->set_shown(got && !santa);
    }
  }
}

void s_chritsmes_Gift::unlockThegift_clickdown() {
  // The press is felt even with vibration switched off.
  eng::device_of(*this).vibrate();
  isDown = true;
}

void s_chritsmes_Gift::on_frame() {
  // One press keeps the gift shaking: each shake's wait ends, the next one starts.
  if (isDown && !_shake) start_routine(shake());

  if (value >= kShakesToOpen && !giveThegift) {
    unlockSanta = true;
    giveThegift = true;
    eng::KeyStore& store = eng::store_of(*this);
    store.set_string(keys::gift, keys::gift_got);
    store.set_int(keys::SANTA, 1);
    exit_bt->set_shown(true);
    // Whether to leave the gift is moot once it is open.
    if (leave_question) leave_question->set_shown(false);
    slider->object().set_shown(false);
    gift->set_shown(false);
    _santa_bird->set_shown(true);
    scene().spawn(_effect_gift, gift->position());
    sound->play_once(reward_audio);
    call_later("go_to_menu", 8.0f);
  }
}

eng::Routine s_chritsmes_Gift::shake() {
  _shake = true;
  value += 1.0f;
  gift->get<eng::FrameMotion>()->set_integer("shake", 1);
  slider->set_value(value);
  // The opening shake is covered by the reward sound.
  if (value < kShakesToOpen) sound->play_once(shake_audio);
  co_await eng::wait_seconds(0.3f);
  _shake = false;
}

void s_chritsmes_Gift::close_page() {
  unlockSanta = true;
  eng::KeyStore& store = eng::store_of(*this);
  store.set_string(keys::gift, keys::gift_got);
  menuPage_giftPage[kGiftPage]->set_shown(false);
  // The notice goes with the page, also when the page closes itself by its timer.
  noti_gift[kGiftNotice]->set_shown(false);
  store.set_string(keys::show_gift, keys::show_gift_dontshow);
  call_later("disactivate_isDead", 1.0f);
  // A gift left before it opened stays shut: no more shakes over the menu, so no unlock after
  // all. Once open, the shakes go on silently as they always did.
  if (!giveThegift) isDown = false;
  if (leave_question) leave_question->set_shown(false);
}

void s_chritsmes_Gift::exit_giftpage() {
  close_page();
}

void s_chritsmes_Gift::go_to_menu() {
  close_page();
}

void s_chritsmes_Gift::disactivate_isDead() {
  // The bird goes only if nothing else holds it: behind the menu it would run unseen.
  if (birdHolds.last_hold_gone()) Bird::isDead = false;
}

}  // namespace nestward

/*
 * Keeps two saved switches in step with what the player sees and hears. on_create() reads both
 * keys and applies them to the pictures, the master volume and the bird's shared flag; the two
 * operations flip a switch, apply it the same way and save it. In both switches true, picture 1
 * and a saved 1 stand for off.
 */
#include "game/settings/s_muteManager.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/store/key_store.hpp"
#include "engine/ui/image.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

namespace {

using Bird = flags::s_birdMovement_shared;

}  // namespace

// Controls reach these methods by name, so each string must equal the part of the control's name
// before any '#'.
s_muteManager::s_muteManager() {
  register_operation("mute_unmute", [this] { mute_unmute(); });
  register_operation("vibrate_on_off", [this] { vibrate_on_off(); });
}

void s_muteManager::show_sound_picture(int index) {
  object().get<eng::Image>()->picture = muted_unmuted_sprit[static_cast<size_t>(index)];
}

// on_create() calls this without a test, so vibrate_BT, its image and both pictures must be in
// place before then.
void s_muteManager::show_vibrate_picture(int index) {
  vibrate_BT->object().get<eng::Image>()->picture = vibrateSP_on_off[static_cast<size_t>(index)];
}

void s_muteManager::on_create() {
  eng::KeyStore& store = eng::store_of(*this);
  // Only an exact 1 means off; anything else, a missing key too, leaves the setting on.
  if (store.get_int(keys::muted) == 1) {
    ismuted = true;
    show_sound_picture(1);
    eng::audio_of(*this).set_master_volume(0.0f);
  } else {
    ismuted = false;
    show_sound_picture(0);
    eng::audio_of(*this).set_master_volume(1.0f);
  }

  // The same exact-1 rule as for the sound; the shared flag is written in both branches, so no
  // value from an earlier scene survives.
  if (store.get_int(keys::vibrate) == 1) {
    isVabrate = true;
    show_vibrate_picture(1);
    Bird::vibrate = true;
  } else {
    isVabrate = false;
    show_vibrate_picture(0);
    Bird::vibrate = false;
  }
}

void s_muteManager::mute_unmute() {
  if (ismuted) {
    ismuted = false;
    show_sound_picture(0);
    eng::audio_of(*this).set_master_volume(1.0f);
    eng::store_of(*this).set_int(keys::muted, 0);
  } else {
    ismuted = true;
    show_sound_picture(1);
    eng::audio_of(*this).set_master_volume(0.0f);
    eng::store_of(*this).set_int(keys::muted, 1);
  }
}

// Picture, shared flag and saved value all derive from the one flipped member, so they can't
// disagree.
void s_muteManager::vibrate_on_off() {
  isVabrate = !isVabrate;
  show_vibrate_picture(isVabrate ? 1 : 0);
  Bird::vibrate = isVabrate;
  eng::store_of(*this).set_int(keys::vibrate, isVabrate ? 1 : 0);
}

}  // namespace nestward

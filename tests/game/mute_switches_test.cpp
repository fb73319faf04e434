// The sound and vibration switches: saved choices applied at creation, flipped by their controls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/settings/s_muteManager.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace {

namespace keys = nestward::keys;
using Bird = nestward::flags::s_birdMovement_shared;
using test_support::GameHarness;

// Makes a drawing that carries nothing but a name, which is enough to tell which picture an image
// shows.
eng::DrawingRef picture(const std::string& name) {
  auto d = std::make_shared<eng::Drawing>();
  d->name = name;
  return d;
}

// The pointers are null until load() has run and refer to components of the current scene. The
// builder captures this and assigns them again whenever it runs, so do not keep copies of them
// across a reload.
struct MuteFixture {
  GameHarness h;
  nestward::s_muteManager* switches = nullptr;
  eng::Image* sound_image = nullptr;
  eng::Image* vibrate_image = nullptr;

  eng::SaveStore& store() { return *h.store; }
  std::string sound_picture() const {
    return sound_image->picture ? sound_image->picture->name : "";
  }
  std::string vibrate_picture() const {
    return vibrate_image->picture ? vibrate_image->picture->name : "";
  }

  void load() {
    h.load([this](eng::Scene& s) {
      auto& sound = s.create("mute_unmute");
      sound_image = &sound.add<eng::Image>();
      // One manager on the sound object serves both buttons; the vibration object has only its own
      // image and a button that calls back into this manager.
      switches = &sound.add<nestward::s_muteManager>();
      sound.add<eng::Button>(switches, "mute_unmute");
      // Index 0 is the picture for switched on, index 1 for switched off; the vibration pair below
      // uses the same order.
      switches->muted_unmuted_sprit = {picture("sound_on"), picture("sound_off")};
      auto& vibrate = s.create("vibrate_on_off");
      vibrate_image = &vibrate.add<eng::Image>();
      switches->vibrate_BT = &vibrate.add<eng::Button>(switches, "vibrate_on_off");
      switches->vibrateSP_on_off = {picture("vibrate_on"), picture("vibrate_off")};
    });
  }
};

// The test is equality with 1, not truth: 2, -1 and 11 all leave both switches on, just as a
// missing key does.
TEST(MuteCreation, OnlyAStoredOneSwitchesOff) {
  struct Case {
    std::optional<int32_t> stored;
    bool off;
  };
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false},
                        {-1, false},           {11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    MuteFixture f;
    if (c.stored) {
      f.store().set_int(keys::muted, *c.stored);
      f.store().set_int(keys::vibrate, *c.stored);
    }
    // The opposite of what creation must leave, so every write shows.
    f.h.audio.set_master_volume(c.off ? 1.0f : 0.5f);
    Bird::vibrate = !c.off;
    f.load();
    EXPECT_EQ(f.switches->ismuted, c.off);
    EXPECT_FLOAT_EQ(f.h.audio.master_volume(), c.off ? 0.0f : 1.0f);
    EXPECT_EQ(f.sound_picture(), c.off ? "sound_off" : "sound_on");
    // Both vibration flags are true when vibration is switched off, as the picture check below
    // confirms. Reading them the other way round would invert the setting.
    EXPECT_EQ(f.switches->isVabrate, c.off);
    EXPECT_EQ(Bird::vibrate, c.off);
    EXPECT_EQ(f.vibrate_picture(), c.off ? "vibrate_off" : "vibrate_on");
    // Creation applies the choice and writes nothing.
    EXPECT_EQ(f.store().find(keys::muted).has_value(), c.stored.has_value());
  }
}

TEST(MuteSwitch, SoundFlipsPictureVolumeAndSavedKeyOnEveryPress) {
  MuteFixture f;
  f.store().set_int(keys::muted, 7);  // reads as on, so the first press mutes
  f.load();
  // Taken after creation, so the comparison at the end shows that the presses themselves play no
  // sound.
  const int plays = f.h.audio.plays();
  f.h.press("mute_unmute");
  f.h.step();
  EXPECT_TRUE(f.switches->ismuted);
  EXPECT_EQ(f.sound_picture(), "sound_off");
  EXPECT_FLOAT_EQ(f.h.audio.master_volume(), 0.0f);
  // The odd starting value 7 is replaced by a plain 1, and the second press writes 0 rather than
  // erasing the key.
  EXPECT_EQ(f.store().get_int(keys::muted), 1);
  f.h.press("mute_unmute");
  f.h.step();
  EXPECT_FALSE(f.switches->ismuted);
  EXPECT_EQ(f.sound_picture(), "sound_on");
  EXPECT_FLOAT_EQ(f.h.audio.master_volume(), 1.0f);
  EXPECT_EQ(f.store().get_int(keys::muted), 0);
  EXPECT_EQ(f.h.audio.plays(), plays);
  // Vibration is a switch of its own.
  EXPECT_FALSE(Bird::vibrate);
  // Pressing the sound control must not even create the other key.
  EXPECT_FALSE(f.store().find(keys::vibrate).has_value());
}

TEST(MuteSwitch, VibrationFlipsPictureFlagAndSavedKeyOnEveryPress) {
  MuteFixture f;
  f.store().set_int(keys::vibrate, -3);  // reads as on
  f.load();
  f.h.press("vibrate_on_off");
  f.h.step();
  EXPECT_TRUE(f.switches->isVabrate);
  // The manager's own flag and the shared one must change together, because the shared flag is
  // what other code can read.
  EXPECT_TRUE(Bird::vibrate);
  EXPECT_EQ(f.vibrate_picture(), "vibrate_off");
  EXPECT_EQ(f.store().get_int(keys::vibrate), 1);
  f.h.press("vibrate_on_off");
  f.h.step();
  EXPECT_FALSE(f.switches->isVabrate);
  EXPECT_FALSE(Bird::vibrate);
  EXPECT_EQ(f.vibrate_picture(), "vibrate_on");
  EXPECT_EQ(f.store().get_int(keys::vibrate), 0);
  // With no saved mute choice, creation set the volume to 1.0, and two vibration presses must
  // leave it there.
  EXPECT_FLOAT_EQ(f.h.audio.master_volume(), 1.0f);
}

// The store outlives the scene, so it alone carries both choices over.
TEST(MuteSwitch, ChoicesComeBackAtTheNextCreation) {
  MuteFixture f;
  f.load();
  f.h.press("mute_unmute");
  f.h.step();
  f.h.press("vibrate_on_off");
  f.h.step();
  // Something else puts the sound back up and the flag down; the new scene applies the saves.
  f.h.audio.set_master_volume(1.0f);
  Bird::vibrate = false;
  // No step follows: the choices must already be applied when load_scene returns.
  f.h.engine.load_scene("Test");
  EXPECT_TRUE(f.switches->ismuted);
  EXPECT_FLOAT_EQ(f.h.audio.master_volume(), 0.0f);
  EXPECT_EQ(f.sound_picture(), "sound_off");
  EXPECT_TRUE(Bird::vibrate);
  EXPECT_EQ(f.vibrate_picture(), "vibrate_off");
}

}  // namespace

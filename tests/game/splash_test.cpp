/*
 * Builds a small splash scene and steps it frame by frame to check how s_logoManager treats saved
 * keys, sound, animation and the scene change. The fixture seeds the store before loading, so the
 * load itself has something to reset. The tests then watch the sound, the animation and the
 * gameplay counter that the fixture keeps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/flow/s_logoManager.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

struct Splash : ::testing::Test {
  test_support::GameHarness h;
  eng::AudioSource* sound = nullptr;
  eng::FrameMotion* anim = nullptr;
  int gameplay_loads = 0;

  void SetUp() override {
    // Left over from the last session: the game would otherwise skip its menu.
    h.store->set_int(keys::isRestart, 1);
    h.store->set_int(keys::plus50coin, 1);
    h.engine.register_scene(names::gameplay_scene, [this](eng::Scene&) { ++gameplay_loads; });
    h.load(
        [this](eng::Scene& s) {
          auto& logo = s.create("logo");
          auto& text = s.create("vorrimo");
          sound = &text.add<eng::AudioSource>(
              std::make_shared<eng::AudioClip>(eng::AudioClip{"splash", 44100, {0.0f}}), false);
          auto& canvas = s.create("canvas");
          anim = &canvas.add<eng::FrameMotion>(eng::FrameMotion::Step{}, false);
          auto& splash = logo.add<s_logoManager>();
          splash.vorrimo_txt = sound;
          splash.canvesAnim = anim;
        },
        names::splash_scene);
  }
};

TEST_F(Splash, ResetsTheKeysThatSkipTheMenuAtOnce) {
  EXPECT_EQ(h.store->find(keys::isRestart), (eng::PrefValue{eng::PrefType::Int, 0}));
  EXPECT_EQ(h.store->find(keys::plus50coin), (eng::PrefValue{eng::PrefType::Int, 0}));
}

TEST_F(Splash, SoundAndAnimationAfterHalfASecondThenGamePlayFourSecondsLater) {
  // Half a second is 30 frames counted from the first step, so step 30 is still too early and step
  // 31 is the one that switches both on.
  h.step(30);
  EXPECT_FALSE(sound->enabled());
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(h.audio.plays(), 0);
  h.step();  // 0.5 s
  EXPECT_TRUE(sound->enabled());
  EXPECT_TRUE(anim->enabled());
  EXPECT_EQ(h.audio.plays(), 1);

  // Four seconds are 240 frames after step 31, so the scene changes on step 271 and not on step
  // 270.
  h.step(239);
  EXPECT_EQ(h.scene().name(), names::splash_scene);
  EXPECT_EQ(gameplay_loads, 0);
  h.step();  // 4.5 s
  EXPECT_EQ(h.scene().name(), names::gameplay_scene);
  EXPECT_EQ(gameplay_loads, 1);
  h.step(600);
  EXPECT_EQ(gameplay_loads, 1) << "handed over once";
  EXPECT_EQ(h.audio.plays(), 1);
}

}  // namespace
}  // namespace nestward

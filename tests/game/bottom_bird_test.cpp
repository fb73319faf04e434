/*
 * Checks what s_buttomBird does when it touches ground, eggs, the finish or spikes, and what it
 * does by itself in each frame. Contacts are made by calling on_contact, which pays coins, raises
 * counters and sets shared flags at once; the next step turns the counters into stars and egg
 * images and may start the bonus phase. Tests therefore step between a landing and a check of
 * those pictures. The save holds the true number of coins, and needReward must be up before a
 * landing pays.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/text.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;
using Win = flags::s_winManager_shared;

// A bottom bird with every reference filled, and one object per tag it reacts to.
struct BottomBird : ::testing::Test {
  test_support::GameHarness h;
  s_buttomBird* feet = nullptr;
  eng::GameObject* icon = nullptr;
  std::array<eng::GameObject*, 3> eggs_img{};
  std::array<eng::GameObject*, 3> stars{};
  std::array<eng::GameObject*, 3> stars2{};
  eng::GameObject* level = nullptr;
  eng::GameObject* walk = nullptr;
  eng::GameObject* post = nullptr;
  eng::GameObject* great = nullptr;
  eng::Text* coin_label = nullptr;
  eng::FrameMotion* cam_anim = nullptr;
  eng::GameObject* ground = nullptr;
  eng::GameObject* egg = nullptr;
  eng::GameObject* finish = nullptr;
  eng::GameObject* spikes = nullptr;

  void SetUp() override {
    h.load([&](eng::Scene& s) {
      auto& root = s.create("bottom bird");
      root.add<eng::AudioSource>();
      feet = &root.add<s_buttomBird>();
      icon = &s.create("icon");
      // Objects the component is expected to show start hidden, so a check for visibility cannot
      // pass by default.
      icon->set_shown(false);
      for (int i = 0; i < 3; ++i) {
        eggs_img[i] = &s.create("egg image");
        eggs_img[i]->set_shown(false);
        stars[i] = &s.create("star");
        stars2[i] = &s.create("win star");
        feet->collectedBirds.push_back(eggs_img[i]);
        feet->stars_Collected.push_back(stars[i]);
        feet->stars_win.push_back(stars2[i]);
      }
      level = &s.create("level");
      walk = &s.create("walk");
      walk->set_shown(false);
      post = &s.create("post");
      post->set_shown(false);
      great = &s.create("great");
      great->set_shown(false);
      auto& label = s.create("coins");
      coin_label = &label.add<eng::Text>();
      auto& cam = s.create("cam");
      auto& rig = cam.add<eng::CameraRig>();
      // The motion starts disabled, so finding it enabled after the finish proves that the win
      // switched it on.
      cam_anim = &cam.add<eng::FrameMotion>(eng::FrameMotion::Step{}, false);

      feet->loading_icon = icon;
      feet->level_Design = level;
      feet->effectWaling = walk;
      feet->postProccising = post;
      feet->great_Txt = &great->add<eng::Text>("great");
      feet->coins = coin_label;
      feet->virtualCam = &rig;
      feet->birdWin_audio = std::make_shared<eng::AudioClip>(eng::AudioClip{"win", 44100, {0.0f}});

      // These four need only their tags, since on_contact is handed the object directly and no
      // physics is involved.
      ground = &s.create("floor");
      ground->set_tag(tags::Ground);
      egg = &s.create("egg");
      egg->set_tag(tags::Eggs);
      finish = &s.create("gate");
      finish->set_tag(tags::Finish);
      spikes = &s.create("spikes");
      spikes->set_tag(tags::Finish_2);
    });
  }

  // A living bird whose run has started, with an egg laid in this process.
  void start_run(bool egg_laid = true) {
    Bird::isDead = false;
    Bird::isStarted = true;
    s_buttomBird::needReward = egg_laid;
    h.step();
  }
  int32_t saved_coins() { return h.store->get_int(keys::coins); }
  // Packs a row into bits, element i as bit i: the first two shown give 0b011, the last alone
  // 0b100.
  int shown(const std::array<eng::GameObject*, 3>& row) {
    int mask = 0;
    for (int i = 0; i < 3; ++i) mask |= row[i]->shown() ? 1 << i : 0;
    return mask;
  }
};

// The static is overwritten from the save in every frame, 5 becoming 740 here. Coins that were
// added to the static alone would be lost one frame later.
TEST_F(BottomBird, CoinCounterFollowsTheSaveEveryFrame) {
  h.store->set_int(keys::coins, 740);  // e.g. the shop spent from it
  s_buttomBird::coins_Earned = 5;
  h.step();
  EXPECT_EQ(s_buttomBird::coins_Earned, 740);
  EXPECT_EQ(coin_label->text, "740");
  h.store->erase_all();
  h.step();
  EXPECT_EQ(s_buttomBird::coins_Earned, 0);
  EXPECT_EQ(coin_label->text, "0");
}

TEST_F(BottomBird, WalkEffectShowsOnceWhenTheRunStartsAndHidesWhileDead) {
  Bird::isDead = false;
  h.step(3);
  EXPECT_FALSE(walk->shown()) << "not before the run starts";
  EXPECT_FALSE(feet->startEffect);

  Bird::isStarted = true;
  h.step();
  EXPECT_TRUE(feet->startEffect);
  EXPECT_TRUE(walk->shown());
  EXPECT_EQ(feet->changeEffect, 2);

  feet->on_contact(*egg);  // standing on its own eggs
  h.step(5);
  EXPECT_FALSE(walk->shown()) << "shown once only, not every frame";
  feet->on_contact(*ground);
  EXPECT_TRUE(walk->shown());

  Bird::isStarted = false;
  h.step();
  EXPECT_TRUE(feet->startEffect) << "latched for the scene's life";

  Bird::isDead = true;
  h.step();
  EXPECT_FALSE(walk->shown());
}

TEST_F(BottomBird, GroundIsIgnoredBeforeTheRunStartsAndWhileDead) {
  // Raised so that the missing payment can come only from the state of the run, not from the lack
  // of an egg.
  s_buttomBird::needReward = true;
  Bird::isDead = false;
  h.step();
  feet->on_contact(*ground);  // run not started yet
  EXPECT_FALSE(walk->shown());
  EXPECT_EQ(saved_coins(), 0);

  start_run();
  Bird::isDead = true;
  feet->on_contact(*ground);
  EXPECT_EQ(saved_coins(), 0);
  EXPECT_EQ(feet->countCollectedBirds, 0);
}

TEST_F(BottomBird, LandingsPayOnlyOnceAnEggWasLaid) {
  start_run(/*egg_laid=*/false);
  // start_run() has just shown the effect; hiding it makes the landing show it again. That part of
  // a landing needs no egg, while the coins and the text do.
  walk->set_shown(false);
  feet->on_contact(*ground);
  EXPECT_TRUE(walk->shown());
  EXPECT_EQ(saved_coins(), 0);
  EXPECT_FALSE(great->shown());

  s_buttomBird::needReward = true;
  feet->on_contact(*ground);
  feet->on_contact(*ground);
  // Each paid landing is worth 30 coins.
  EXPECT_EQ(s_buttomBird::coins_Earned, 60);
  EXPECT_EQ(saved_coins(), 60);
  EXPECT_EQ(coin_label->text, "60");
  EXPECT_EQ(feet->countCollectedBirds, 2);
  EXPECT_EQ(feet->countEggs_img, 2);
  EXPECT_TRUE(s_buttomBird::needReward) << "a payment does not consume the latch";
}

TEST_F(BottomBird, PaidLandingFlashesGreatAndTheScreenEffectForHalfASecond) {
  start_run();
  feet->on_contact(*ground);
  EXPECT_TRUE(great->shown());
  EXPECT_TRUE(post->shown());
  // Half a second is 30 frames. The delayed hide takes effect in the frame after the wait, so both
  // are still up after 30 and gone after 31.
  h.step(30);
  EXPECT_TRUE(great->shown());
  h.step();
  EXPECT_FALSE(great->shown());
  EXPECT_FALSE(post->shown());
}

TEST_F(BottomBird, StarPatternPerLandingCount) {
  // Bits: element 0, 1, 2 shown. Two landings show the same star as one; past three the last stays.
  const int expected[] = {0b001, 0b010, 0b010, 0b100, 0b100, 0b100};
  start_run();
  for (int count = 0; count < 6; ++count) {
    SCOPED_TRACE(count);
    // Stars are redrawn per frame, so this step has to come before the check; the landing at the
    // end of the loop counts for the next round.
    h.step();
    EXPECT_EQ(shown(stars), expected[count]);
    EXPECT_EQ(shown(stars2), expected[count]);
    feet->on_contact(*ground);
  }
}

// Unlike the stars, the images add up: one, two, then three. The third also starts the bonus
// phase, in the frame that draws it and not in the contact itself.
TEST_F(BottomBird, CollectedEggImagesAdvanceWithPaidLandings) {
  start_run();
  EXPECT_EQ(shown(eggs_img), 0b000);
  feet->on_contact(*ground);
  h.step();
  EXPECT_EQ(shown(eggs_img), 0b001);
  feet->on_contact(*ground);
  h.step();
  EXPECT_EQ(shown(eggs_img), 0b011);
  EXPECT_FALSE(feet->countRewardtime);
  feet->on_contact(*ground);
  h.step();
  EXPECT_EQ(shown(eggs_img), 0b111);
  EXPECT_TRUE(feet->countRewardtime);
}

TEST_F(BottomBird, BonusPhasePaysACoinEveryThreeTenthsForFiveHundredFrames) {
  start_run();
  for (int i = 0; i < 3; ++i) feet->on_contact(*ground);
  ASSERT_EQ(saved_coins(), 90);

  // Phase frame 1. Coins come 19 frames apart, 18 of waiting and one to pay, so the next one falls
  // on frame 20: 1 + 2 + 15 + 1 + 1.
  h.step();  // the phase's first frame pays at once
  EXPECT_TRUE(icon->shown());
  EXPECT_TRUE(post->shown());
  EXPECT_EQ(saved_coins(), 91);
  EXPECT_FLOAT_EQ(icon->rotation(), 1.0f);
  h.step(2);
  EXPECT_FLOAT_EQ(icon->rotation(), 1.0f + 2.0f + 3.0f) << "spins faster every frame";

  // The next coin waits 0.3 s (18 frames) and goes out on the first frame after the wait.
  h.step(15);
  EXPECT_EQ(saved_coins(), 91);
  h.step();
  EXPECT_EQ(saved_coins(), 91);
  h.step();
  EXPECT_EQ(saved_coins(), 92);
  EXPECT_EQ(coin_label->text, "92");

  // 20 phase frames have passed, so this goes to frame 499, the last full one of the phase.
  h.step(499 - 20);
  EXPECT_TRUE(feet->countRewardtime);
  EXPECT_TRUE(icon->shown());
  h.step();  // frame 500 ends it
  EXPECT_FALSE(feet->countRewardtime);
  EXPECT_FALSE(icon->shown());
  EXPECT_FALSE(post->shown());
  EXPECT_EQ(feet->countEggs_img, 0);
  EXPECT_EQ(feet->countRewardtimeINT, 0.0f);
  // A coin at phase frames 1, 20, 39, ... 495: 27 of them.
  EXPECT_EQ(saved_coins(), 90 + 27);
  EXPECT_EQ(feet->countCollectedBirds, 3) << "the stars are not reset";

  // The count went to 0 in frame 500, but the images follow it only in the next frame.
  h.step();
  EXPECT_EQ(shown(eggs_img), 0b000);
  // Long enough for three more coins at the bonus rate, so an unchanged total shows that paying
  // has stopped.
  h.step(60);
  EXPECT_EQ(saved_coins(), 117);
}

// The sum has to be limited before it is stored, because int32_t cannot hold it: the second
// landing would go 20 past the maximum. In the 40 bonus frames coins fall due at frames 1, 20 and
// 39, and each leaves the total where it is.
TEST_F(BottomBird, CoinsNearTheLimitStopAtTheLargestValue) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  h.store->set_int(keys::coins, kMax - 40);
  start_run();
  feet->on_contact(*ground);  // +30 fits
  EXPECT_EQ(saved_coins(), kMax - 10);
  feet->on_contact(*ground);  // +30 does not
  EXPECT_EQ(saved_coins(), kMax);
  feet->on_contact(*ground);  // the third landing starts the bonus, whose coins stay at the top
  h.step(40);
  EXPECT_EQ(saved_coins(), kMax);
  EXPECT_EQ(coin_label->text, std::to_string(kMax));
}

TEST_F(BottomBird, PaidLandingDuringTheBonusPhaseDoesNotStretchIt) {
  start_run();
  for (int i = 0; i < 3; ++i) feet->on_contact(*ground);
  h.step(100);
  // A fourth landing still pays and counts, but 4 matches no picture, so all three images stay.
  // The phase ends at 100 + 399 + 1 = 500 frames as before and clears this landing from the count
  // too.
  feet->on_contact(*ground);
  EXPECT_EQ(feet->countEggs_img, 4);
  h.step(399);
  EXPECT_TRUE(feet->countRewardtime);
  EXPECT_EQ(shown(eggs_img), 0b111);
  h.step();
  EXPECT_FALSE(feet->countRewardtime);
  h.step();
  EXPECT_EQ(shown(eggs_img), 0b000);
}

// The frame step looks for a count of exactly 3. Going from 2 to 4 between frames passes it by, so
// the images stay at two and no bonus starts, though all four landings are paid: 4 * 30 = 120.
TEST_F(BottomBird, TwoLandingsInOneGapSkipThreeAndNeverStartTheBonus) {
  start_run();
  for (int i = 0; i < 2; ++i) feet->on_contact(*ground);
  h.step();
  feet->on_contact(*ground);
  feet->on_contact(*ground);  // 2 -> 4 between two frames
  h.step(600);
  EXPECT_FALSE(feet->countRewardtime);
  EXPECT_FALSE(icon->shown());
  EXPECT_EQ(shown(eggs_img), 0b011);
  EXPECT_EQ(saved_coins(), 120);
}

TEST_F(BottomBird, DeadBirdDuringTheBonusPhaseEarnsNothingButThePhaseRunsOn) {
  start_run();
  for (int i = 0; i < 3; ++i) feet->on_contact(*ground);
  h.step();
  ASSERT_EQ(saved_coins(), 91);
  Bird::isDead = true;
  h.step(100);
  EXPECT_EQ(saved_coins(), 91);
  // One living frame and 100 dead ones: the phase keeps counting while the bird is dead, and only
  // the payments stop.
  EXPECT_FLOAT_EQ(feet->countRewardtimeINT, 101.0f);
  EXPECT_TRUE(icon->shown());
  EXPECT_FALSE(post->shown()) << "hidden at the end of every dead frame";
}

TEST_F(BottomBird, DelayedHideOfTheScreenEffectLastsOneFrameDuringTheBonus) {
  start_run();
  for (int i = 0; i < 3; ++i) feet->on_contact(*ground);
  h.step(10);
  feet->on_contact(*ground);
  // The landing asks for a hide half a second later, while the bonus shows the effect in every
  // frame. The hide comes last in its frame and wins there; the next frame shows the effect again.
  h.step(31);  // the delayed hide ran at the end of this frame
  EXPECT_FALSE(post->shown());
  h.step();
  EXPECT_TRUE(post->shown());
}

// start_run() is left out on purpose: the finish asks neither for a started run nor for a living
// bird, and nothing keeps a second contact from sounding and vibrating again.
TEST_F(BottomBird, FinishWinsEvenForADeadBirdAndRepeatsOnEveryContact) {
  Bird::isDead = true;  // not started, already out of play
  feet->on_contact(*finish);
  EXPECT_TRUE(Bird::isFinish_Started);
  EXPECT_TRUE(Win::isWin);
  EXPECT_TRUE(Bird::isDead);
  EXPECT_FALSE(level->shown());
  EXPECT_TRUE(cam_anim->enabled());
  EXPECT_EQ(h.audio.plays(), 1);
  EXPECT_EQ(h.audio.last_clip(), "win");
  EXPECT_EQ(h.device.vibrations(), 1);

  // Lowered so that the second contact has to set it once more.
  Win::isWin = false;
  feet->on_contact(*finish);
  EXPECT_TRUE(Win::isWin);
  EXPECT_EQ(h.device.vibrations(), 2);
  EXPECT_EQ(h.audio.plays(), 2);
}

TEST_F(BottomBird, FinishDoesNotVibrateWhenVibrationIsOff) {
  // True means vibration is off; the win itself goes ahead all the same.
  Bird::vibrate = true;
  feet->on_contact(*finish);
  EXPECT_EQ(h.device.vibrations(), 0);
  EXPECT_TRUE(Win::isWin);
}

// Spikes only raise the request and leave the removal to whoever reads it. Unlike the finish, they
// do not hide the level or set the win.
TEST_F(BottomBird, SpikesRequestTheBirdsRemovalWhateverItsState) {
  Bird::isDead = true;
  feet->on_contact(*spikes);
  EXPECT_TRUE(s_buttomBird::isUnder_delete);
  EXPECT_FALSE(Win::isWin);
  EXPECT_TRUE(level->shown());
}

}  // namespace
}  // namespace nestward

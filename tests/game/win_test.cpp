/*
 * Raises the shared isWin flag by hand and checks the timed presentation that s_winManager plays
 * in answer. The fixture gives the manager an empty effect template and three hidden objects,
 * whose order in win_Stuff decides when each is revealed. The tests step the scene and read the
 * flag, the spawn count, the visibility of the objects and the scheduler's pending work.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/frame_motion.hpp"
#include "game/reward/s_winManager.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Win = flags::s_winManager_shared;

struct WinSequence : ::testing::Test {
  test_support::GameHarness h;
  s_winManager* win = nullptr;
  std::array<eng::GameObject*, 3> stuff{};
  eng::FrameMotion* stars_anim = nullptr;

  void SetUp() override {
    h.load([&](eng::Scene& s) {
      auto& host = s.create("win manager");
      host.set_position(eng::Vec3{12.5f, 3.0f, 0.0f});
      win = &host.add<s_winManager>();
      win->win_effect = eng::Template{"win effect", [](eng::GameObject&) {}};
      const char* names[] = {"stars", "best score", "buttons"};
      for (int i = 0; i < 3; ++i) {
        stuff[i] = &s.create(names[i]);
        // Everything starts hidden and the stars' animation starts disabled, so the first frame
        // that finds one on is the frame the manager turned it on.
        stuff[i]->set_shown(false);
        win->win_Stuff.push_back(stuff[i]);
      }
      stars_anim = &stuff[0]->add<eng::FrameMotion>(eng::FrameMotion::Step{}, false);
    });
  }
};

TEST_F(WinSequence, ConsumesTheFlagAndSpawnsTheEffectWhereItStands) {
  h.step(3);
  EXPECT_EQ(h.scene().spawn_count("win effect"), 0);
  win->object().set_position(eng::Vec3{40.0f, -1.5f, 0.0f});  // the effect follows the object
  Win::isWin = true;
  h.step();
  EXPECT_FALSE(Win::isWin);
  EXPECT_EQ(h.scene().spawn_count("win effect"), 1);
  const eng::GameObject* effect = h.scene().find("win effect");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->position().x, 40.0f);
  EXPECT_FLOAT_EQ(effect->position().y, -1.5f);
  EXPECT_FLOAT_EQ(effect->rotation(), 0.0f);
  h.step(600);
  EXPECT_EQ(h.scene().spawn_count("win effect"), 1) << "once per win";
}

TEST_F(WinSequence, ShowsStarsAnimationBestScoreAndButtonsAtFourFiveSevenEight) {
  Win::isWin = true;
  h.step();  // consumed in this frame: time 0
  std::array<int, 4> first_frame{-1, -1, -1, -1};
  for (int frame = 1; frame <= 600; ++frame) {
    h.step();
    // Same order as the expected frames below: stars, their animation, best score, buttons. Only
    // the first sighting is kept, so at 60 frames a second they must read 240, 300, 420 and 480.
    const bool now[] = {stuff[0]->shown(), stars_anim->enabled(), stuff[1]->shown(),
                        stuff[2]->shown()};
    for (int i = 0; i < 4; ++i)
      if (now[i] && first_frame[i] < 0) first_frame[i] = frame;
  }
  EXPECT_EQ(first_frame, (std::array<int, 4>{4 * 60, 5 * 60, 7 * 60, 8 * 60}));
}

// A hidden object leaves the flag raised instead of losing it, so the win is still played on the
// first step after the object is shown again.
TEST_F(WinSequence, WaitsWhileItsObjectIsHidden) {
  win->object().set_shown(false);
  Win::isWin = true;
  h.step(30);
  EXPECT_TRUE(Win::isWin);
  EXPECT_EQ(h.scene().spawn_count("win effect"), 0);
  win->object().set_shown(true);
  h.step();
  EXPECT_FALSE(Win::isWin);
  EXPECT_EQ(h.scene().spawn_count("win effect"), 1);
}

TEST_F(WinSequence, SecondWinWhileAChainRunsStartsASecondChain) {
  Win::isWin = true;
  h.step();
  h.step(60);
  Win::isWin = true;
  h.step();
  EXPECT_EQ(h.scene().spawn_count("win effect"), 2);
  // One pending entry for each running chain, the first being 61 frames old and still short of its
  // stars at 240.
  EXPECT_EQ(h.scene().scheduler().pending(), 2u);
  // The second chain's last stage falls 480 frames after its win, so this is just enough to empty
  // the scheduler of both.
  h.step(8 * 60);
  EXPECT_EQ(h.scene().scheduler().pending(), 0u);
  EXPECT_TRUE(stuff[2]->shown());
}

}  // namespace
}  // namespace nestward

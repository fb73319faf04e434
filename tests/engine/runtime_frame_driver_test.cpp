// The runtime's frame: whatever rate a driver calls it at, the logic runs 60 frames a second.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/runtime/frame_clock.hpp"
#include "engine/runtime/frame_driver.hpp"
#include "engine_harness.hpp"

namespace {

// Feeds `seconds` of timestamps at `hz` (from a start that is not zero) and counts the frames.
int64_t frames_over(eng::FrameClock& clock, double hz, double seconds, double start = 1000.0) {
  int64_t frames = 0;
  const auto calls = static_cast<int64_t>(hz * seconds);
  for (int64_t i = 0; i <= calls; ++i)
    frames += clock.frames_due(start + static_cast<double>(i) / hz);
  return frames;
}

TEST(FrameClock, AnyDisplayRateGivesSixtyLogicFramesASecond) {
  for (double hz : {30.0, 60.0, 75.0, 90.0, 120.0, 144.0, 240.0}) {
    eng::FrameClock clock;
    EXPECT_EQ(frames_over(clock, hz, 10.0), 600) << hz << " Hz";
  }
  // At the logic rate itself every call gets exactly one frame: summed intervals would drift.
  eng::FrameClock clock;
  clock.frames_due(0.1);
  for (int i = 1; i <= 600; ++i) ASSERT_EQ(clock.frames_due(0.1 + i / 60.0), 1) << "call " << i;
}

TEST(FrameClock, AStallSkipsAheadAndAPauseOwesNothing) {
  eng::FrameClock clock;
  clock.frames_due(5.0);
  EXPECT_EQ(clock.frames_due(7.0), eng::FrameClock::kMostFramesAtOnce);  // two seconds stalled
  EXPECT_EQ(clock.frames_due(7.0 + 1 / 60.0), 1);                        // then steady again
  EXPECT_EQ(clock.frames_due(6.0), 0);                                   // a clock stepping back

  clock.restart();
  EXPECT_EQ(clock.frames_due(100.0), 0);
  EXPECT_EQ(clock.frames_due(100.2), 12);
}

TEST(FrameDriver, StepsTheDueLogicFramesThenDrawsOncePerCall) {
  test_support::EngineHarness h;
  h.load([](eng::Scene& s) { s.create("thing"); });
  eng::FrameDriver driver(h.engine);
  int fed = 0;
  int draws = 0;
  driver.before_logic_frame = [&] { ++fed; };
  driver.draw = [&](const eng::Scene&) { ++draws; };
  for (int i = 0; i <= 144; ++i) driver.step(i / 144.0);
  EXPECT_EQ(h.engine.frame(), 60);
  EXPECT_EQ(fed, 60);
  EXPECT_EQ(draws, 61);  // the first picture, then one after each call that ran a logic frame
  EXPECT_NEAR(driver.seconds_to_next(1.0 + 0.25 / 60), 0.75 / 60, 1e-9);

  driver.frame_limit = 70;
  driver.step(2.0);  // 60 frames owed, capped, and the limit stops them at 70
  EXPECT_EQ(h.engine.frame(), 70);
  EXPECT_TRUE(driver.finished());
}

TEST(FrameDriver, APauseDrawsItsPictureOnceAndItsHeldStepsCountTowardTheLimit) {
  test_support::EngineHarness h;
  h.load([](eng::Scene& s) { s.create("thing"); });
  eng::FrameDriver driver(h.engine);
  int draws = 0;
  driver.draw = [&](const eng::Scene&) { ++draws; };
  driver.frame_limit = 40;
  driver.step(0.0);
  for (int i = 1; i <= 10; ++i) driver.step(i / 60.0);
  ASSERT_EQ(h.engine.frame(), 10);
  const int before = draws;

  h.engine.request_pause();
  for (int i = 11; i <= 30; ++i) driver.step(i / 60.0);
  EXPECT_EQ(h.engine.frame(), 10);
  EXPECT_EQ(draws, before + 1) << "the held picture (with its overlay) is drawn once";
  h.engine.pointer().tap_away();  // the resuming tap
  for (int i = 31; i <= 60 && !driver.finished(); ++i) driver.step(i / 60.0);
  // A headless run that pauses still ends: 20 held steps and 1 for the tap count toward 40.
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(h.engine.frame(), 19);
}

}  // namespace

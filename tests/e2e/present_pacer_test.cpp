// Holding drawn frames so they are shown an even step apart, whatever each took to draw, but
// never so long that a tap's answer waits on the slowest frames.
#include "app/present_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using nestward::app::PresentPacer;

constexpr double kMs = 0.001;

// When a frame drawn `ready` seconds after its step was due is shown.
double shown_at(PresentPacer& pacer, double ready) {
  return ready + pacer.hold(ready);
}

TEST(PresentPacer, FramesOfUnevenDrawTimesAreShownAtOneSteadyTime) {
  PresentPacer pacer;
  // Draw times swinging between 3 and 4 ms, as a level's frames do.
  for (int i = 0; i < 64; ++i) pacer.hold((i % 2 == 0 ? 3 : 4) * kMs);
  const double quick = shown_at(pacer, 3 * kMs);
  const double slow = shown_at(pacer, 4 * kMs);
  // Within one step of letting go: the median of two kinds of frames flips between them.
  EXPECT_NEAR(quick, slow, PresentPacer::kSinkPerFrame + 1e-9)
      << "both are shown at nearly the same time after their step";
  EXPECT_GE(slow, 4 * kMs);
  EXPECT_LT(slow, 5 * kMs) << "held no longer than the slow frames need";
}

TEST(PresentPacer, ASpellOfSlowFramesHoldsTheNextFramesAndLetsGoWithinASecond) {
  PresentPacer pacer;
  for (int i = 0; i < 64; ++i) pacer.hold(3 * kMs);
  EXPECT_EQ(pacer.hold(4 * kMs), 0.0) << "the first slow frame is shown as soon as it is ready";
  // The slow frames that follow it in the spell are not late: quick ones are held to their time.
  const double after_quick = shown_at(pacer, 3 * kMs);
  EXPECT_GE(after_quick, 4 * kMs);
  for (int i = 0; i < 30; ++i) pacer.hold(3 * kMs);
  EXPECT_GT(pacer.hold(4 * kMs), 0.0) << "half a second on, a slow frame is still held, not late";
  EXPECT_NEAR(shown_at(pacer, 3 * kMs), after_quick, 0.01 * kMs);
  // Once the spell has left the recent frames, they are shown early again within a second or
  // two, in steps no interval notices.
  double last = shown_at(pacer, 3 * kMs);
  int frames_back = 0;
  while (last > 3.5 * kMs && frames_back < 600) {
    const double now = shown_at(pacer, 3 * kMs);
    ASSERT_LE(last - now, PresentPacer::kSinkPerFrame + 1e-12);
    last = now;
    ++frames_back;
  }
  EXPECT_LE(frames_back, 90) << "back to what the quick frames need within 1.5 s";
  for (int i = 0; i < 600; ++i) EXPECT_NEAR(shown_at(pacer, 3 * kMs), last, 1e-9);
}

TEST(PresentPacer, HoldsNoFrameFarPastTheTypicalOneForTheSlowestFrames) {
  PresentPacer pacer;
  // A busy machine: every fifth frame 6 ms slower than the rest.
  for (int i = 0; i < 300; ++i) pacer.hold((i % 5 == 0 ? 9 : 3) * kMs);
  for (int i = 0; i < 4; ++i)
    EXPECT_LE(shown_at(pacer, 3 * kMs), 3 * kMs + PresentPacer::kMostAboveTypical + 1e-9);
  EXPECT_EQ(pacer.hold(9 * kMs), 0.0) << "the slow one is shown when it is ready";
}

TEST(PresentPacer, NeverHoldsPastItsLimitNorAFrameThatIsLate) {
  PresentPacer pacer;
  for (int i = 0; i < 64; ++i) pacer.hold(11.9 * kMs);
  EXPECT_EQ(pacer.hold(30 * kMs), 0.0);
  EXPECT_NEAR(shown_at(pacer, 2 * kMs), PresentPacer::kMostHeldSeconds, 1e-9);
  PresentPacer stalled;
  for (int i = 0; i < 64; ++i) stalled.hold(4 * kMs);
  stalled.hold(40 * kMs);
  EXPECT_LT(shown_at(stalled, 4 * kMs), 5 * kMs) << "a stall past any hold lifts no later frame";
  PresentPacer first;
  EXPECT_LT(first.hold(5 * kMs), 1 * kMs) << "the very first frame is shown at once";
}

}  // namespace

// Holding drawn frames so they are shown an even step apart, whatever each took to draw.
#include "app/present_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using nestward::app::PresentPacer;

constexpr double kMs = 0.001;

TEST(PresentPacer, FramesOfUnevenDrawTimesAreShownAtOneSteadyTime) {
  PresentPacer pacer;
  // Draw times swinging between 3 and 9 ms, as a level's frames do.
  for (int i = 0; i < 64; ++i) pacer.hold((i % 2 == 0 ? 3 : 9) * kMs);
  const double quick = 3 * kMs + pacer.hold(3 * kMs);
  const double slow = 9 * kMs + pacer.hold(9 * kMs);
  EXPECT_NEAR(quick, slow, 1e-9) << "both are shown at the same time after their step";
  EXPECT_GE(slow, 9 * kMs);
  EXPECT_LT(slow, 10 * kMs) << "held no longer than the slow frames need";
}

TEST(PresentPacer, ALoneStallHoldsNoFrameAfterIt) {
  PresentPacer pacer;
  for (int i = 0; i < 64; ++i) pacer.hold(4 * kMs);
  EXPECT_EQ(pacer.hold(11 * kMs), 0.0) << "the late frame itself is shown at once";
  EXPECT_LT(pacer.hold(4 * kMs), 1 * kMs) << "and the next ones keep their time";
}

TEST(PresentPacer, NeverHoldsPastItsLimitNorAFrameThatIsLate) {
  PresentPacer pacer;
  for (int i = 0; i < 64; ++i) pacer.hold(30 * kMs);
  EXPECT_EQ(pacer.hold(30 * kMs), 0.0);
  EXPECT_NEAR(2 * kMs + pacer.hold(2 * kMs), PresentPacer::kMostHeldSeconds, 1e-9);
  PresentPacer first;
  EXPECT_LT(first.hold(5 * kMs), 1 * kMs) << "the very first frame is shown at once";
}

}  // namespace

// The windowed run's frame timings: percentiles from the binned counts and the late shares.
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

namespace {

using nestward::app::FrameStats;

TEST(FrameStats, PercentilesAndOverBudgetSharesOfAKnownSpread) {
  FrameStats stats;
  for (int ms = 1; ms <= 100; ++ms) {
    stats.add(FrameStats::Part::Draw, ms);
    stats.add(FrameStats::Part::Interval, ms);
  }
  const auto draw = stats.summary(FrameStats::Part::Draw);
  EXPECT_EQ(draw.count, 100);
  // Percentiles come from binned counts, so they get a 0.6% relative tolerance: 0.3 ms here, still
  // tight enough to reject the neighbouring samples 49 and 51.
  EXPECT_NEAR(draw.p50_ms, 50.0, 50.0 * 0.006);
  EXPECT_NEAR(draw.p99_ms, 99.0, 99.0 * 0.006);
  EXPECT_EQ(draw.max_ms, 100.0);
  EXPECT_DOUBLE_EQ(draw.over_budget, 0.84) << "17..100 ms are over a 16.7 ms frame";
  // The same samples give one fewer late frame: 17 ms exceeds 16.7 but not 17.5, leaving 18..100,
  // or 83 of 100.
  EXPECT_DOUBLE_EQ(stats.summary(FrameStats::Part::Interval).over_budget, 0.83)
      << "an interval is late only past 17.5 ms";
  // Present was never fed, so its summary must stay zero whatever the other parts hold.
  EXPECT_EQ(stats.summary(FrameStats::Part::Present).count, 0);
  EXPECT_EQ(stats.summary(FrameStats::Part::Present).p99_ms, 0.0);
}

TEST(FrameStats, APercentileNeverExceedsTheLargestSample) {
  FrameStats stats;
  stats.add(FrameStats::Part::Step, 0.25);
  const auto step = stats.summary(FrameStats::Part::Step);
  EXPECT_LE(step.p50_ms, 0.25);
  EXPECT_NEAR(step.p50_ms, 0.25, 0.25 * 0.006);
}

}  // namespace

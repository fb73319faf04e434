// A bird that meets a wall either gets past it or dies: never hangs on its lip. Each wall of each
// layout is met on every column height the height limit allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "cli_runner.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward::level_tools;

const Resources& resources() {
  static const Resources loaded = load_resources(test_support::source_path("assets"));
  return loaded;
}

class WallPassage : public ::testing::TestWithParam<int> {};

TEST_P(WallPassage, EveryColumnPassesOrDiesWithinTwoSeconds) {
  const int level = GetParam();
  const auto trials = wall_trials(*resources(), level);
  ASSERT_FALSE(trials.empty());
  std::ostringstream table;
  for (const auto& t : trials) {
    table << "wall at x " << t.wall.x - t.wall.w / 2 << ", " << t.eggs
          << " eggs: " << outcome_name(t.outcome) << " (bird at " << t.x << ", " << t.y << ")\n";
  }
  SCOPED_TRACE(table.str());
  int64_t tallest = 0;
  std::map<float, bool> cleared;  // by the wall's face
  for (const auto& t : trials) {
    tallest = std::max(tallest, t.eggs);
    cleared[t.wall.x - t.wall.w / 2] |= t.outcome == WallOutcome::Passed;
    EXPECT_TRUE(t.outcome == WallOutcome::Passed || t.outcome == WallOutcome::Died)
        << "wall at x " << t.wall.x - t.wall.w / 2 << ", " << t.eggs
        << " eggs: " << outcome_name(t.outcome) << " at " << t.x << ", " << t.y;
  }
  // The columns go up to the height limit, and at least one of them clears each wall.
  EXPECT_GE(tallest, 5);
  for (const auto& [face, passed] : cleared) EXPECT_TRUE(passed) << "no column clears x " << face;
}

INSTANTIATE_TEST_SUITE_P(Levels, WallPassage, ::testing::Range(0, 8),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace

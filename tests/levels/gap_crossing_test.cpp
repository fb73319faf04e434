// What a gap in the floor does to a bird at level 5's speed: a narrow one is hopped on bare feet,
// a wide one swallows a bird that lays nothing, and a bird that keeps laying over it is carried
// across. The levels rely on all three (a 4 m gap that a fall cannot cross is one that matters).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_runner.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using namespace nestward::level_tools;

constexpr int kLevel = 5;
constexpr int kStartColumn = 2;
constexpr int kGapColumn = 60;  // x 26.75
constexpr int kWidth = 120;

float column_x(int column) {
  return (column - kStartColumn) * 0.5f - 2.25f;
}

// Flat floor with one gap, the start, the finish far off and the level's letters out of reach.
LevelMap flat_map_with_gap(const LevelMap& level, int gap_cells) {
  constexpr int kRows = 16;
  constexpr int kFloorRows = 2;
  std::vector<std::string> lines;
  for (int r = kRows - 1; r >= 0; --r) {
    std::string line(kWidth, r < kFloorRows ? '#' : '.');
    if (r < kFloorRows)
      for (int c = kGapColumn; c < kGapColumn + gap_cells; ++c) line[c] = '.';
    lines.push_back(std::move(line));
  }
  return flat_trial_map(level, std::move(lines), kFloorRows, "gap-trial");
}

struct Crossing {
  const char* what;
  int gap_cells;
  bool keeps_laying;  // taps every 8 frames from 3 m before the gap to 1 m past it
  bool crosses;
};

class GapCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(GapCrossing, TheBirdIsAcrossOrInTheGap) {
  const Crossing& c = GetParam();
  const Resources base = load_resources(test_support::source_path("assets"));
  const Resources trial = with_level(
      *base, kLevel, flat_map_with_gap(base->levels[static_cast<size_t>(kLevel)], c.gap_cells));
  const float left = column_x(kGapColumn);
  const float right = column_x(kGapColumn + c.gap_cells);
  int64_t last_tap = -100;
  const RunResult run = play_chosen(
      trial, kLevel,
      [&](int64_t frame, float x) {
        const bool tap = frame == 0 || (c.keeps_laying && x > left - 3.0f && x < right + 1.0f &&
                                        frame - last_tap >= 8);
        if (tap) last_tap = frame;
        return tap;
      },
      60 * 20, 120, 60 * 2);
  const float floor = floor_top(trial->levels[static_cast<size_t>(kLevel)]);
  // In the gap the bird runs on below the floor, so where it ends says which way it went.
  if (c.crosses) {
    EXPECT_GT(run.furthest_x, right + 5.0f) << c.what;
    EXPECT_GT(run.y, floor) << c.what << ": the bird is in the gap";
    EXPECT_NE(run.end, RunEnd::Died) << c.what;
  } else {
    EXPECT_LT(run.y, floor - 1.0f) << c.what << ": the bird is not in the gap";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GapCrossing,
    ::testing::Values(Crossing{"a bare bird hops 2 cells", 2, false, true},
                      Crossing{"a bare bird falls into 8 cells", 8, false, false},
                      Crossing{"a bird laying over 8 cells is carried across", 8, true, true},
                      Crossing{"a bird laying over 11 cells is carried across", 11, true, true}),
    [](const auto& info) {
      return std::string(info.param.keeps_laying ? "laying_" : "bare_") +
             std::to_string(info.param.gap_cells) + "_cells";
    });

}  // namespace

// The fairness tool's models of a finger and its reading of a map: what a slip does to a
// solution, which frames a blind rhythm taps on, and which obstacle a lost run is put down to.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cli_runner.hpp"
#include "tools/fairness/obstacles.hpp"
#include "tools/fairness/tap_models.hpp"

namespace {

using namespace nestward::fairness;
using nestward::level_tools::RunEnd;
using nestward::level_tools::RunResult;

const std::vector<int64_t> kSolution = {0, 100, 112, 124, 300, 312, 600};

std::vector<int64_t> play(const HumanModel& model, uint64_t seed) {
  std::mt19937_64 rng(seed);
  return played_by(model, kSolution, rng);
}

TEST(HumanModel, KeepsTheStartingTapAndOneReleaseAFrameInOrder) {
  for (const HumanModel& model : human_models(true)) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
      const auto taps = play(model, seed);
      ASSERT_FALSE(taps.empty());
      EXPECT_EQ(taps.front(), 0) << model.name;
      EXPECT_TRUE(std::adjacent_find(taps.begin(), taps.end(), std::greater_equal<>()) ==
                  taps.end())
          << model.name << " seed " << seed;
    }
  }
  EXPECT_EQ(play(HumanModel{"exact"}, 7), kSolution);
  EXPECT_EQ(play(casual_model(), 7), play(casual_model(), 7)) << "seeded";
}

TEST(HumanModel, MissesAndDoublesAtTheirRates) {
  const HumanModel every_one_missed{"missed", 0.0, 0.0, 1.0};
  EXPECT_EQ(play(every_one_missed, 1), std::vector<int64_t>{0});
  const HumanModel every_one_doubled{"doubled", 0.0, 0.0, 0.0, 1.0};
  EXPECT_EQ(play(every_one_doubled, 1),
            (std::vector<int64_t>{0, 100, 108, 112, 120, 124, 132, 300, 308, 312, 320, 600, 608}));
  // 5 % of 6 taps over many runs: about 0.3 a run.
  const HumanModel five{"5 % missed", 0.0, 0.0, 0.05};
  size_t lost = 0;
  for (uint64_t seed = 0; seed < 2000; ++seed) lost += kSolution.size() - play(five, seed).size();
  EXPECT_NEAR(static_cast<double>(lost) / 2000.0, 0.3, 0.05);
}

TEST(HumanModel, ABurstSharesItsError) {
  // All of the variance shared: the taps of a burst move together, bursts apart do not.
  const HumanModel hand{"one hand", 6.0, 1.0};
  bool bursts_differ = false;
  for (uint64_t seed = 0; seed < 50; ++seed) {
    const auto taps = play(hand, seed);
    ASSERT_EQ(taps.size(), kSolution.size());
    EXPECT_EQ(taps[2] - taps[1], 12);
    EXPECT_EQ(taps[3] - taps[2], 12);
    EXPECT_EQ(taps[5] - taps[4], 12);
    bursts_differ |= taps[4] - taps[1] != 200;
  }
  EXPECT_TRUE(bursts_differ);
}

TEST(BlindRhythm, TapsOnItsBeatOnly) {
  const BlindScript metronome{30, 7};
  const BlindScript bursts{40, 5, 3, 12};
  std::vector<int64_t> beats, burst_taps;
  for (int64_t f = 0; f < 100; ++f) {
    if (metronome.taps_at(f)) beats.push_back(f);
    if (bursts.taps_at(f)) burst_taps.push_back(f);
  }
  EXPECT_EQ(beats, (std::vector<int64_t>{7, 37, 67, 97}));
  EXPECT_EQ(burst_taps, (std::vector<int64_t>{5, 17, 29, 45, 57, 69, 85, 97}));

  const auto families = blind_families();
  ASSERT_EQ(families.size(), 28u);  // two kinds, to the end and stopping 8..20 m before the gate
  EXPECT_EQ(families[0].scripts.size(), 1815u);  // every N from 6 to 60 at each of its N phases
  EXPECT_EQ(families[1].scripts.size(), 520u);   // 5 burst sizes, 13 periods, 8 phases
  EXPECT_EQ(families.back().scripts.front().stop_before, 20.0f);
}

// Start on the left; a capped wall, a ceiling, a block, spikes, a gap and the gate.
const char* const kMap =
    "..........WWWW..........................\n"
    "........==..............................\n"
    "........WW..........====................\n"
    "..S.....WW..........====....^^......FF..\n"
    "###############################...######\n";

TEST(Obstacles, ReadsEveryKindFromTheMapAndPutsALossDownToTheNearestOne) {
  const auto map = nestward::parse_level_map(kMap, "test");
  const auto obstacles = obstacles_of(map);
  std::vector<std::string> names;
  for (const auto& o : obstacles) names.push_back(o.name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"wall at x 0.8", "ceiling at x 1.8", "block at x 6.8",
                                      "spikes at x 10.8", "gap at x 12.2", "gate at x 14.8"}));

  auto lost = [&](RunEnd end, float x, float y) {
    RunResult run;
    run.end = end;
    run.x = x;
    run.y = y;
    const Obstacle* at = ended_at(obstacles, map, run);
    return at ? at->name() : std::string("nothing");
  };
  EXPECT_EQ(lost(RunEnd::Died, 0.2f, -2.4f), "wall at x 0.8");
  EXPECT_EQ(lost(RunEnd::Died, 2.5f, -0.4f), "ceiling at x 1.8");
  EXPECT_EQ(lost(RunEnd::Died, 6.2f, -2.4f), "block at x 6.8");
  EXPECT_EQ(lost(RunEnd::Died, 11.0f, -2.0f), "spikes at x 10.8");
  EXPECT_EQ(lost(RunEnd::Died, 12.6f, -6.0f), "gap at x 12.2");
  EXPECT_EQ(lost(RunEnd::Halted, 14.0f, -1.0f), "gate at x 14.8");
  EXPECT_EQ(lost(RunEnd::Died, 30.0f, -2.4f), "nothing");
}

TEST(FairnessTool, HelpPrintsTheUsageAndExitsTwo) {
  const auto help =
      test_support::run_shell(test_support::shell_quote(NESTWARD_FAIRNESS) + " --help");
  EXPECT_EQ(help.exit_code, 2);
  EXPECT_NE(help.output.find("usage: nestward_level_fairness ASSET_DIR"), std::string::npos);
  const auto missing = test_support::run_shell(test_support::shell_quote(NESTWARD_FAIRNESS) +
                                               " /nonexistent --levels 0 --measure timing");
  EXPECT_EQ(missing.exit_code, 1) << missing.output;
  EXPECT_NE(missing.output.find("nestward_level_fairness: "), std::string::npos);
}

}  // namespace

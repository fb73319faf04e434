// Faults a player met in a run, played through the real binary on a save seeded the way the
// level scripts expect: one death per death, the holds that keep the bird still, and a damaged
// saved level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::lists;
using test_support::run_script;
using test_support::script_frames;
using test_support::seed_in_play;
using test_support::source_lines;
using test_support::TempDir;

TEST(RunFaults, AWallDeathRunsTheDeathSequenceOnce) {
  TempDir dir;
  seed_in_play(dir.path, 0);
  const auto run = run_script(dir.path, source_lines("assets/levels/level0.lose-wall.script"), 900);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["player"]["shown"], false);
  EXPECT_EQ(r["counts"]["vibrations"], 1);
  EXPECT_TRUE(lists(r["controls"], "Restart_level#2")) << r["controls"];
}

TEST(RunFaults, AHaltAtTheFinishBringsTheRestartPage) {
  const auto lines = source_lines("assets/levels/level0.lose-finish.script");
  TempDir dir;
  seed_in_play(dir.path, 0);
  const auto run = run_script(dir.path, lines, script_frames(lines) + 600);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["flags"]["s_birdMovement.isDead"], true);
  EXPECT_EQ(r["player"]["shown"], true) << "halted, not killed";
  EXPECT_TRUE(lists(r["controls"], "Restart_level#2")) << r["controls"];
  EXPECT_FALSE(lists(r["controls"], "Restart_level")) << "the HUD stays up over a halted run";
}

// Dialogs up at the start of a scene hold the bird; closing one lets it go only when the scene
// opened in play and nothing else still holds it.
TEST(RunFaults, TheRatingPromptHoldsTheBirdUntilItIsAnswered) {
  TempDir dir;
  seed_in_play(dir.path, 3, {{"rated", 1}});
  auto run = run_script(dir.path, {"30 tap"}, 200);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const double start_x = run.report["player"]["x"];
  EXPECT_EQ(run.report["player"]["shown"], true);
  EXPECT_EQ(run.report["flags"]["s_birdMovement.isStarted"], false) << "the tap started the run";
  EXPECT_TRUE(lists(run.report["controls"], "later"));

  // Answered, the run goes on as the scene opened: in play.
  TempDir answered;
  seed_in_play(answered.path, 3, {{"rated", 1}});
  run = run_script(answered.path, {"30 press later", "60 tap"}, 200);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.report["flags"]["s_birdMovement.isStarted"], true);
  EXPECT_GT(run.report["player"]["x"], start_x + 3.0);
}

TEST(RunFaults, ClosingTheGiftNoticeOverTheMenuLeavesTheBirdHeld) {
  TempDir dir;
  seed_in_play(dir.path, 1, {{"isRestart", 0}}, {{"show_gift", "show"}});
  const auto run = run_script(dir.path, {"300 press exit_giftpage#3", "400 tap", "420 tap"}, 700);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["flags"]["s_birdMovement.isDead"], true);
  EXPECT_EQ(r["flags"]["s_birdMovement.isStarted"], false);
  EXPECT_EQ(r["player"]["shown"], true) << "the bird ran unseen behind the menu and died";
  EXPECT_FALSE(r["prefs"].contains("highscore"));
  EXPECT_TRUE(lists(r["controls"], "clickedTostart"));
  EXPECT_EQ(r["prefs"]["show_gift"], "dontshow");
}

TEST(RunFaults, TheGiftNoticeClosesWithThePageWhenThePageClosesItself) {
  TempDir dir;
  seed_in_play(dir.path, 1, {}, {{"gift", ""}, {"show_gift", "show"}});
  // The page lies over the notice; a finger on the present opens it, and eight seconds after
  // the unlock the page closes by itself.
  const auto run = run_script(dir.path, {"60 down unlockThegift_clickdown"}, 950);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["prefs"]["SANTA"], 1);
  EXPECT_FALSE(lists(r["controls"], "exit_giftpage#3")) << "the notice was left up";
  EXPECT_FALSE(lists(r["covered_controls"], "exit_giftpage#3"));
  EXPECT_TRUE(lists(r["controls"], "Restart_level"));
  EXPECT_EQ(r["flags"]["s_birdMovement.isDead"], false) << "the scene opened in play";
}

TEST(RunFaults, ADamagedSavedLevelStartsAgainAtLevelZero) {
  TempDir dir;
  seed_in_play(dir.path, 12);
  // Level 0's solution wins again, and its next-level control moves the save on.
  auto lines = source_lines("assets/levels/level0.solution");
  const int frames = script_frames(lines);
  lines.push_back(std::to_string(frames) + " press nextLevel");
  const auto run = run_script(dir.path, lines, frames + 30);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("saved level 12"));
  EXPECT_EQ(run.report["prefs"]["level"], 1);
}

}  // namespace

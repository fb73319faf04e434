// The ghost through the real binary: a level's kept win races beside the player and leaves the
// player's game exactly as it would be without it; the pause card's switch is kept in runs.db.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli_runner.hpp"
#include "game/replays/run_record.hpp"

namespace {

using namespace test_support;
namespace replays = nestward::replays;

uint64_t our_level_set() {
  return replays::level_set_digest(source_path("assets"));
}

std::vector<std::string> level_script(int level, const std::string& suffix) {
  return source_lines("assets/levels/level" + std::to_string(level) + suffix);
}

// A save in play at `level` whose runs.db holds the level's win, kept by playing its solution.
void seed_with_kept_win(const TempDir& dir, int level) {
  seed_in_play(dir.path, level);
  const auto won = run_script(dir.path, level_script(level, ".solution"), 6000);
  ASSERT_EQ(won.exit_code, 0) << won.output;
  std::filesystem::remove(dir.path / "save.db");
  std::filesystem::remove(dir.path / "save.db-wal");
  std::filesystem::remove(dir.path / "save.db-shm");
  seed_in_play(dir.path, level);
}

void set_ghost_switch(const TempDir& dir, bool shown) {
  std::ostringstream warnings;
  replays::RunsDb::open(dir.path, our_level_set(), warnings)->set_ghost_shown(shown);
}

nlohmann::json without_ghost(nlohmann::json report) {
  report.erase("ghost");
  return report;
}

}  // namespace

// Every level, raced by its own win while the player loses at a wall: the same report, save keys,
// flags, counts and all, as the same script with the ghost switched off, but for the ghost.
TEST(Ghost, ARaceLeavesThePlayersReportAsItIsWithoutTheGhost) {
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto script = level_script(level, ".lose-wall.script");
    const int frames = script_frames(script) + 60;
    TempDir with, without;
    seed_with_kept_win(with, level);
    seed_with_kept_win(without, level);
    set_ghost_switch(without, false);

    const auto raced = run_script(with.path, script, frames);
    const auto alone = run_script(without.path, script, frames);
    ASSERT_EQ(raced.exit_code, 0) << raced.output;
    ASSERT_EQ(alone.exit_code, 0) << alone.output;
    EXPECT_EQ(without_ghost(raced.report), without_ghost(alone.report));
    EXPECT_EQ(alone.report["ghost"]["state"], "off");
    const auto& ghost = raced.report["ghost"];
    ASSERT_EQ(ghost["state"], "shown") << ghost.dump();
    EXPECT_EQ(ghost["level"], level);
    // The player died at the wall; the ghost, the level's winner, got past it.
    EXPECT_FALSE(raced.report["player"]["shown"]);
    EXPECT_GT(ghost["x"].get<float>(), raced.report["player"]["x"].get<float>() + 1.0f);
  }
}

// The same taps as the ghost's run, a second later: the two birds set off together and run as one
// (a bird that stood a second longer has settled a hair lower on the floor).
TEST(Ghost, StartsWithThePlayersFirstTapAndRunsWithTheSameRun) {
  TempDir dir;
  seed_with_kept_win(dir, 3);
  auto script = level_script(3, ".solution");
  // The player sets off a second later than the kept run did.
  for (auto& line : script) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    line = std::to_string(std::stoi(line.substr(0, space)) + 60) + line.substr(space);
  }
  for (const int frames : {30, 400, 900}) {
    const auto run = run_script(dir.path, script, frames + 60);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto& ghost = run.report["ghost"];
    ASSERT_EQ(ghost["state"], "shown") << frames;
    EXPECT_NEAR(ghost["x"].get<float>(), run.report["player"]["x"].get<float>(), 0.01f) << frames;
    EXPECT_NEAR(ghost["y"].get<float>(), run.report["player"]["y"].get<float>(), 0.01f) << frames;
  }
}

// Turned off on the pause card, the ghost goes at once and stays off in the next runs until it
// is turned on there again.
TEST(Ghost, ThePauseCardsSwitchIsKeptInRunsDb) {
  TempDir dir;
  seed_with_kept_win(dir, 1);
  const auto flip =
      std::vector<std::string>{"0 tap", "120 back", "120 press ghost_onoff", "120 tap"};
  const auto off = run_script(dir.path, flip, 240);
  ASSERT_EQ(off.exit_code, 0) << off.output;
  EXPECT_EQ(off.report["ghost"]["state"], "off");
  EXPECT_GT(off.report["frames"].get<int>(), 200) << "the pause ended";

  std::ostringstream warnings;
  EXPECT_FALSE(replays::RunsDb::open(dir.path, our_level_set(), warnings)->ghost_shown());
  seed_in_play(dir.path, 1);
  const auto next = run_script(dir.path, {"0 tap"}, 60);
  EXPECT_EQ(next.report["ghost"]["state"], "off");

  seed_in_play(dir.path, 1);
  const auto on = run_script(dir.path, flip, 240);
  EXPECT_EQ(on.report["ghost"]["state"], "shown");
}

// Outside a pause no finger reaches the card's switch: a script that presses it is refused.
TEST(Ghost, TheSwitchIsOnlyOnThePauseCard) {
  TempDir dir;
  seed_in_play(dir.path, 0);
  const auto run = run_script(dir.path, {"0 tap", "30 press ghost_onoff"}, 60);
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.output.find("ghost_onoff"), std::string::npos) << run.output;
}

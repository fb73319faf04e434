/*
 * Offers runs to a RunsDb and checks which ones it keeps, in memory and in a runs.db file inside a
 * temporary folder. For each level the database holds one best win and one farthest death, and
 * offer returns whether the run was kept. Tests that reopen a folder close the first database by
 * leaving its scope. Problems with the file do not stop play: they are written to the warnings
 * stream, and open still returns a working database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli_runner.hpp"
#include "file_bytes.hpp"
#include "game/replays/run_record.hpp"

namespace nestward::replays {
namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

constexpr uint64_t kLevelSet = 77;

// Builds a run that this database accepts unless a test changes its maps or version. Taps fall at
// frames 10, 20 and so on, and the run ends 5 frames after the last: 9 taps give 90 and 95.
RunRecord run_of(int32_t level, RunEnd end, int32_t coins, size_t taps, float distance = 50) {
  RunRecord run;
  run.level_set = kLevelSet;
  run.start.level = level;
  for (size_t i = 0; i < taps; ++i) run.taps.push_back(static_cast<uint32_t>(10 * (i + 1)));
  run.outcome = RunOutcome{end, distance, coins, static_cast<uint32_t>(10 * taps + 5)};
  return run;
}

TEST(RunsDb, KeepsTheBestWinAndTheFarthestDeathOfEachLevel) {
  auto db = RunsDb::open_in_memory(kLevelSet);
  // The order matters, since each offer is judged against what the earlier ones left. Wins compare
  // coins first and taps only on a tie, so 130 coins with 20 taps beat 100 with 8. Deaths compare
  // distance alone and do not compete with wins.
  const struct {
    RunRecord run;
    bool kept;
  } offers[] = {
      {run_of(2, RunEnd::Won, 100, 9), true},
      {run_of(2, RunEnd::Won, 90, 3), false},   // fewer coins
      {run_of(2, RunEnd::Won, 100, 9), false},  // a tie stays with the first
      {run_of(2, RunEnd::Won, 100, 8), true},   // same coins, fewer taps
      {run_of(2, RunEnd::Won, 130, 20), true},  // more coins
      {run_of(2, RunEnd::Died, 0, 4, 30), true},
      {run_of(2, RunEnd::Halted, 0, 4, 80), true},  // a halt counts as a death
      {run_of(2, RunEnd::Died, 0, 4, 60), false},
      {run_of(3, RunEnd::Won, 10, 2), true},  // levels apart
  };
  for (const auto& offer : offers) EXPECT_EQ(db->offer(offer.run), offer.kept);
  EXPECT_EQ(db->best_win(2), run_of(2, RunEnd::Won, 130, 20));
  // The halted run comes back as it was offered, with its own end and not as Died.
  EXPECT_EQ(db->farthest_death(2), run_of(2, RunEnd::Halted, 0, 4, 80));
  EXPECT_EQ(db->best_win(3), run_of(3, RunEnd::Won, 10, 2));
  // Nothing was offered for this level, so the result is empty.
  EXPECT_FALSE(db->best_win(4));
}

TEST(RunsDb, RunsOfOtherMapsAreRefusedAndKeptOnesOfOldMapsGiveWay) {
  TempDir dir;
  std::ostringstream warnings;
  {
    auto old_maps = RunsDb::open(dir.path, kLevelSet + 1, warnings);
    RunRecord old = run_of(1, RunEnd::Won, 500, 3);
    // A run must carry the level set its database was opened with, or the offer is refused.
    old.level_set = kLevelSet + 1;
    ASSERT_TRUE(old_maps->offer(old));
  }
  auto db = RunsDb::open(dir.path, kLevelSet, warnings);
  EXPECT_FALSE(db->best_win(1));  // played on other maps: not ours to replay
  RunRecord foreign = run_of(1, RunEnd::Won, 900, 3);
  foreign.level_set = kLevelSet + 1;
  // With 900 coins it would win on merit, so only its maps can be the reason.
  EXPECT_FALSE(db->offer(foreign));
  RunRecord other_version = run_of(1, RunEnd::Won, 900, 3);
  other_version.simulation_version += 1;
  EXPECT_FALSE(db->offer(other_version));
  // The 500 coins stored for the old maps do not count as a record to beat.
  EXPECT_TRUE(db->offer(run_of(1, RunEnd::Won, 5, 3)));  // beats nothing, yet is kept
  // A change of maps is a normal event and not damage to the file, so it gives no warning.
  EXPECT_EQ(warnings.str(), "");
}

TEST(RunsDb, KeepsRunsAndTheGhostSwitchAcrossSessions) {
  TempDir dir;
  std::ostringstream warnings;
  {
    auto db = RunsDb::open(dir.path, kLevelSet, warnings);
    // A new file starts with the ghost shown, so storing false is what proves the switch is saved.
    EXPECT_TRUE(db->ghost_shown());
    db->set_ghost_shown(false);
    db->offer(run_of(6, RunEnd::Won, 42, 7));
  }
  auto db = RunsDb::open(dir.path, kLevelSet, warnings);
  EXPECT_FALSE(db->ghost_shown());
  EXPECT_EQ(db->best_win(6), run_of(6, RunEnd::Won, 42, 7));
  EXPECT_EQ(db->path(), dir.path / "runs.db");
}

TEST(RunsDb, ADamagedOrForeignFileIsMovedAsideAndTheSaveIsNotTouched) {
  // The last case has an accepted-looking version number but the wrong columns, so the number
  // alone must not be enough.
  const struct {
    const char* name;
    std::string sql;  // run by sqlite3 on runs.db; empty: write junk bytes instead
  } cases[] = {
      {"junk", ""},
      {"newer schema", "PRAGMA user_version = 9; CREATE TABLE runs(x);"},
      {"other layout", "PRAGMA user_version = 1; CREATE TABLE runs(x); CREATE TABLE settings(y);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    test_support::seed_save(dir.path, {{"level", 3}, {"coins", 1200}});
    // Taken before the database opens, to compare the save byte for byte afterwards.
    const std::string save_before = read_text(dir.path / "save.db");
    if (c.sql.empty()) {
      // An SQLite file begins with a fixed header text, which these bytes lack.
      write_text(dir.path / "runs.db", std::string(4096, 'x'));
    } else {
      // Needs the sqlite3 command line tool. The SQL is quoted because the shell would split it at
      // spaces and semicolons.
      ASSERT_EQ(test_support::run_shell("sqlite3 " +
                                        test_support::shell_quote((dir.path / "runs.db").string()) +
                                        " " + test_support::shell_quote(c.sql))
                    .exit_code,
                0);
    }
    std::ostringstream warnings;
    auto db = RunsDb::open(dir.path, kLevelSet, warnings);
    EXPECT_NE(warnings.str().find("is not a valid runs file"), std::string::npos) << warnings.str();
    EXPECT_NE(warnings.str().find("runs.db.corrupt-"), std::string::npos);
    // A fresh file has taken the old one's place under the same name, and it accepts runs at once.
    EXPECT_TRUE(db->offer(run_of(0, RunEnd::Won, 1, 1)));
    EXPECT_EQ(db->path(), dir.path / "runs.db");
    EXPECT_EQ(read_text(dir.path / "save.db"), save_before);
  }
}

TEST(RunsDb, AFolderThatCannotHoldTheFileKeepsRunsInMemory) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "runs.db");  // a folder where the file goes
  std::ostringstream warnings;
  auto db = RunsDb::open(dir.path, kLevelSet, warnings);
  EXPECT_NE(warnings.str().find("kept in memory only"), std::string::npos) << warnings.str();
  EXPECT_TRUE(db->offer(run_of(0, RunEnd::Died, 0, 1)));
  // An empty path tells that the runs will not outlast the session.
  EXPECT_TRUE(db->path().empty());
}

}  // namespace
}  // namespace nestward::replays

// Saves the game did not make the way it makes them: another program's database, a save that
// cannot be opened, and values no JSON can carry. None may be lost or changed by a refusal, and
// every refusal names the file and the reason.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "file_text.hpp"
#include "game_copy.hpp"
#include "unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using reliability::play;
using reliability::read_text;
using reliability::write_text;
using test_support::TempDir;

// Runs SQL on a file as another program would.
void sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Every file in a folder with its bytes, to show that nothing in it changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = read_text(entry.path());
  }
  return files;
}

constexpr const char* kPrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value ANY NOT NULL) STRICT;";

TEST(OddSaves, ADatabaseOfAnotherProgramIsRefusedAndLeftUntouched) {
  const struct {
    const char* what;
    std::string sql;
    std::string tables;
  } cases[] = {
      {"tables of its own", "CREATE TABLE notes(text); INSERT INTO notes VALUES ('mine');",
       "notes"},
      {"our table beside theirs",
       std::string(kPrefs) + "INSERT INTO prefs VALUES ('coins','int',5);"
                             "CREATE TABLE photos(id); CREATE TABLE albums(id);",
       "albums, photos"},
      {"its own log, not yet folded in",
       "PRAGMA journal_mode = WAL; CREATE TABLE notes(text); INSERT INTO notes VALUES ('1');",
       "notes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    sql(dir.path / "save.db", c.sql);
    const auto before = snapshot(dir.path);
    const auto run = play(dir.path);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(
        run.output.find((dir.path / "save.db").string() +
                        " is a database of another program (it holds the tables " + c.tables + ")"),
        std::string::npos)
        << run.output;
    auto after = snapshot(dir.path);
    after.erase("save.db.lock");  // ours, held while we looked
    EXPECT_TRUE(after == before) << "a file of the other program changed";
  }
}

TEST(OddSaves, AValidDatabaseWithNoTablesIsAFreshSave) {
  TempDir dir;
  sql(dir.path / "save.db", "PRAGMA user_version = 7;");
  const auto run = play(dir.path, {"--report", (dir.path / "r.json").string()});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(nlohmann::json::parse(read_text(dir.path / "r.json"))["prefs"]["isRestart"], 0);
}

// What stands where the save should be; each must stop the game with the file and the system's
// reason, and leave what is there alone.
struct OpenFailure {
  const char* what;
  std::function<void(const fs::path& dir)> make;
  std::string file;  // in the save folder
  std::string reason;
  bool as_nobody = false;
};

TEST(OddSaves, ASaveThatCannotBeOpenedIsNamedWithTheSystemsReason) {
  const reliability::GameCopy game;
  const OpenFailure cases[] = {
      {"a folder in place of the file",
       [](const fs::path& d) { fs::create_directory(d / "save.db"); }, "save.db", "it is a folder"},
      {"a folder in place of the log",
       [](const fs::path& d) {
         sql(d / "save.db", std::string("PRAGMA journal_mode = WAL;") + kPrefs);
         fs::create_directory(d / "save.db-wal");
       },
       "save.db-wal", "it is a folder"},
      {"a link into a folder that does not exist",
       [](const fs::path& d) { fs::create_symlink(d / "gone" / "save.db", d / "save.db"); },
       "save.db", "No such file or directory (it is a symbolic link to "},
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink("other.db", d / "save.db");
         fs::create_symlink("save.db", d / "other.db");
       },
       "save.db", "Too many levels of symbolic links"},
      // SQLite opens the side files only as plain files and would blame save.db.
      {"a link in place of the log",
       [](const fs::path& d) {
         sql(d / "save.db", std::string("PRAGMA journal_mode = WAL;") + kPrefs);
         fs::create_symlink(d / "elsewhere.wal", d / "save.db-wal");
       },
       "save.db-wal", "Too many levels of symbolic links (it is a symbolic link to "},
      {"a link in place of the journal, into a missing folder",
       [](const fs::path& d) {
         sql(d / "save.db", kPrefs);
         fs::create_symlink(d / "gone" / "j", d / "save.db-journal");
       },
       "save.db-journal", "Too many levels of symbolic links (it is a symbolic link to "},
      {"a file nobody may read",
       [](const fs::path& d) {
         sql(d / "save.db", kPrefs);
         fs::permissions(d / "save.db", fs::perms::none);
       },
       "save.db", "Permission denied", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::permissions(dir.path,
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
    c.make(dir.path);
    const auto before = snapshot(dir.path);
    if (c.as_nobody) test_support::give_to_nobody(dir.path);
    const auto run =
        play(dir.path, {},
             c.as_nobody ? test_support::unprivileged(game.binary()) : std::vector<std::string>{});
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find((dir.path / c.file).string() + ": " + c.reason), std::string::npos)
        << run.output;
    auto after = snapshot(dir.path);
    after.erase("save.db.lock");
    EXPECT_TRUE(after == before) << "a file in the save folder changed";
  }
}

TEST(OddSaves, NoInodesLeftIsNamedWithTheSystemsReason) {
  TempDir dir;
  const fs::path disk = dir.path / "disk";
  fs::create_directory(disk);
  // Room for the folder and the lock file, none for the save.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=2") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  const auto run = play(disk);
  ::umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find((disk / "save.db").string() + ": No space left on device"),
            std::string::npos)
      << run.output;
}

// A disk that fills while the game plays: the commit that no longer fits names the log it was
// appending to, with the system's words and SQLite's.
TEST(OddSaves, ADiskThatFillsMidRunNamesTheLogWithBothReasons) {
  TempDir dir;
  const fs::path disk = dir.path / "disk";
  const fs::path save = disk / "save";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  test_support::seed_in_play(save, 0);
  // Room for the log to start, none for a level's worth of commits.
  write_text(disk / "room", std::string(12 * 1024, 'r'));
  test_support::run_shell(
      "dd if=/dev/zero of=" + test_support::shell_quote((disk / "fill").string()) +
      " bs=1k 2>/dev/null");
  fs::remove(disk / "room");
  const auto run = test_support::run_nestward(
      {"--headless", "--scene", "GamePlay", "--frames", "2030", "--save-dir", save.string(),
       "--script", test_support::source_path("assets/levels/level0.solution").string()});
  ::umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("write-ahead log " + (save / "save.db-wal").string() +
                            ": No space left on device (database or disk is full)"),
            std::string::npos)
      << run.output;
}

// The game plays a save holding bytes that are not UTF-8 or an infinite best distance; the
// report must too, saying which keys it had to change.
TEST(OddSaves, TheReportCarriesTextThatIsNotUtf8AndInfiniteNumbers) {
  TempDir dir;
  sql(dir.path / "save.db",
      std::string(kPrefs) +
          "INSERT INTO prefs VALUES ('ZOMBIE', 'string', CAST(x'5a4fff4d' AS TEXT));"
          "INSERT INTO prefs VALUES (CAST(x'6b6579c328' AS TEXT), 'int', 3);"
          "INSERT INTO prefs VALUES ('highscore', 'float', 9e999);"
          "INSERT INTO prefs VALUES ('lowscore', 'float', -9e999);");
  const fs::path report_file = dir.path / "r.json";
  const auto run = play(dir.path, {"--report", report_file.string()});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto prefs = nlohmann::json::parse(read_text(report_file))["prefs"];
  EXPECT_EQ(prefs["ZOMBIE"], "ZO\xEF\xBF\xBDM");
  EXPECT_EQ(prefs["key\xEF\xBF\xBD("], 3);
  EXPECT_EQ(prefs["highscore"], "inf");
  EXPECT_EQ(prefs["lowscore"], "-inf");
  for (const char* warning :
       {"the saved key \"ZOMBIE\" holds text that is not valid UTF-8",
        "a saved key is not valid UTF-8; the report shows it as \"key\xEF\xBF\xBD(\"",
        "the saved key \"highscore\" holds inf", "the saved key \"lowscore\" holds -inf"}) {
    EXPECT_NE(run.output.find(std::string("nestward: warning: ") + warning), std::string::npos)
        << warning << "\n"
        << run.output;
  }
}

}  // namespace

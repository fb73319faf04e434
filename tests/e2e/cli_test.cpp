// The command line as tools and players meet it: options, the report, the save file on disk,
// scripts and recordings, screenshots, and what the game does with a bad or busy save.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.hpp"
#include "file_bytes.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_json;
using test_support::read_text;
using test_support::run_nestward;
using test_support::TempDir;
using test_support::write_text;
using ::testing::Contains;
using ::testing::HasSubstr;

// The prefs table exactly as people and tools are promised to find it.
constexpr const char* kDesignSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value ANY NOT NULL) STRICT";

// SQLite keeps a CREATE statement's text as it was written, so line breaks and indentation would
// spoil a plain comparison. Each run of whitespace becomes one space, but "prefs (" still differs
// from "prefs(".
std::string squeeze_spaces(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The save folder is passed on each call, so a test's run works on the folder it names. Extra
// options go last, after the common ones.
std::vector<std::string> headless(const fs::path& save_dir, int frames,
                                  std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--save-dir",
                                   save_dir.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<fs::path> corrupt_copies(const fs::path& dir) {
  std::vector<fs::path> found;
  // Looks at the folder's direct entries, in no defined order, and throws if the folder does not
  // exist.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("save.db.corrupt-"))
      found.push_back(entry.path());
  }
  return found;
}

// Read-only SQLite access to a save the game has closed.
class SaveFile {
 public:
  explicit SaveFile(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so m_db takes it before the check;
    // the throw below then still closes it. A missing file is an error here, since a read-only
    // open creates nothing.
    m_db.reset(raw);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  }
  // Every row of a query, its columns as text.
  std::vector<std::vector<std::string>> rows(const std::string& sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(m_db.get()));
    }
    // Owns the statement from here on, so an exception while the rows are built still finalizes
    // it. sqlite3_close refuses to close a connection that has unfinalized statements.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, sqlite3_finalize);
    std::vector<std::vector<std::string>> out;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) {
        // A NULL column gives a null pointer and is stored as "", so callers can't tell it from an
        // empty string.
        const auto* text = sqlite3_column_text(stmt.get(), i);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      out.push_back(std::move(row));
    }
    return out;
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_db{nullptr, sqlite3_close};
};

TEST(CommandLine, HeadlessRunWritesTheFullReportAndTheSaveInItsDocumentedForm) {
  TempDir dir;
  const auto report_file = dir.path / "r.json";
  // Sixty frames end while the splash is still up; the hand-over to the menu is tested further
  // down with 300.
  const auto run = run_nestward(headless(dir.path, 60, {"--report", report_file.string()}));
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const auto report = read_json(report_file);
  EXPECT_EQ(report["frames"], 60);
  EXPECT_EQ(report["scene"], "splash");  // the game always opens on the splash
  const std::vector<std::string> flag_names = {"s_birdMovement.isDead",
                                               "s_birdMovement.isStarted",
                                               "s_birdMovement.vibrate",
                                               "s_birdMovement.isHited",
                                               "s_birdMovement.isFinish_Started",
                                               "s_buttomBird.isUnder_delete",
                                               "s_buttomBird.needReward",
                                               "s_buttomBird.coins_Earned",
                                               "s_winManager.isWin",
                                               "s_chritsmes_Gift.unlockSanta",
                                               "s_shopManager.stopBonce"};
  ASSERT_TRUE(report["flags"].is_object());
  // The equal size together with the lookups below proves the two sets of names are the same: an
  // extra flag fails here, a renamed one fails there.
  EXPECT_EQ(report["flags"].size(), flag_names.size());
  for (const auto& name : flag_names) EXPECT_TRUE(report["flags"].contains(name)) << name;
  EXPECT_TRUE(report["prefs"].is_object());
  for (const char* field : {"x", "y", "shown"})
    EXPECT_TRUE(report["player"].contains(field)) << field;
  EXPECT_TRUE(report["controls"].is_array());
  for (const char* count : {"eggs_laid", "vibrations", "sounds", "links_opened", "objects"}) {
    EXPECT_TRUE(report["counts"][count].is_number_integer()) << count;
  }

  const fs::path save = dir.path / "save.db";
  ASSERT_TRUE(fs::exists(save));
  SaveFile file(save);
  // Filtering on tables leaves out the automatic index that SQLite makes for the text primary key,
  // so the count of one holds.
  const auto tables = file.rows("SELECT name, sql FROM sqlite_schema WHERE type = 'table'");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0][0], "prefs");
  EXPECT_EQ(squeeze_spaces(tables[0][1]), squeeze_spaces(kDesignSchema));
  // WAL mode is stored in the database file itself, so this separate connection sees what the game
  // chose.
  EXPECT_EQ(file.rows("PRAGMA journal_mode")[0][0], "wal");
  // What the splash wrote reached the file, typed as the game reads it.
  const auto restart = file.rows("SELECT type, value FROM prefs WHERE key = 'isRestart'");
  ASSERT_EQ(restart.size(), 1u);
  // SaveFile returns each column as text, so the integer 0 reads as "0"; the type column is what
  // shows it was saved as an int.
  EXPECT_EQ(restart[0], (std::vector<std::string>{"int", "0"}));
}

TEST(CommandLine, HelpAndVersionSucceed) {
  const auto help = run_nestward({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_THAT(help.output, HasSubstr("usage: nestward"));
  EXPECT_THAT(help.output, HasSubstr("--screenshot FILE"));
  // Every script action, and where a script's control names come from.
  EXPECT_THAT(help.output, HasSubstr("'FRAME back'"));
  // The line break and the spaces are part of the match, so rewrapping this part of the help text
  // breaks the test.
  EXPECT_THAT(help.output, HasSubstr("report's\n                     \"controls\""));

  const auto version = run_nestward({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // Asks for a major and a minor number, and leaves whatever follows them free: "nestward 1.2" and
  // "nestward 1.2.3" both match.
  EXPECT_TRUE(std::regex_search(version.output, std::regex("^nestward [0-9]+\\.[0-9]+")))
      << version.output;
}

struct UsageCase {
  // Becomes the end of the test's name, so it must be unique in the list and hold just letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so a
// failure names its case.
void PrintTo(const UsageCase& c, std::ostream* out) {
  *out << c.name;
}

class BadOptions : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BadOptions, PrintTheUsageAndExitWithTwo) {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--save-dir", dir.path.string()};
  // The case's arguments go last so that "--frames" or "--report" alone ends the command line and
  // has no value after it. Placed earlier, it could take the next option as its value.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = run_nestward(args);
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_THAT(run.output, HasSubstr("usage: nestward"));
  // Refused before any game ran, so no save was made.
  EXPECT_FALSE(fs::exists(dir.path / "save.db"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadOptions,
    ::testing::Values(UsageCase{"unknown_option", {"--fly"}}, UsageCase{"stray_word", {"GamePlay"}},
                      UsageCase{"missing_frames_value", {"--frames"}},
                      UsageCase{"missing_report_value", {"--report"}},
                      UsageCase{"negative_frames", {"--frames", "-5"}},
                      UsageCase{"frames_not_a_number", {"--frames", "ten"}},
                      UsageCase{"frames_with_junk", {"--frames", "60x"}},
                      UsageCase{"window_without_x", {"--window", "1280"}},
                      UsageCase{"window_too_small", {"--window", "10x10"}},
                      UsageCase{"window_not_numbers", {"--window", "widexhigh"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UnknownSceneIsAUsageError) {
  TempDir dir;
  const auto run = run_nestward(headless(dir.path, 10, {"--scene", "Credits"}));
  // A scene name is well-formed as an option and can be refused only by what it says, yet it must
  // give the same exit code 2 as a malformed option. The message has to repeat the rejected name.
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Credits"));
}

TEST(CommandLine, ABadScriptLineStopsTheRunAndNamesTheLine) {
  TempDir dir;
  const auto script = dir.path / "bad.script";
  write_text(script, "# warm up\n0 tap\n12 press clickedTostart\n30 jump\n40 tap\n");
  const auto run = run_nestward(headless(dir.path, 60, {"--script", script.string()}));
  EXPECT_NE(run.exit_code, 0);
  EXPECT_THAT(run.output, HasSubstr("bad.script:4"));
}

// A save that is not a store: garbage, a cut-off copy, an empty file.
struct BadSaveCase {
  const char* name;
  void (*make)(const fs::path& dir);
  // true: the file must be renamed to save.db.corrupt-... with a warning; false: the game must use
  // it without a word.
  bool moved_aside;
};

void garbage_save(const fs::path& dir) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  write_text(dir / "save.db", bytes);
}

void truncated_save(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> many;
  // 300 values of 60 characters are 18,000 bytes before keys and overhead, so the database spreads
  // over several pages and halving it loses real content.
  for (int i = 0; i < 300; ++i) many.emplace_back("key" + std::to_string(i), std::string(60, 'v'));
  test_support::seed_save(dir, {{"coins", 500}}, many);
  const auto file = dir / "save.db";
  // The half that stays still has SQLite's header at its front, so unlike the garbage it begins
  // like a real database. The 500 coins seeded above must not turn up after the run.
  fs::resize_file(file, fs::file_size(file) / 2);
}

void empty_save(const fs::path& dir) {
  // SQLite takes a zero-length file for a new, empty database, so there is nothing damaged to keep
  // aside.
  write_text(dir / "save.db", "");
}

void PrintTo(const BadSaveCase& c, std::ostream* out) {
  *out << c.name << " save";
}

class BadSave : public ::testing::TestWithParam<BadSaveCase> {};

TEST_P(BadSave, TheGameStillStartsAndAnUnreadableFileIsKeptAside) {
  TempDir dir;
  GetParam().make(dir.path);
  // Read before the run, because afterwards save.db is a different file and the old bytes are to
  // be found under another name.
  const std::string before = read_text(dir.path / "save.db");
  const auto report_file = dir.path / "r.json";
  const auto run = run_nestward(headless(dir.path, 30, {"--report", report_file.string()}));
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const auto moved = corrupt_copies(dir.path);
  if (GetParam().moved_aside) {
    // Must stop the test on failure, since the next lines read moved[0].
    ASSERT_EQ(moved.size(), 1u) << run.output;
    EXPECT_EQ(read_text(moved[0]), before);  // kept as it was, for whoever wants to look
    EXPECT_THAT(run.output, HasSubstr("warning"));
    EXPECT_THAT(run.output, HasSubstr(moved[0].filename().string()));
  } else {
    EXPECT_TRUE(moved.empty());
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("warning")));
  }
  // A fresh store took its place: only what the splash wrote.
  const auto prefs = read_json(report_file)["prefs"];
  EXPECT_FALSE(prefs.contains("coins"));
  EXPECT_EQ(prefs["isRestart"], 0);
  // The report gives the prefs as the game saw them; opening the file checks that the disk agrees.
  SaveFile file(dir.path / "save.db");
  EXPECT_EQ(file.rows("SELECT count(*) FROM prefs WHERE key = 'coins'")[0][0], "0");
  EXPECT_EQ(file.rows("SELECT value FROM prefs WHERE key = 'isRestart'")[0][0], "0");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, BadSave,
                         ::testing::Values(BadSaveCase{"garbage", garbage_save, true},
                                           BadSaveCase{"truncated", truncated_save, true},
                                           BadSaveCase{"zero_length", empty_save, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, ASaveFolderThatIsAFileIsAClearError) {
  TempDir dir;
  const auto not_a_folder = dir.path / "plain-file";
  write_text(not_a_folder, "not a folder");
  const auto run = run_nestward(headless(not_a_folder, 10));
  // The options are well-formed, so this is a failed run with exit code 1, not a usage error with
  // 2. The last check makes sure the file in the way was not overwritten.
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr(not_a_folder.string()));
  EXPECT_EQ(read_text(not_a_folder), "not a folder");
}

// A copy of the game running in the background until the test ends it.
class BackgroundGame {
 public:
  explicit BackgroundGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv_text = {NESTWARD_BINARY};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // posix_spawn wants writable char pointers ending in a null. They point into argv_text, so
    // they are taken after its last insert: growing the vector later could move the strings and
    // leave them dangling.
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves the pid unspecified; -1 tells the destructor and running() that there
    // is no process.
    if (posix_spawn(&m_pid, NESTWARD_BINARY, &actions, nullptr, argv.data(), environ) != 0)
      m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundGame() {
    if (m_pid <= 0) return;
    // SIGKILL can't be caught, so the game gets no orderly shutdown. The wait then blocks until it
    // has ended, so a TempDir declared before this object is destroyed after the game is gone.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  // Two owners of one pid would both kill it and wait for it.
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;

  // With WNOHANG, waitpid returns at once: 0 while the child runs, its pid when it has just ended,
  // and -1 once that end has been collected. The last two both read as not running.
  bool running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

 private:
  pid_t m_pid = -1;
};

TEST(CommandLine, ASecondCopyOnTheSameSaveStopsWithAClearMessage) {
  TempDir dir;
  // The frame count is there to outlast the test; the destructor ends the process, not the count.
  BackgroundGame first(headless(dir.path, 100'000'000));
  // save.db is made only after the lock is held, so once both exist the first copy owns the save.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Three ways out: both files exist, the first copy has stopped, or 30 seconds have passed. The
  // two assertions after the loop tell a copy that stopped from one that never made its save.
  while (!(fs::exists(dir.path / "save.db.lock") && fs::exists(dir.path / "save.db")) &&
         first.running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(first.running()) << "the first copy stopped before it could hold the save";
  ASSERT_TRUE(fs::exists(dir.path / "save.db"));

  const auto second = run_nestward(headless(dir.path, 10));
  EXPECT_EQ(second.exit_code, 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("in use"));
  EXPECT_THAT(second.output, HasSubstr((dir.path / "save.db").string()));
  // Being refused is not enough: the second copy must also leave the first one running.
  EXPECT_TRUE(first.running());
}

// A level-0 run in play, with a control press, so the recording has both kinds of event.
void seed_level_zero(const fs::path& dir) {
  // With the gift marked as got, the gift page does not cover the menu, so the script's press on
  // clickedTostart can reach it.
  test_support::seed_save(dir, {{"level", 0}, {"isTeacheing", 1}}, {{"gift", "GOT THE GIFT"}});
}

TEST(CommandLine, ARecordingReplaysToTheSameGame) {
  // Two folders with the same seed, because the first run changes its save and a replay on top of
  // that would start from a different state.
  TempDir played, replayed;
  seed_level_zero(played.path);
  seed_level_zero(replayed.path);
  const auto script = played.path / "in.script";
  write_text(script,
             "320 press clickedTostart\n"
             "340 tap\n586 tap\n601 tap\n615 tap\n741 tap\n755 tap\n769 tap\n783 tap\n"
             "797 tap\n811 tap\n825 tap\n835 tap\n843 tap\n851 tap\n900 tap\n");
  const auto recording = played.path / "rec.script";
  const auto first =
      run_nestward(headless(played.path, 1000,
                            {"--script", script.string(), "--record", recording.string(),
                             "--report", (played.path / "r.json").string()}));
  ASSERT_EQ(first.exit_code, 0) << first.output;
  ASSERT_TRUE(fs::exists(recording));

  const auto second = run_nestward(
      headless(replayed.path, 1000,
               {"--script", recording.string(), "--report", (replayed.path / "r.json").string()}));
  ASSERT_EQ(second.exit_code, 0) << second.output;

  const auto a = read_json(played.path / "r.json");
  const auto b = read_json(replayed.path / "r.json");
  // Two runs in which nothing happened would also compare equal, so the eggs prove there was a
  // game to reproduce.
  ASSERT_GT(a["counts"]["eggs_laid"], 5) << "the scripted run should have played";
  // The player and the prefs are compared on their own first so that a failure points at the part
  // that differs; the last line then covers the whole report.
  EXPECT_EQ(a["player"], b["player"]);
  EXPECT_EQ(a["prefs"], b["prefs"]);
  EXPECT_EQ(a, b);
}

// A benchmark can ask a headless report for the time of the first frame; by default the report
// holds no time, so that the same inputs give the same report.
TEST(CommandLine, AHeadlessReportHoldsTheFirstFramesTimeOnlyWhenAskedFor) {
  TempDir dir;
  const auto report = dir.path / "r.json";
  // Set in front of the command, the variable holds for that one process, so the second run below
  // goes without it. Each argument is quoted because a shell splits this line.
  std::string command = "NESTWARD_REPORT_TIMES=1 " + test_support::shell_quote(NESTWARD_BINARY);
  for (const auto& arg : headless(dir.path / "save", 1, {"--report", report.string()}))
    command += " " + test_support::shell_quote(arg);
  const auto run = test_support::run_shell(command);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // The bound is in milliseconds: a time given in seconds, around 1.7e9, or one counted from the
  // start of the process would fall far below it.
  EXPECT_GT(read_json(report)["headless"]["first_frame_unix_ms"].get<double>(), 1.7e12);
  // Writes to the same report path, so the check that follows also relies on the old report being
  // replaced.
  ASSERT_EQ(run_nestward(headless(dir.path / "save", 1, {"--report", report.string()})).exit_code,
            0);
  EXPECT_FALSE(read_json(report).contains("headless"));
}

TEST(CommandLine, HeadlessScreenshotIsA1280By720Png) {
  TempDir dir;
  const auto shot = dir.path / "shot.png";
  const auto run = run_nestward(headless(dir.path, 5, {"--screenshot", shot.string()}));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string png = read_text(shot);
  // A PNG opens with 8 signature bytes, a 4-byte length and the 4-byte name IHDR, then the width
  // at 16 and the height at 20. Reading both takes 24 bytes.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Big-endian, most significant byte first: the height's bytes 00 00 02 D0 give 2 * 256 + 208 =
    // 720. The cast matters where char is signed, as D0 would otherwise widen to a negative number
    // and set the upper bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
}

TEST(CommandLine, TheSplashHandsOverToTheMenuWhateverTheLastRunLeft) {
  struct Start {
    const char* what;
    std::vector<std::pair<std::string, int>> seed;
    bool gift_got;
  };
  const std::vector<Start> starts = {
      {"a fresh save", {}, false},
      {"a save left in play", {{"isRestart", 1}, {"+50coin", 1}}, true},
  };
  for (const auto& start : starts) {
    // Adds the start's description to any failure in this pass, since both starts share the same
    // assertions.
    SCOPED_TRACE(start.what);
    TempDir dir;
    test_support::seed_save(
        dir.path, start.seed,
        start.gift_got ? std::vector<std::pair<std::string, std::string>>{{"gift", "GOT THE GIFT"}}
                       : std::vector<std::pair<std::string, std::string>>{});
    const auto report_file = dir.path / "r.json";
    const auto run = run_nestward(headless(dir.path, 300, {"--report", report_file.string()}));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto report = read_json(report_file);
    EXPECT_EQ(report["scene"], "GamePlay");
    EXPECT_EQ(report["prefs"]["isRestart"], 0);
    EXPECT_EQ(report["prefs"]["+50coin"], 0);
    // A new player finds the menu under the gift page.
    const auto& menu = start.gift_got ? report["controls"] : report["covered_controls"];
    // The same two controls are expected either way; the gift decides whether the report lists
    // them as usable or as covered.
    EXPECT_THAT(menu, Contains("clickedTostart"));
    EXPECT_THAT(menu, Contains("openShop"));
    if (!start.gift_got) {
      EXPECT_THAT(report["controls"], Contains("askLeaveGift"));
    }
  }
}

}  // namespace

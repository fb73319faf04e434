// Input the game cannot use (a missing or unusable save folder, a broken level map, a script that
// cannot be played) must stop it with a clear message and the documented exit code, and must
// leave an existing save exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "cli_runner.hpp"
#include "file_text.hpp"
#include "game/state/keys.hpp"
#include "game_copy.hpp"
#include "save_state.hpp"
#include "unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = nestward::keys;
using reliability::ChildProcess;
using reliability::GameCopy;
using reliability::read_text;
using reliability::saved_state;
using reliability::write_text;
using test_support::TempDir;

constexpr int kExitFailure = 1;

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome run(const fs::path& binary, std::vector<std::string> args) {
  ChildProcess game(binary, args, ChildProcess::Output::Capture);
  const int status = game.wait();
  return {reliability::exit_code_of(status), game.output()};
}

// The game copy started as nobody (see unprivileged.hpp).
Outcome run_unprivileged(const GameCopy& game, const std::vector<std::string>& args) {
  auto words = test_support::unprivileged(game.binary());
  words.insert(words.end(), args.begin(), args.end());
  return run(words.front(), {words.begin() + 1, words.end()});
}

// A player's save with progress worth keeping; isRestart = 1 also shows that the quit steps
// (which write 0) never ran.
class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    test_support::seed_save(save, {{keys::level, 3}, {keys::isRestart, 1}, {keys::coins, 777}},
                            {{keys::gift, keys::gift_got}, {keys::ZOMBIE, "ZOM"}});
    before = saved_state(save);
  }

  void expect_refused(const Outcome& outcome, const std::vector<std::string>& says) {
    EXPECT_EQ(outcome.code, kExitFailure) << outcome.output;
    EXPECT_EQ(outcome.output.rfind("nestward: ", 0), 0u) << outcome.output;
    for (const auto& words : says)
      EXPECT_NE(outcome.output.find(words), std::string::npos)
          << "expected \"" << words << "\" in: " << outcome.output;
    EXPECT_EQ(saved_state(save), before);
  }

  std::vector<std::string> args(std::vector<std::string> extra) const {
    std::vector<std::string> all = {"--headless", "--frames", "30", "--save-dir", save.string()};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }

  TempDir tmp;
  fs::path save = tmp.path / "save";
  std::string before;
};

TEST_F(BadInput, ScriptsThatCannotBePlayedAreRefusedBeforeAnyFrame) {
  write_text(tmp.path / "order.txt", "# taps\n10 tap\n20 press clickedTostart\n15 tap\n");
  const struct {
    const char* name;
    std::vector<std::string> says;
  } cases[] = {
      {"missing.txt", {"missing.txt", "cannot read the script"}},
      {"order.txt", {"order.txt:4:", "frame 15 comes after frame 20", "frame order"}},
      {"", {"cannot read the script", "Is a directory"}},  // the folder itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_refused(run(NESTWARD_BINARY, args({"--script", (tmp.path / c.name).string()})), c.says);
  }
}

// A script has no size to ask for when it comes down a pipe or out of /proc; each way of handing
// one over must play the same events, which the recording shows.
TEST_F(BadInput, ScriptsAreReadAsStreamsFromPipesAndProcFiles) {
  const std::string events = "3 tap\n9 tap\n20 tap\n";
  const fs::path script = tmp.path / "taps.txt";
  const fs::path fifo = tmp.path / "taps.fifo";
  write_text(script, events);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string game = test_support::shell_quote(NESTWARD_BINARY) +
                           " --headless --frames 30 --save-dir " +
                           test_support::shell_quote(save.string()) + " --record /dev/stdout";
  const std::string file = test_support::shell_quote(script.string());
  const struct {
    const char* how;
    std::string command;
  } cases[] = {
      {"a pipe to '-'", "cat " + file + " | " + game + " --script -"},
      {"/dev/stdin", game + " --script /dev/stdin < " + file},
      {"/proc/self/fd/0 from a pipe", "cat " + file + " | " + game + " --script /proc/self/fd/0"},
      {"a named pipe", "(cat " + file + " > " + test_support::shell_quote(fifo.string()) +
                           " &) ; " + game + " --script " +
                           test_support::shell_quote(fifo.string())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const auto outcome = test_support::run_shell(c.command);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "# recorded by nestward; replay with --script\n" + events);
  }
}

// Every option is checked before the save is opened: a refused command line leaves the save, and
// the folder around it, exactly as they were.
TEST_F(BadInput, OptionsAreRefusedBeforeTheSaveIsTouched) {
  const fs::path damaged = tmp.path / "damaged";
  fs::create_directory(damaged);
  write_text(damaged / "save.db", "this is not a database, and must not be moved aside\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {"a forgotten folder", {"--save-dir", "--frames", "9"}, "not the option '--frames'"},
      {"a forgotten file", {"--report", "--headless"}, "not the option '--headless'"},
      {"'-' where a file is written", {"--screenshot", "-"}, "only for --script"},
      {"'-' as a folder", {"--save-dir", "-"}, "only for --script"},
      {"an unknown scene", {"--scene", "Credits"}, "no scene named 'Credits'"},
      {"an unknown scene on a damaged save",
       {"--scene", "Credits", "--save-dir", damaged.string()},
       "no scene named 'Credits'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Run from the test's folder, so a folder the game should not make would show up here.
    std::string command = "cd " + test_support::shell_quote(tmp.path.string()) + " && " +
                          test_support::shell_quote(NESTWARD_BINARY) +
                          " --headless --frames 30 --save-dir " +
                          test_support::shell_quote(save.string());
    for (const auto& a : c.args) command += " " + test_support::shell_quote(a);
    const auto outcome = test_support::run_shell(command);
    EXPECT_EQ(outcome.exit_code, 2) << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path)) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"damaged", "save"}));
    EXPECT_EQ(read_text(damaged / "save.db"),
              "this is not a database, and must not be moved aside\n");
    EXPECT_EQ(saved_state(save), before);
  }
}

TEST_F(BadInput, MissingSaveFolderIsCreatedWithItsParents) {
  const fs::path fresh = tmp.path / "new" / "deeper" / "nestward";
  const auto outcome =
      run(NESTWARD_BINARY, {"--headless", "--frames", "30", "--save-dir", fresh.string()});
  ASSERT_EQ(outcome.code, 0) << outcome.output;
  ASSERT_TRUE(fs::is_regular_file(fresh / "save.db"));
  // Quitting wrote its keys, so the new save took writes.
  EXPECT_NE(saved_state(fresh).find("isRestart=int:0"), std::string::npos) << saved_state(fresh);
}

TEST_F(BadInput, FileWhereTheSaveFolderShouldBeIsLeftAlone) {
  const fs::path file = tmp.path / "notes";
  write_text(file, "not a folder\n");
  for (const fs::path& dir : {file, file / "nestward"}) {
    SCOPED_TRACE(dir.string());
    const auto outcome =
        run(NESTWARD_BINARY, {"--headless", "--frames", "30", "--save-dir", dir.string()});
    EXPECT_EQ(outcome.code, kExitFailure);
    EXPECT_NE(outcome.output.find("cannot create the save folder " + dir.string()),
              std::string::npos)
        << outcome.output;
  }
  EXPECT_EQ(read_text(file), "not a folder\n");
}

TEST_F(BadInput, ReadOnlySaveFolderStopsTheGameAndKeepsTheSave) {
  const GameCopy game;
  fs::permissions(tmp.path, fs::perms::others_exec, fs::perm_options::add);
  test_support::give_to_nobody(save);
  fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto outcome = run_unprivileged(game, args({}));
  fs::permissions(save, fs::perms::owner_write, fs::perm_options::add);
  expect_refused(outcome, {(save / "save.db").string(), "read-only"});
}

// A copy of the game whose maps the cases may break.
class BrokenLevelMap : public BadInput {
 protected:
  static void SetUpTestSuite() {
    game_copy = std::make_unique<GameCopy>();
    original = read_text(level3());
  }
  static void TearDownTestSuite() { game_copy.reset(); }

  static fs::path binary() { return game_copy->binary(); }
  static fs::path level3() { return game_copy->level(3); }

  static inline std::unique_ptr<GameCopy> game_copy;
  static inline std::string original;
};

struct MapRow {
  int line;  // 1-based text line
  std::string text;
};

// The map's rows, after the legend comments.
std::vector<MapRow> map_rows(const std::string& text) {
  std::vector<MapRow> rows;
  std::istringstream in(text);
  std::string current;
  for (int line = 1; std::getline(in, current); ++line) {
    if (!current.empty() && current[0] != ';') rows.push_back({line, current});
  }
  return rows;
}

std::string with_line(const std::string& text, int line, const std::string& replacement) {
  std::istringstream in(text);
  std::string out, current;
  for (int n = 1; std::getline(in, current); ++n) out += (n == line ? replacement : current) + "\n";
  return out;
}

TEST_F(BrokenLevelMap, IsNamedByFileLineAndColumnAndKeepsTheSave) {
  const auto rows = map_rows(original);
  ASSERT_GT(rows.size(), 5u);
  const MapRow& row = rows[4];
  const std::string past_end = std::to_string(rows[0].text.size() + 1);
  const std::string at = "level3.txt:" + std::to_string(row.line) + ":";
  const struct {
    const char* what;
    std::string row;
    std::vector<std::string> says;
  } cases[] = {
      {"unknown character",
       std::string(row.text).replace(7, 1, "@"),
       {at + "8: unknown map character '@'"}},
      {"short row", row.text.substr(0, 12), {at + "13: row ends after 12 columns"}},
      {"long row", row.text + "...", {at + past_end + ": row is longer than the first row"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_text(level3(), with_line(original, row.line, c.row));
    auto says = c.says;
    says.push_back("bad level map: ");
    expect_refused(run(binary(), args({})), says);
  }

  fs::remove(level3());
  expect_refused(run(binary(), args({})), {"level3.txt: cannot read the level"});

  // The same copy with the map put back plays, so the failures above came from the maps.
  write_text(level3(), original);
  EXPECT_EQ(run(binary(), args({})).code, 0);
}

// Each map may be fine on its own while the set lacks what the game needs; that is found when
// the maps load, before the save is opened, and named.
TEST_F(BrokenLevelMap, ASetWithoutAGateOrALetterIsNamedWhenTheMapsLoad) {
  auto without = [](std::string text, char symbol) {
    for (const auto& row : map_rows(text)) {
      const auto at = row.text.find(symbol);
      if (at != std::string::npos)
        return with_line(text, row.line, std::string(row.text).replace(at, 1, "."));
    }
    ADD_FAILURE() << "level3 has no '" << symbol << "'";
    return text;
  };
  const struct {
    char symbol;
    std::vector<std::string> says;
  } cases[] = {
      {'?', {"level3.txt: no tutorial gate '?'"}},
      {'B', {"levels: no level holds the letter 'B'", "level3.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    write_text(level3(), without(original, c.symbol));
    auto says = c.says;
    says.push_back("bad level map: ");
    expect_refused(run(binary(), args({})), says);
  }
  write_text(level3(), original);
}

}  // namespace

// Input the game cannot use (a missing or unusable save folder, a broken level map, a script that
// cannot be played) must stop it with a clear message and the documented exit code, and must
// leave an existing save exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "cli_runner.hpp"
#include "game/state/keys.hpp"
#include "save_state.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = nestward::keys;
using reliability::ChildProcess;
using reliability::saved_state;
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

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_refused(run(NESTWARD_BINARY, args({"--script", (tmp.path / c.name).string()})), c.says);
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
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders anyway";
  fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto outcome = run(NESTWARD_BINARY, args({}));
  fs::permissions(save, fs::perms::owner_write, fs::perm_options::add);
  expect_refused(outcome, {(save / "save.db").string()});
}

// The game finds its assets next to itself, so a copy of the binary with a copy of the assets
// plays whatever maps we hand it.
class BrokenLevelMap : public BadInput {
 protected:
  static void SetUpTestSuite() {
    game_copy = std::make_unique<TempDir>();
    const fs::path built = fs::path(NESTWARD_BINARY).parent_path();
    fs::copy_file(built / "nestward", game_copy->path / "nestward");
    fs::copy(built / "assets", game_copy->path / "assets", fs::copy_options::recursive);
    original = read_text(level3());
  }
  static void TearDownTestSuite() { game_copy.reset(); }

  static fs::path binary() { return game_copy->path / "nestward"; }
  static fs::path level3() { return game_copy->path / "assets" / "levels" / "level3.txt"; }

  static inline std::unique_ptr<TempDir> game_copy;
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

}  // namespace

// What the game writes at exit (--report, --screenshot, --record) must never land on the save,
// must be whole or not there at all, and a failed write must say so and keep an older good copy.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "file_text.hpp"
#include "game/state/keys.hpp"
#include "game_copy.hpp"
#include "save_state.hpp"
#include "unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = nestward::keys;
using reliability::names_in;
using reliability::read_text;
using reliability::write_text;
using test_support::run_shell;
using test_support::shell_quote;
using test_support::TempDir;

// A save with progress, and a folder beside it for outputs that already holds an older report.
class Outputs : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(out);
    // The order matters: the state is read first and the raw bytes last, so anything that reading
    // the state does to the file is already in save_bytes and can't be mistaken later for a change
    // made by the game.
    test_support::seed_save(save, {{keys::level, 4}, {keys::coins, 1234}});
    before = reliability::saved_state(save);
    save_bytes = read_text(save / "save.db");
    write_text(out / "old.json", kOldReport);
  }

  test_support::RunResult play(const std::vector<std::string>& more,
                               const std::vector<std::string>& launcher = {}) const {
    // The member hides the namespace function of the same name, so the call has to be qualified.
    // It always puts --save-dir for the fixture's save ahead of the words in `more`.
    return reliability::play(save, more, launcher);
  }

  // For a run refused before it started.
  void expect_save_untouched() const {
    // Bytes are compared before saved_state reads the save, so the comparison sees the file as the
    // game left it.
    EXPECT_TRUE(read_text(save / "save.db") == save_bytes) << "the save's bytes changed";
    EXPECT_EQ(reliability::saved_state(save), before);
  }
  // For a run that played (and so saved what quitting writes) and then failed at its outputs.
  void expect_progress_kept() const {
    const auto state = reliability::saved_state(save);
    // The closing semicolon is part of the match: without it, a value such as 12340 would pass for
    // 1234.
    EXPECT_NE(state.find("coins=int:1234;"), std::string::npos) << state;
    EXPECT_NE(state.find("level=int:4;"), std::string::npos) << state;
  }

  static constexpr const char* kOldReport = "{\"an\": \"older report\"}\n";
  // Must stay above save and out: members are initialised in declaration order and both paths are
  // built from tmp.path. It is also destroyed after them.
  TempDir tmp;
  fs::path save = tmp.path / "save";
  fs::path out = tmp.path / "out";
  std::string before;
  std::string save_bytes;
};

TEST_F(Outputs, AnOutputNamingTheSaveIsRefusedBeforeAnythingOpens) {
  const std::string s = save.string();
  // A second route to the same folder: comparing the spelling of paths would not show that the two
  // meet, so the last case below needs the link resolved.
  fs::create_directory_symlink(save, tmp.path / "save-link");
  fs::create_symlink(save / "save.db", out / "link-to-save");
  fs::create_symlink(save / "save.db-wal", out / "link-to-log");  // the log is made while playing
  // A hard link has a path of its own and nothing to resolve; only the file's identity, its device
  // and inode, ties it to the save.
  fs::create_hard_link(save / "save.db", out / "hard-link");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string clash;
  } cases[] = {
      {"the save itself", {"--report", s + "/save.db"}, "is the save "},
      {"its log, spelt with a dot", {"--screenshot", s + "/./save.db-wal"}, "write-ahead log"},
      {"its shared memory, through ..", {"--record", s + "/../save/save.db-shm"}, "shared-memory"},
      {"its lock, with doubled slashes", {"--report", s + "//save.db.lock"}, "lock file"},
      {"a link to the save", {"--report", (out / "link-to-save").string()}, "is the save "},
      {"a link to a log not made yet", {"--record", (out / "link-to-log").string()}, "log"},
      {"a hard link to the save", {"--screenshot", (out / "hard-link").string()}, "is the save "},
      {"the save through a linked save folder",
       {"--save-dir", (tmp.path / "save-link").string(), "--report", s + "/save.db"},
       "is the save "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // In the last case the command carries --save-dir twice, since play adds its own before these
    // words.
    const auto run = play(c.args);
    // A refusal up front exits with 2, while an output that fails after playing exits with 1, as
    // the next test expects.
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find(c.clash), std::string::npos) << run.output;
    // The last two words are the option and its path, so size() - 2 picks the option: index 0 of
    // two words, index 2 of four, "--report" in the linked folder case. The message has to name
    // it.
    EXPECT_NE(run.output.find(c.args[c.args.size() - 2]), std::string::npos) << run.output;
    expect_save_untouched();
  }
  // An exact listing: a refused run may leave neither a log nor a shared-memory file behind.
  EXPECT_EQ(names_in(save), (std::vector<std::string>{"save.db", "save.db.lock"}));
}

// Spellings that reach the live save only once it is open, or only through the magic links of
// /proc: each is judged by the file it would write, before the save opens and again at the write.
TEST_F(Outputs, AnOutputReachingTheSaveThroughProcIsRefusedAndTheSaveSurvives) {
  const std::string s = save.string();
  const std::string game = shell_quote(NESTWARD_BINARY) + " --headless --frames 20 --save-dir ";
  std::vector<std::pair<std::string, std::string>> cases = {
      {"the log through the game's own folder",
       "cd " + shell_quote(s) + " && " + game + ". --screenshot /proc/self/cwd/save.db-wal"},
      {"the log through the root link",
       game + shell_quote(s) + " --screenshot /proc/self/root" + shell_quote(s) + "/save.db-wal"},
      {"the save held open by a wrapping shell", "(exec 4<" + shell_quote(s + "/save.db") + "; " +
                                                     game + shell_quote(s) +
                                                     " --report /proc/$$/fd/4)"},
  };
  // The game's own descriptors: the lock, the save and its log are among the first few it opens.
  for (const char* folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
    for (int fd = 3; fd <= 6; ++fd) {
      cases.emplace_back(folder + std::to_string(fd),
                         game + shell_quote(s) + " --report " + folder + std::to_string(fd));
    }
  }
  int refused = 0;
  for (const auto& [what, command] : cases) {
    SCOPED_TRACE(what);
    // Descriptors the test runner passed down are closed, so the game's own come first.
    const auto run = run_shell("(exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; " + command + ")");
    EXPECT_NE(run.exit_code, 0) << run.output;
    if (run.exit_code == 2) {
      ++refused;
      EXPECT_NE(run.output.find("refusing to write over it"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("save.db"), std::string::npos) << run.output;
    }
    // The save opens whole, nothing moved aside, and keeps the progress.
    expect_progress_kept();
    EXPECT_EQ(reliability::saved_state(save).find("moved it"), std::string::npos);
    for (const auto& name : names_in(save)) EXPECT_EQ(name.find("corrupt"), std::string::npos);
  }
  // The save, its log and its lock are each reached by each of the three folders.
  EXPECT_GE(refused, 3 + 3 * 2) << "too few spellings reached a file of the save";
}

TEST_F(Outputs, AnOutputOntoTheScriptOrAnotherOutputIsRefused) {
  const fs::path script = out / "run.script";
  const std::string script_text = "# a comment the recording would drop\n5 tap\n";
  write_text(script, script_text);
  const std::string shared = (out / "shared").string();
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string clash;
  } cases[] = {
      {"the report over the script",
       {"--script", script.string(), "--report", script.string()},
       "is the input script"},
      {"the recording over its own script",
       {"--script", script.string(), "--record", out.string() + "/./run.script"},
       "is the input script"},
      {"the script read from standard input",
       {"--script", "-", "--screenshot", script.string()},
       "is the input script"},
      {"a report and a screenshot on one file",
       {"--report", shared, "--screenshot", shared},
       "name the same file"},
      {"a recording and a report on one older file",
       {"--record", (out / "old.json").string(), "--report", out.string() + "//old.json"},
       "name the same file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto args = c.args;
    const auto run =
        args[1] == "-"
            ? run_shell(shell_quote(NESTWARD_BINARY) + " --headless --frames 20 --save-dir " +
                        shell_quote(save.string()) + " --script - " + args[2] + " " +
                        shell_quote(args[3]) + " < " + shell_quote(script.string()))
            : play(args);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find(c.clash), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(args[2] + " " + args[3]), std::string::npos) << run.output;
    expect_save_untouched();
  }
  EXPECT_EQ(read_text(script), script_text);
  EXPECT_EQ(read_text(out / "old.json"), kOldReport);
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"old.json", "run.script"}));
  // Devices are not files: two outputs may both go to /dev/null.
  EXPECT_EQ(play({"--report", "/dev/null", "--screenshot", "/dev/null"}).exit_code, 0);
}

TEST_F(Outputs, AFailedWriteExitsWithOneNamingTheFileAndKeepsTheOlderCopy) {
  fs::create_directory(out / "a-folder");
  fs::create_symlink("loop-b", out / "loop-a");
  fs::create_symlink("loop-a", out / "loop-b");
  // /dev/full can be opened but fails each write with "no space", so the first three cases fail
  // while writing. The other three fail on the path itself.
  const struct {
    const char* what;
    std::string option;
    fs::path file;
    std::string reason;
  } cases[] = {
      {"report to a full device", "--report", "/dev/full", "No space left on device"},
      {"screenshot to a full device", "--screenshot", "/dev/full", "No space left on device"},
      {"recording to a full device", "--record", "/dev/full", "No space left on device"},
      {"a folder that does not exist", "--report", out / "missing" / "r.json", "No such file"},
      {"a folder in the file's place", "--screenshot", out / "a-folder", "Is a directory"},
      {"a loop of links", "--record", out / "loop-a", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = play({c.option, c.file.string()});
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the "), std::string::npos) << run.output;
    // Only the start of the system's reason is needed, so "No such file" also matches "No such
    // file or directory".
    EXPECT_NE(run.output.find(c.file.string() + ": " + c.reason), std::string::npos) << run.output;
    expect_progress_kept();
  }
  // Nothing half-written was left behind, and the older report was never in the way.
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"a-folder", "loop-a", "loop-b", "old.json"}));
  EXPECT_EQ(read_text(out / "old.json"), kOldReport);
}

TEST_F(Outputs, OneFailedOutputDoesNotStopTheOthers) {
  const auto run = play({"--record", "/dev/full", "--report", (out / "old.json").string()});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("/dev/full"), std::string::npos) << run.output;
  // The older report has no "frames" key, so 20, the count play asks for, can only come from a new
  // report written after the recording failed.
  EXPECT_EQ(nlohmann::json::parse(read_text(out / "old.json"))["frames"], 20);
}

TEST_F(Outputs, AReadOnlyFolderKeepsTheOlderReportWhenRunUnprivileged) {
  const reliability::GameCopy game;
  // Search permission on the parent is enough for another user to reach save and out by name;
  // `add` keeps the bits already set.
  fs::permissions(tmp.path, fs::perms::others_exec, fs::perm_options::add);
  test_support::give_to_nobody(save);
  test_support::give_to_nobody(out);
  // The owner can still list and enter the folder but can't create, rename or remove entries in
  // it. Root would pass over these bits, hence the unprivileged launcher.
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
  const auto run =
      play({"--report", (out / "old.json").string()}, test_support::unprivileged(game.binary()));
  // Write permission returns before the checks, so the mode no longer stops the owner from
  // emptying the folder.
  fs::permissions(out, fs::perms::owner_all);
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find((out / "old.json").string() + ": Permission denied"), std::string::npos)
      << run.output;
  EXPECT_EQ(read_text(out / "old.json"), kOldReport);
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"old.json"}));
}

// A small file system of our own that fills up: the new screenshot cannot fit beside the old
// one, so the old one must survive the attempt whole.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& at, const char* options) : m_at(at) {
    fs::create_directory(at);
    // A failed mount is remembered, not thrown, so that a test without the needed rights can skip
    // itself.
    m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
  }
  ~FullDisk() {
    // MNT_DETACH takes the mount out of the tree even if something still uses it. A FullDisk local
    // to a test body goes before the fixture's tmp, so the folder is unmounted by the time tmp is
    // destroyed.
    if (m_mounted) ::umount2(m_at.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same path a second time.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool mounted() const { return m_mounted; }

 private:
  fs::path m_at;
  bool m_mounted = false;
};

TEST_F(Outputs, ADiskThatFillsUpKeepsTheOlderScreenshot) {
  const fs::path shot = out / "small" / "shot.png";
  // Room for one screenshot but not two. With 4 KiB pages, 12k is three pages; a picture of 6001
  // bytes takes two, so an old and a new one together need four.
  FullDisk disk(out / "small", "size=12k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  ASSERT_EQ(play({"--screenshot", shot.string()}).exit_code, 0);
  const std::string older = read_text(shot);
  ASSERT_GT(older.size(), 6000u) << "the test needs a screenshot bigger than half the disk";

  const auto run = play({"--screenshot", shot.string()});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find(shot.string() + ": No space left on device"), std::string::npos)
      << run.output;
  EXPECT_EQ(read_text(shot), older);
  EXPECT_EQ(names_in(out / "small"), (std::vector<std::string>{"shot.png"}));
}

TEST_F(Outputs, WritesInPlaceWhereReplacingWouldBeWrongAndReplacesWholeFilesOtherwise) {
  // A pipe is written in place.
  const auto piped =
      run_shell(shell_quote(NESTWARD_BINARY) + " --headless --frames 20 --save-dir " +
                shell_quote(save.string()) + " --report /dev/stdout | cat");
  ASSERT_EQ(piped.exit_code, 0) << piped.output;
  EXPECT_EQ(nlohmann::json::parse(piped.output)["frames"], 20);

  // A link to a report stays a link; the file it names gets the new report, with its mode.
  fs::create_symlink("old.json", out / "latest.json");
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
  // that didn't carry the mode over would show.
  fs::permissions(out / "old.json",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(play({"--report", (out / "latest.json").string()}).exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(out / "latest.json"));
  EXPECT_EQ(nlohmann::json::parse(read_text(out / "old.json"))["prefs"]["level"], 4);
  // The mask leaves out nothing but the set-user-ID, set-group-ID and sticky bits.
  EXPECT_EQ(fs::status(out / "old.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"latest.json", "old.json"}));
}

}  // namespace

// Failures the game once reported as success: a closed standard output, a folder's name taken for
// a file's, a link opener that is missing or fails, a display that cannot be reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "file_text.hpp"
#include "save_state.hpp"

namespace {

namespace fs = std::filesystem;
using reliability::names_in;
using reliability::write_text;
using test_support::run_shell;
using test_support::shell_quote;
using test_support::TempDir;

// Both paths are shell-quoted but the result is left open as a command line, so callers can add
// options after it, put env settings before it or wrap it in a subshell.
std::string game_on(const fs::path& save) {
  return shell_quote(NESTWARD_BINARY) + " --headless --frames 20 --save-dir " +
         shell_quote(save.string());
}

// Each case runs through a shell because the closed descriptor and the trailing slash have to
// reach the game exactly as typed. The parentheses around `>&-` keep the closing inside a
// subshell.
TEST(FailuresTold, AnOutputThatCannotBeWrittenIsAnErrorNotASuccess) {
  TempDir tmp;
  const fs::path save = tmp.path / "save";
  const fs::path out = tmp.path / "out";
  fs::create_directory(out);
  write_text(out / "a-file", "kept\n");
  const struct {
    const char* what;
    std::string command;
    // Starts with the end of the path as it was typed, slash included, so one search checks both
    // the file named and the system's reason.
    std::string reason;
  } cases[] = {
      {"standard output closed", "(" + game_on(save) + " --report /dev/stdout >&-)",
       "/dev/stdout: Bad file descriptor"},
      {"standard output closed, by its number", "(" + game_on(save) + " --record /dev/fd/1 >&-)",
       "/dev/fd/1: Bad file descriptor"},
      {"a folder that does not exist, ending in /",
       game_on(save) + " --report " + shell_quote((out / "missing").string() + "/"),
       "missing/: No such file or directory"},
      {"a file, spelt as a folder",
       game_on(save) + " --screenshot " + shell_quote((out / "a-file").string() + "/"),
       "a-file/: Not a directory"},
      {"a folder, spelt as one", game_on(save) + " --report " + shell_quote(out.string() + "/"),
       "out/: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = run_shell(c.command);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  }
  // The exact list also shows that no "missing" folder and no half-made output was left behind.
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"a-file"}));
  EXPECT_EQ(test_support::read_text(out / "a-file"), "kept\n");
}

TEST(FailuresTold, AWindowOnADisplayThatCannotBeReachedIsExitOne) {
  TempDir tmp;
  const fs::path save = tmp.path / "save";
  test_support::seed_save(save, {{"coins", 1234}});
  // A display number no server listens on, and no Wayland to fall back to.
  const std::string nowhere = "env -u WAYLAND_DISPLAY DISPLAY=:64999 ";
  // Spelt out rather than built with game_on, which would add --headless and never try the
  // display.
  const auto windowed = run_shell(nowhere + shell_quote(NESTWARD_BINARY) +
                                  " --frames 20 --save-dir " + shell_quote(save.string()));
  EXPECT_EQ(windowed.exit_code, 1) << windowed.output;
  EXPECT_NE(windowed.output.find("cannot open a window: the display :64999 cannot be reached"),
            std::string::npos)
      << windowed.output;
  EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
  // The closing semicolon pins the whole number; without it a value such as 12340 would match too.
  EXPECT_NE(reliability::saved_state(save).find("coins=int:1234;"), std::string::npos);
  // Headless needs no display at all.
  EXPECT_EQ(run_shell(nowhere + game_on(save)).exit_code, 0);
}

// The menu's LIKE button asks for a link; the opener is whatever `xdg-open` PATH finds.
class LinkOpeners : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(openers);
    test_support::seed_save(save, {{"coins", 5}}, {{"gift", "GOT THE GIFT"}});
    write_text(script, "12 press OpenFacebook\n");
  }
  // A window under Xvfb (links open only in a window), with PATH set for the game alone.
  test_support::RunResult play_with_path(const std::string& path) const {
    // PATH is changed by env inside xvfb-run, so the shell still finds xvfb-run, and xvfb-run its
    // own tools, on the normal PATH. The -a picks a free display number, so runs side by side do
    // not collide.
    return run_shell("xvfb-run -a -s '-screen 0 1280x720x24' env PATH=" + shell_quote(path) +
                     " SDL_RENDER_DRIVER=software " + shell_quote(NESTWARD_BINARY) +
                     " --scene GamePlay --frames 40 --window 640x360 --save-dir " +
                     shell_quote(save.string()) + " --script " + shell_quote(script.string()) +
                     " --report " + shell_quote(report.string()));
  }
  // The game's PATH holds only this folder, so a body must use shell built-ins or full paths, as
  // /bin/sleep does.
  void opener(const std::string& body) const {
    write_text(openers / "xdg-open", "#!/bin/sh\n" + body + "\n");
    // A newly written file has no execute bit, and without one it could not be run as a program.
    fs::permissions(openers / "xdg-open", fs::perms::owner_all);
  }
  // Reads the report the latest run left, so call it after play_with_path.
  int64_t links_opened() const {
    return test_support::read_json(report)["counts"]["links_opened"].get<int64_t>();
  }

  // Must stay first: the paths below are built from tmp.path, and members are initialised in the
  // order they are declared.
  TempDir tmp;
  fs::path save = tmp.path / "save";
  fs::path openers = tmp.path / "bin";
  fs::path script = tmp.path / "like.script";
  fs::path report = tmp.path / "report.json";
};

TEST_F(LinkOpeners, AMissingFailingOrSlowOpenerIsWarnedAboutAndTheRequestStillCounts) {
  if (::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  struct Case {
    const char* what;
    std::string body;  // the opener's script; empty: none on PATH
    std::string warning;
  };
  // In the slow case exec turns the shell into sleep itself, and its 30 s far outlast the 2 s the
  // warning names.
  const std::vector<Case> cases = {
      {"no opener on PATH", "", ": cannot run xdg-open: No such file or directory"},
      {"an opener that exits 3", "exit 3", " exited with status 3"},
      {"an opener still running at the end", "exec /bin/sleep 30 2>/dev/null",
       " was still running after 2 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's opener, so an empty body really means none; removing a file that
    // is not there is no error.
    fs::remove(openers / "xdg-open");
    if (!c.body.empty()) opener(c.body);
    const auto run = play_with_path(openers.string());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("link https://"), std::string::npos) << run.output;
    // Counts the request, not its success, so it is 1 even when nothing could be run.
    EXPECT_EQ(links_opened(), 1);
  }
  // An opener that works says nothing.
  opener("exit 0");
  const auto run = play_with_path(openers.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  // The count is 1 for failed openers as well, so only the missing warning tells this run from
  // those above.
  EXPECT_EQ(run.output.find("could not open link"), std::string::npos) << run.output;
  EXPECT_EQ(links_opened(), 1);
}

}  // namespace

// Quitting by signal runs the quit steps; the window shows what a headless screenshot shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "cli_runner.hpp"
#include "png_pixels.hpp"

namespace {

using test_support::TempDir;

pid_t start_game(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string binary = NESTWARD_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

bool catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal - 1)) & 1ULL;
    }
  }
  return false;
}

class SignalQuit : public ::testing::TestWithParam<int> {};

TEST_P(SignalQuit, RunsTheQuitStepsAndCommits) {
  TempDir save;
  test_support::seed_save(save.path, {{"isRestart", 1}, {"+50coin", 0}});
  const pid_t pid = start_game({"--headless", "--scene", "GamePlay", "--frames", "100000000",
                                "--save-dir", save.path.string()});
  ASSERT_GT(pid, 0);
  // Signal only once the game catches the signal (Linux lists caught signals in
  // /proc/PID/status), however slowly a sanitizer build starts.
  for (int i = 0; i < 400 && !catches(pid, GetParam()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(catches(pid, GetParam())) << "the game never set up its signal handling";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(kill(pid, GetParam()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the game died of the signal instead of quitting";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ostringstream warnings;
  auto store = eng::SaveStore::open(save.path, warnings);
  EXPECT_EQ(store->get_int("isRestart"), 0);  // the flow controller's quit step
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalQuit, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

// The windowed run gets an X server of its own, so no other test's window can take its focus
// (a window without focus holds the game still).
TEST(WindowedRun, ScreenshotMatchesTheHeadlessOneForTheSameScriptAndFrame) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir dir;
  const auto script = test_support::source_path("assets/levels/level0.solution");
  auto run = [&](const std::string& name, bool headless) {
    const auto save = dir.path / name;
    test_support::seed_save(save, {{"level", 0}, {"isRestart", 1}, {"isTeacheing", 1}},
                            {{"gift", "GOT THE GIFT"}});
    std::vector<std::string> args = {"--scene",      "GamePlay",
                                     "--frames",     "240",
                                     "--save-dir",   save.string(),
                                     "--script",     script.string(),
                                     "--screenshot", (dir.path / (name + ".png")).string(),
                                     "--report",     (dir.path / (name + ".json")).string()};
    if (headless) {
      args.insert(args.begin(), "--headless");
      return test_support::run_nestward(args);
    }
    args.insert(args.begin(), {"--window", "900x700"});
    std::string command = "SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1280x800x24' " +
                          test_support::shell_quote(NESTWARD_BINARY);
    for (const auto& a : args) command += " " + test_support::shell_quote(a);
    return test_support::run_shell(command);
  };
  const auto windowed = run("window", false);
  ASSERT_EQ(windowed.exit_code, 0) << windowed.output;
  const auto headless = run("headless", true);
  ASSERT_EQ(headless.exit_code, 0) << headless.output;

  std::string error;
  const auto a = test_support::read_png(dir.path / "window.png", error);
  ASSERT_TRUE(a) << error;
  const auto b = test_support::read_png(dir.path / "headless.png", error);
  ASSERT_TRUE(b) << error;
  ASSERT_EQ(a->width, 1280);
  ASSERT_EQ(a->height, 720);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  for (int y = 0; y < a->height; ++y) {
    ASSERT_EQ(std::memcmp(a->row(y), b->row(y), static_cast<size_t>(a->width) * 4), 0)
        << "row " << y;
  }

  // Only the window reports how its frames went; every logic step is counted once.
  EXPECT_FALSE(test_support::read_json(dir.path / "headless.json").contains("window"));
  const auto window = test_support::read_json(dir.path / "window.json")["window"];
  EXPECT_EQ(window["logic_steps"], 240);
  EXPECT_EQ(window["logic_step"]["count"], 240);
  EXPECT_GT(window["shown_frames"].get<int>(), 0);
  // The first picture and one per step, and once more for the window's first expose: it is
  // shown the moment the window appears, before the window has asked for its pixels.
  EXPECT_LE(window["shown_frames"].get<int>(), 242) << "a frame shown with no step between";
  EXPECT_EQ(window["present_interval"]["count"], window["shown_frames"].get<int>() - 1);
}

}  // namespace

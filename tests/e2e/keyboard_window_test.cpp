// A player with only a keyboard, in a real window with the X server's own key events: the focus
// and Return reach every control of the first minutes, Space and Up play, and what the keys
// pressed is recorded as presses on the controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::TempDir;
using ::testing::ElementsAre;

bool can_type_into_windows() {
  return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") ==
         0;
}

struct TypedRun {
  test_support::RunResult run;
  nlohmann::json report;
  std::vector<std::string> presses;  // the recorded presses and downs, without their frames
  int taps = 0;
};

// Runs the game in a window on an X server of its own, so no other test's window can take the
// keyboard, and types `plan` into it (see tests/support/type_into_window).
TypedRun type_into_game(const TempDir& dir, const std::string& plan,
                        std::vector<std::string> args) {
  const auto plan_file = dir.path / "keys.plan";
  const auto record = dir.path / "keys.record";
  const auto report = dir.path / "keys.json";
  std::ofstream(plan_file) << plan;
  args.insert(args.end(), {"--save-dir", dir.path.string(), "--record", record.string(), "--report",
                           report.string()});
  std::string command = "SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1280x720x24' " +
                        test_support::shell_quote(
                            test_support::source_path("tests/support/type_into_window").string()) +
                        " " + test_support::shell_quote(plan_file.string()) + " " +
                        test_support::shell_quote(NESTWARD_BINARY);
  for (const auto& a : args) command += " " + test_support::shell_quote(a);

  TypedRun typed;
  typed.run = test_support::run_shell(command);
  if (typed.run.exit_code != 0) return typed;
  typed.report = test_support::read_json(report);
  std::ifstream lines(record);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string event = line.substr(line.find(' ') + 1);
    if (event == "tap") {
      ++typed.taps;
    } else {
      typed.presses.push_back(event);
    }
  }
  return typed;
}

TEST(KeyboardOnly, AFreshSaveGoesThroughTheGiftTheShopAndTheTutorialIntoPlay) {
  if (!can_type_into_windows()) GTEST_SKIP() << "no xvfb-run or xdotool";
  TempDir dir;
  const auto typed = type_into_game(dir, R"(
# the splash, then the gift page: Tab passes its X and comes to the present
5.5 Tab Tab Return
# fifteen shakes later the gift has opened: COLLECT is the last control
7.5 shift+Tab Return
# the menu's controls: the coin badge, vibration, sound, PLAY, SHOP
1.5 Tab Tab Tab Tab Tab Return
# the shop: BACK, the free bird, then down to Santa's SELECT; Escape closes the shop
1.5 Tab Tab Down Return
1 Escape
# PLAY; once the bird reaches the tutorial's gate, GOT IT is the last control on screen
1 Tab Tab Tab Tab Return
4.5 shift+Tab Return
# in play Space and Up lay eggs
1 space
0.4 Up
)",
                                    {"--frames", "1900"});
  ASSERT_EQ(typed.run.exit_code, 0) << typed.run.output;
  EXPECT_THAT(typed.presses,
              ElementsAre("down unlockThegift_clickdown", "press exit_giftpage#2", "press openShop",
                          "press Bird_Santa_select", "press closeShop", "press clickedTostart",
                          "press isTeached"));
  const auto& prefs = typed.report["prefs"];
  EXPECT_EQ(prefs["gift"], "GOT THE GIFT");
  EXPECT_EQ(prefs["SANTA"], 1);
  EXPECT_EQ(prefs["selectBird"], 7);
  EXPECT_EQ(prefs["isTeacheing"], 1);
  // PLAY by key started the run as a finger's release does; GOT IT's release laid an egg, as a
  // finger's would, and so did Space and Up.
  EXPECT_EQ(typed.report["flags"]["s_birdMovement.isStarted"], true);
  EXPECT_EQ(typed.report["counts"]["eggs_laid"], 3);
}

TEST(KeyboardOnly, AWonLevelGoesOnToTheNextByKeys) {
  if (!can_type_into_windows()) GTEST_SKIP() << "no xvfb-run or xdotool";
  TempDir dir;
  test_support::seed_save(dir.path, {{"level", 0}, {"isRestart", 1}, {"isTeacheing", 1}},
                          {{"gift", "GOT THE GIFT"}});
  // The solution's taps win the level; the win panel's NEXT is its last control.
  const auto typed =
      type_into_game(dir, "36 shift+Tab Return\n",
                     {"--scene", "GamePlay", "--frames", "2400", "--script",
                      test_support::source_path("assets/levels/level0.solution").string()});
  ASSERT_EQ(typed.run.exit_code, 0) << typed.run.output;
  EXPECT_THAT(typed.presses, ElementsAre("press nextLevel"));
  EXPECT_EQ(typed.report["prefs"]["level"], 1);
}

}  // namespace

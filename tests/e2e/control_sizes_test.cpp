// Every control a finger presses is thumb-sized on a phone held sideways, and no two of them
// share any part of their areas: each screen a player meets, walked through the real binary and
// judged from the report's rectangles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::run_script;
using test_support::seed_save;
using test_support::TempDir;

// An 844x390 CSS pixel phone held sideways shows the 1280x720 layout at 0.54 of its size; 44 CSS
// pixels, the touch guidelines' least, are 81 layout pixels there.
constexpr double kLeastSide = 44.0 / (390.0 / 720.0);

using Ints = std::vector<std::pair<std::string, int>>;
using Strings = std::vector<std::pair<std::string, std::string>>;

// Returns the file's lines and writes their script_frames count through `frames`, which must not
// be null; every_screen adds its waiting time to that count.
std::vector<std::string> level_script(const std::string& file, int* frames) {
  auto lines = test_support::source_lines("assets/levels/" + file);
  *frames = test_support::script_frames(lines);
  return lines;
}

// One launch and what it must show. The rows in every_screen fill the fields by position, so a
// reordered or inserted field means changing each row.
struct Screen {
  std::string what;
  Ints ints;
  Strings strings;
  std::vector<std::string> script;
  // Length of the run, which has to reach past the script's last press for its screen to be up:
  // the erase question presses at 40 and stops at 50.
  int frames;
  std::vector<std::string> expected;  // controls that must be on it, so the walk is real
};

std::vector<Screen> every_screen() {
  // Without this key a launch lands on the gift page, which is why the first three rows seed no
  // strings and the menu and shop rows need it.
  const Strings got = {{"gift", "GOT THE GIFT"}};
  // The tutorial row seeds isRestart alone, since isTeacheing at 1 would skip the tutorial gate.
  const Ints in_play = {{"isRestart", 1}, {"isTeacheing", 1}};
  // The coins are the largest 32-bit int. With selectBird at 3 the fourth bird is the selected one
  // and its select control is hidden, so that row's expected list has no Bird4_select.
  const Ints all_owned = {{"coins", 2147483647}, {"buyBird1", 1},  {"buyBird22", 22},
                          {"buyBird2", 2},       {"buyBird3", 3},  {"buyBird4", 4},
                          {"SANTA", 1},          {"selectBird", 3}};
  // The three calls below must fill these before the rows read them, as in `death + 120`.
  int death = 0, halt = 0, win = 0;
  auto dies = level_script("level0.lose-wall.script", &death);
  auto halts = level_script("level0.lose-finish.script", &halt);
  auto wins = level_script("level0.solution", &win);
  return {
      {"the gift page", {}, {}, {}, 10, {"unlockThegift_clickdown", "askLeaveGift"}},
      {"the open gift",
       {},
       {},
       {"30 down unlockThegift_clickdown"},
       400,
       {"exit_giftpage#2", "exit_giftpage"}},
      {"the leave question",
       {},
       {},
       {"30 press askLeaveGift"},
       40,
       {"keepGift", "exit_giftpage#4"}},
      {"the menu",
       {},
       got,
       {},
       10,
       {"clickedTostart", "openShop", "OpenFacebook", "rate#2", "Coin_20_BT", "vibrate_on_off",
        "mute_unmute"}},
      {"the shop, everything for sale",
       {{"coins", 6000}},
       got,
       {"30 press openShop"},
       40,
       {"closeShop", "Bird2_BUY", "Bird3_BUY", "Bird4_BUY", "Bird5_BUY", "Bird_Sceletone_BUY",
        "askDeletePref"}},
      {"the shop, everything owned",
       all_owned,
       {{"gift", "GOT THE GIFT"}, {"ZOMBIE", "ZOMBIE"}},
       {"30 press openShop"},
       40,
       {"Bird1_select", "Bird2_select", "Bird3_select", "Bird5_select", "Bird_Sceletone_select",
        "Bird_Santa_select", "Bird_Zombie_select"}},
      {"the erase question",
       {},
       got,
       {"30 press openShop", "40 press askDeletePref"},
       50,
       {"keepProgress", "DeletePref"}},
      {"progress erased",
       {},
       got,
       {"30 press openShop", "40 press askDeletePref", "50 press DeletePref"},
       60,
       {"backMenu#4"}},
      {"the HUD", in_play, got, {}, 10, {"Restart_level", "backMenu"}},
      {"the tutorial", {{"isRestart", 1}}, got, {"0 tap"}, 150, {"isTeached", "Restart_level"}},
      {"the rating prompt",
       {{"level", 3}, {"isRestart", 1}, {"isTeacheing", 1}, {"rated", 1}},
       got,
       {},
       10,
       {"rate", "later"}},
      {"the gift notice",
       {{"level", 1}, {"isRestart", 1}, {"isTeacheing", 1}},
       {{"gift", "GOT THE GIFT"}, {"show_gift", "show"}},
       {},
       10,
       {"exit_giftpage#3"}},
      {"the restart page after a death",
       in_play,
       got,
       dies,
       death + 120,
       {"Restart_level#2", "backMenu#2"}},
      {"the restart page after a halt",
       in_play,
       got,
       halts,
       halt + 240,
       {"Restart_level#2", "backMenu#2"}},
      {"the win panel",
       in_play,
       got,
       wins,
       win + 60,
       {"nextLevel", "Restart_level#3", "backMenu#3"}},
  };
}

// In layout pixels, with x and y the corner nearest the origin, not the centre.
struct Area {
  std::string name;
  double x, y, width, height;
};

bool overlap(const Area& a, const Area& b) {
  // The comparisons are strict, so controls that only touch are apart: one ending at x = 100 and
  // another starting there give 100 < 100, which is false.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ThumbSizedControls, EveryScreenKeepsItsControlsThumbSizedAndApart) {
  for (const auto& screen : every_screen()) {
    SCOPED_TRACE(screen.what);
    // A new directory for each screen keeps one walk's save out of the next.
    TempDir dir;
    seed_save(dir.path, screen.ints, screen.strings);
    const auto run = run_script(dir.path, screen.script, screen.frames);
    // A failed run writes no report, so this has to stop the test before the report is indexed.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto& report = run.report;
    // Areas are keyed by name, so two controls reported under one name would collapse into a
    // single entry and go unmeasured; the sizes would then differ.
    ASSERT_EQ(report["control_areas"].size(), report["controls"].size()) << report;
    for (const auto& name : screen.expected)
      EXPECT_TRUE(report["control_areas"].contains(name)) << name << " not reachable";

    std::vector<Area> areas;
    for (const auto& [name, a] : report["control_areas"].items())
      areas.push_back({name, a["x"], a["y"], a["width"], a["height"]});
    for (size_t i = 0; i < areas.size(); ++i) {
      const Area& a = areas[i];
      // The limit is about 81.23, so a side of 81 fails and one of 82 passes.
      EXPECT_GE(a.width, kLeastSide) << a.name;
      EXPECT_GE(a.height, kLeastSide) << a.name;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1280 && a.y + a.height <= 720)
          << a.name << " reaches off the screen";
      // Starting at i + 1 tests each pair once and never a control against itself; overlap gives
      // the same answer either way round.
      for (size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_FALSE(overlap(a, areas[j])) << a.name << " and " << areas[j].name;
    }
  }
}

}  // namespace

// Faults a player met around the menu, the gift and the shop, played through the real binary:
// silent buttons, the gift's one-tap loss, a notice that promised nothing, the free bird's
// shop entry and the splash that ignored the saved mute.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::lists;
using test_support::run_script;
using test_support::seed_in_play;
using test_support::TempDir;

// Controls click unless they have a sound of their own: buying and selecting keep theirs.
TEST(MenuFaults, EveryButtonWithoutASoundOfItsOwnClicks) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    int sounds;
  };
  const Case cases[] = {
      {"the HUD's restart", {"30 press Restart_level"}, 1},
      {"home, SHOP and BACK", {"30 press backMenu", "60 press openShop", "90 press closeShop"}, 3},
      {"a purchase keeps its own sound",
       {"30 press backMenu", "60 press openShop", "90 press Bird3_BUY"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    seed_in_play(dir.path, 0);
    const auto run = run_script(dir.path, c.script, 120);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.report["counts"]["sounds"], c.sounds);
  }
}

// On a first launch the gift page covers the menu: its X asks before the gift is given up, and
// once the gift is open it closes at once.
TEST(MenuFaults, LeavingTheUnopenedGiftAsksFirst) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    bool page_up;
    bool gift_got;
    bool santa;
  };
  const Case cases[] = {
      {"X, then keep", {"300 press askLeaveGift", "320 press keepGift"}, true, false, false},
      {"X, then leave",
       {"300 press askLeaveGift", "320 press exit_giftpage#4"},
       false,
       true,
       false},
      {"opened, then X",
       {"300 down unlockThegift_clickdown", "600 press exit_giftpage"},
       false,
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto run = run_script(dir.path, c.script, 640, "");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(lists(r["controls"], "unlockThegift_clickdown"), c.page_up);
    EXPECT_EQ(lists(r["controls"], "clickedTostart"), !c.page_up);
    EXPECT_EQ(r["prefs"].contains("gift"), c.gift_got);
    EXPECT_EQ(r["prefs"].contains("SANTA"), c.santa);
  }
  // While the question is up, it is all a finger can reach.
  TempDir dir;
  const auto run = run_script(dir.path, {"300 press askLeaveGift"}, 310, "");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(lists(run.report["controls"], "keepGift"));
  EXPECT_TRUE(lists(run.report["controls"], "exit_giftpage#4"));
  EXPECT_TRUE(lists(run.report["covered_controls"], "unlockThegift_clickdown"));
}

TEST(MenuFaults, TheFreeBirdIsOwnedAndSelectableAtOnce) {
  TempDir dir;
  seed_in_play(dir.path, 0, {{"isRestart", 0}});
  const auto run = run_script(dir.path, {"30 press openShop", "60 press Bird3_BUY"}, 100);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.report["prefs"]["buyBird22"], 22);
  EXPECT_TRUE(lists(run.report["controls"], "Bird3_select"));
  EXPECT_FALSE(lists(run.report["controls"], "Bird3_BUY")) << "FREE still offered";
}

}  // namespace

// A scripted press acts as a finger on the control's centre, through the real binary: what is
// drawn over a control takes the press, and a control that is not shown cannot be pressed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli_runner.hpp"
#include "engine/store/save_store.hpp"

namespace {

using test_support::lists;
using test_support::run_script;
using test_support::TempDir;
using ::testing::HasSubstr;

TEST(FingerScript, APressOnACoveredControlLandsOnTheCoverAndSaysSo) {
  // A first launch: the gift page lies over the menu, with the present over PLAY.
  TempDir dir;
  const auto run = run_script(dir.path, {"300 press clickedTostart"}, 330, "");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("control 'clickedTostart' is covered by "
                                    "'unlockThegift_clickdown'"));
  const auto& r = run.report;
  EXPECT_EQ(r["flags"]["s_birdMovement.isDead"], true) << "PLAY was pressed through the page";
  EXPECT_TRUE(lists(r["covered_controls"], "clickedTostart"));
  EXPECT_TRUE(lists(r["covered_controls"], "openShop"));
  EXPECT_FALSE(lists(r["controls"], "clickedTostart"));
  EXPECT_TRUE(lists(r["controls"], "askLeaveGift"));
  // The finger went down on the present, which sets it shaking.
  EXPECT_GT(r["counts"]["vibrations"], 0);
}

TEST(FingerScript, APressOnAControlThatIsNotShownIsAScriptErrorThatLeavesTheSave) {
  TempDir dir;
  test_support::seed_in_play(dir.path, 0);
  std::ostringstream ignored;
  const auto before = eng::SaveStore::open(dir.path, ignored)->entries();
  // The menu's SHOP control is hidden while the level plays.
  const auto run =
      run_script(dir.path, {"# in play from the first frame", "20 press openShop", "40 tap"}, 100);
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("run.script:2: control 'openShop' is not shown on frame 20"));
  // It names what could have been pressed instead, as the report's `controls` would.
  EXPECT_THAT(run.output,
              HasSubstr("the controls a finger can press then: Restart_level, backMenu\n"));
  EXPECT_TRUE(run.report.empty()) << "a failed run writes no report";
  // Not even the quit step's "isRestart" = 0.
  EXPECT_EQ(eng::SaveStore::open(dir.path, ignored)->entries(), before);
}

}  // namespace

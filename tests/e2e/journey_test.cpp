// A new player's first sessions, run through the real binary headless: the splash, the gift,
// the tutorial, a purchase and a selection that survive relaunches, the switches, a letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace {

using test_support::read_json;
using test_support::run_nestward;
using test_support::TempDir;

struct Session {
  nlohmann::json report;
  std::string output;
};

// One launch of the game on the save in `dir`, from the splash unless `scene` is given.
Session launch(const TempDir& dir, const std::string& name, int frames,
               const std::vector<std::string>& script, const std::string& scene = "") {
  const auto script_file = dir.path / (name + ".script");
  std::ofstream(script_file) << [&] {
    std::string text;
    for (const auto& line : script) text += line + "\n";
    return text;
  }();
  const auto report_file = dir.path / (name + ".json");
  std::vector<std::string> args = {"--headless",         "--frames",        std::to_string(frames),
                                   "--save-dir",         dir.path.string(), "--script",
                                   script_file.string(), "--report",        report_file.string()};
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  const auto run = run_nestward(args);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  return Session{read_json(report_file), run.output};
}

bool shows(const nlohmann::json& report, const std::string& control) {
  const auto& controls = report["controls"];
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

TEST(NewPlayer, OpensTheGiftPlaysTheTutorialAndKeepsPurchasesAndSettingsAcrossLaunches) {
  TempDir save;

  // First launch: the splash hands over to the menu, where the gift page waits. One press sets
  // it shaking; fifteen shakes unlock the Santa bird. Then the tutorial gate stops the first run
  // until it is confirmed, and eggs can be laid after.
  auto first = launch(save, "first", 1100,
                      {"300 down unlockThegift_clickdown", "640 press exit_giftpage#2",
                       "700 press clickedTostart", "900 press isTeached", "930 tap", "960 tap"});
  EXPECT_EQ(first.report["scene"], "GamePlay");
  EXPECT_EQ(first.report["prefs"]["SANTA"], 1);
  EXPECT_EQ(first.report["prefs"]["gift"], "GOT THE GIFT");
  EXPECT_EQ(first.report["prefs"]["show_gift"], "dontshow");
  EXPECT_EQ(first.report["prefs"]["isTeacheing"], 1);
  EXPECT_GE(first.report["counts"]["eggs_laid"], 1);
  EXPECT_GE(first.report["counts"]["vibrations"], 1);  // the press on the gift
  EXPECT_EQ(first.report["prefs"]["isRestart"], 0);    // written at quit

  // Coins as a few levels would have earned them.
  {
    std::ostringstream warnings;
    auto store = eng::SaveStore::open(save.path, warnings);
    store->set_int("coins", 620);
    store->commit();
  }

  // Second launch: buy the jay, select it, mute the game and switch vibration off.
  auto second =
      launch(save, "second", 460,
             {"300 press openShop", "320 press Bird2_BUY", "340 press Bird2_select",
              "360 press closeShop", "380 press mute_unmute", "400 press vibrate_on_off"});
  EXPECT_EQ(second.report["prefs"]["coins"], 120);
  EXPECT_EQ(second.report["prefs"]["buyBird1"], 1);
  EXPECT_EQ(second.report["prefs"]["selectBird"], 1);
  EXPECT_EQ(second.report["prefs"]["muted"], 1);
  EXPECT_EQ(second.report["prefs"]["vibrate"], 1);

  // Third launch: play, restart, go back to the menu and open the shop: the jay is still the
  // selected bird (its select control hidden, the chick's shown), and vibration is still off.
  auto third = launch(save, "third", 520,
                      {"300 press clickedTostart", "330 press Restart_level", "380 press backMenu",
                       "420 press openShop"});
  EXPECT_TRUE(shows(third.report, "Bird1_select"));
  EXPECT_FALSE(shows(third.report, "Bird2_select"));
  EXPECT_TRUE(third.report["flags"]["s_birdMovement.vibrate"]);
  EXPECT_EQ(third.report["prefs"]["muted"], 1);
  EXPECT_EQ(third.report["prefs"]["SANTA"], 1);
  EXPECT_TRUE(shows(third.report, "Bird_Santa_select"));  // unlocked by the gift
}

TEST(Player, ErasesAllProgressOnlyThroughTheConfirmation) {
  TempDir save;
  test_support::seed_save(save.path, {{"coins", 900}, {"buyBird1", 1}, {"selectBird", 1}},
                          {{"gift", "GOT THE GIFT"}});
  // Asking and then keeping changes nothing.
  auto kept = launch(save, "kept", 400,
                     {"300 press openShop", "320 press askDeletePref", "340 press keepProgress"});
  EXPECT_EQ(kept.report["prefs"]["coins"], 900);
  EXPECT_EQ(kept.report["prefs"]["buyBird1"], 1);

  // Confirming erases every key; the menu the dialog leads back to starts from nothing.
  auto erased = launch(save, "erased", 420,
                       {"300 press openShop", "320 press askDeletePref", "340 press DeletePref",
                        "360 press backMenu#4"});
  const auto& prefs = erased.report["prefs"];
  EXPECT_FALSE(prefs.contains("coins"));
  EXPECT_FALSE(prefs.contains("buyBird1"));
  EXPECT_FALSE(prefs.contains("selectBird"));
  EXPECT_TRUE(shows(erased.report, "unlockThegift_clickdown"));  // a fresh player's gift page
}

TEST(NewPlayer, CollectingALetterSavesItAndPlaysTheRevealOnce) {
  TempDir save;
  test_support::seed_save(save.path, {{"level", 0}, {"isRestart", 1}, {"isTeacheing", 1}},
                          {{"gift", "GOT THE GIFT"}});
  std::vector<std::string> script;
  std::ifstream solution(test_support::source_path("assets/levels/level0.solution"));
  for (std::string line; std::getline(solution, line);) {
    if (!line.empty() && line[0] != '#') script.push_back(line);
  }
  const auto run = launch(save, "letter", 1500, script, "GamePlay");
  EXPECT_EQ(run.report["prefs"]["ZOMBIE"], "Z");
  // The shop's frame step saw the pickup and played the reveal, raising the flag again.
  EXPECT_TRUE(run.report["flags"]["s_shopManager.stopBonce"]);
}

}  // namespace

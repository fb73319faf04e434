// A tap belongs to what it pressed, and a card says what is true, played through the real binary:
// a page that closes by itself, the rating prompt's answer, the win panel's buttons, the gift
// left before it opened, and the shop's coin count.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_runner.hpp"
#include "png_pixels.hpp"

namespace {

using test_support::lists;
using test_support::run_script;
using test_support::script_frames;
using test_support::seed_in_play;
using test_support::seed_save;
using test_support::source_lines;
using test_support::TempDir;

// From a fresh save in "GamePlay": the present is pressed at frame 30, opens about 4.5 s later,
// and its page closes by itself 8 s after that, uncovering the menu.
constexpr int kPresentPressed = 30;
constexpr int kPageClosedBy = 790;

TEST(TapsBelong, WhatAPageUncoversByItselfTakesNoPressForHalfASecond) {
  const std::string pressed = std::to_string(kPresentPressed) + " down unlockThegift_clickdown";
  // Just after the page went, a tap meant for COLLECT reaches nothing that acts.
  TempDir late;
  auto run = run_script(late.path, {pressed, std::to_string(kPageClosedBy + 2) + " press rate#2"},
                        kPageClosedBy + 10);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_FALSE(lists(run.report["controls"], "exit_giftpage#2")) << "the page has not closed";
  EXPECT_FALSE(lists(run.report["controls"], "rate#2")) << "listed while it takes no press";
  EXPECT_EQ(run.report["counts"]["links_opened"], 0);
  EXPECT_FALSE(run.report["prefs"].contains("rated")) << "the prompt was answered for good";
  EXPECT_NE(run.output.find("came into reach by itself"), std::string::npos) << run.output;

  // Half a second on, the same press is the player's own.
  TempDir later;
  run = run_script(later.path, {pressed, std::to_string(kPageClosedBy + 40) + " press rate#2"},
                   kPageClosedBy + 50);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.report["counts"]["links_opened"], 1);
  EXPECT_TRUE(lists(run.report["controls"], "clickedTostart"));

  // What the player's own press uncovers takes the next press at once.
  TempDir own;
  run = run_script(own.path,
                   {"30 press askLeaveGift", "31 press exit_giftpage#4", "32 press clickedTostart"},
                   40);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(lists(run.report["controls"], "Restart_level")) << "PLAY did not take the press";
}

bool overlap(const nlohmann::json& a, const nlohmann::json& b) {
  const double ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
  const double bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The gift page, its question and the gift notice lie over the menu; a tap on any of their
// buttons, late or doubled, must never open a browser from the menu beneath.
TEST(TapsBelong, NoLinkControlSitsUnderTheGiftPagesButtons) {
  TempDir menu_dir;
  seed_save(menu_dir.path, {}, {{"gift", "GOT THE GIFT"}});
  const auto menu = run_script(menu_dir.path, {}, 10);
  ASSERT_EQ(menu.exit_code, 0) << menu.output;
  const auto& links = menu.report["control_areas"];
  ASSERT_TRUE(links.contains("rate#2") && links.contains("OpenFacebook")) << links;

  struct Page {
    const char* what;
    std::vector<std::string> script;
    int frames;
    std::vector<std::pair<std::string, std::string>> save;
  };
  const Page pages[] = {
      {"the present", {}, 10, {}},
      {"the open gift", {"30 down unlockThegift_clickdown"}, 400, {}},
      {"the leave question", {"30 press askLeaveGift"}, 40, {}},
      {"the gift notice", {}, 10, {{"gift", "GOT THE GIFT"}, {"show_gift", "show"}}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.what);
    TempDir dir;
    seed_save(dir.path, {}, page.save);
    const auto run = run_script(dir.path, page.script, page.frames);
    ASSERT_FALSE(run.report["control_areas"].empty()) << run.output;
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const auto& [name, area] : run.report["control_areas"].items()) {
      for (const char* link : {"rate#2", "OpenFacebook"})
        EXPECT_FALSE(overlap(area, links[link])) << name << " lies over " << link;
    }
  }
}

// The rating prompt and the gift notice come with the level after NEXT: the second tap of a
// doubled NEXT (or of the panel's other buttons) must land on none of their buttons.
TEST(TapsBelong, TheCardsANextLevelBringsLieClearOfTheWinPanelsButtons) {
  struct Case {
    int level;  // won, then NEXT brings the card on the next one
    std::vector<std::pair<std::string, int>> next_ints;
    std::vector<std::pair<std::string, std::string>> next_strings;
    std::vector<std::string> card_controls;
  };
  const Case cases[] = {
      {2, {{"rated", 1}}, {}, {"rate", "later"}},
      {0, {}, {{"show_gift", "show"}}, {"exit_giftpage#3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const auto lines = source_lines("assets/levels/level" + std::to_string(c.level) + ".solution");
    TempDir won, next;
    seed_in_play(won.path, c.level);
    const auto win = run_script(won.path, lines, script_frames(lines) + 60);
    ASSERT_EQ(win.exit_code, 0) << win.output;
    // NEXT, AGAIN and MENU, and WATCH and SHARE for the run just won.
    ASSERT_EQ(win.report["control_areas"].size(), 5) << win.report["controls"];
    seed_in_play(next.path, c.level + 1, c.next_ints, c.next_strings);
    const auto card = run_script(next.path, {}, 10);
    ASSERT_EQ(card.exit_code, 0) << card.output;
    for (const auto& control : c.card_controls) {
      ASSERT_TRUE(card.report["control_areas"].contains(control)) << card.report["controls"];
      const auto& area = card.report["control_areas"][control];
      for (const auto& [name, button] : win.report["control_areas"].items())
        EXPECT_FALSE(overlap(area, button)) << control << " lies under " << name;
    }
  }
}

// Answering the prompt is not a tap in the run: the bird waits for the next one.
TEST(TapsBelong, AnsweringTheRatingPromptDoesNotStartTheRun) {
  for (const char* answer : {"later", "rate"}) {
    SCOPED_TRACE(answer);
    TempDir dir;
    seed_in_play(dir.path, 3, {{"rated", 1}});
    const auto run = run_script(dir.path, {std::string("30 press ") + answer}, 600);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["player"]["shown"], true) << "the answer ran the bird into a wall";
    EXPECT_EQ(r["flags"]["s_birdMovement.isStarted"], false);
    EXPECT_EQ(r["flags"]["s_birdMovement.isDead"], false) << "still held";
    EXPECT_EQ(r["counts"]["eggs_laid"], 0);
    EXPECT_EQ(r["prefs"]["rated"], 3);
  }
}

// A press on a panel's button sounds that button's click: the bird behind the panel does not
// knock as if a tap of the run had been refused.
TEST(TapsBelong, AReleaseThatPressedAControlIsNeverRefused) {
  struct Case {
    const char* what;
    const char* script;
    const char* control;
    int extra_frames;  // after the script's own count: its panel is up and ready by then
  };
  const Case cases[] = {
      {"NEXT on the win panel", "assets/levels/level0.solution", "nextLevel", 60},
      {"AGAIN on the win panel", "assets/levels/level0.solution", "Restart_level#3", 60},
      {"MENU on the win panel", "assets/levels/level0.solution", "backMenu#3", 60},
      {"AGAIN after a halt", "assets/levels/level0.lose-finish.script", "Restart_level#2", 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = source_lines(c.script);
    const int at = script_frames(lines) + c.extra_frames;
    TempDir without, with;
    seed_in_play(without.path, 0);
    seed_in_play(with.path, 0);
    const auto quiet = run_script(without.path, lines, at + 1);
    ASSERT_EQ(quiet.exit_code, 0) << quiet.output;
    ASSERT_TRUE(lists(quiet.report["controls"], c.control)) << quiet.report["controls"];
    lines.push_back(std::to_string(at) + " press " + c.control);
    const auto pressed = run_script(with.path, lines, at + 1);
    ASSERT_EQ(pressed.exit_code, 0) << pressed.output;
    const auto more = [&](const char* count) {
      return pressed.report["counts"][count].get<int>() - quiet.report["counts"][count].get<int>();
    };
    // The click, and the egg that the rules still lay where the press frees a standing bird.
    EXPECT_EQ(more("sounds"), 1 + more("eggs_laid")) << "a refusal's knock besides the click";
  }
}

// Played from the splash as a new player meets it; the splash hands over at frame 240.
TEST(GiftCards, TheLeaveQuestionClosesWithThePage) {
  TempDir dir;
  const auto run = run_script(
      dir.path, {"300 down unlockThegift_clickdown", "400 press askLeaveGift"}, 1100, "");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto& r = run.report;
  EXPECT_EQ(r["prefs"]["SANTA"], 1);
  EXPECT_TRUE(lists(r["controls"], "clickedTostart")) << r["controls"];
  EXPECT_FALSE(lists(r["controls"], "keepGift")) << "the question outlived the page";
  EXPECT_FALSE(lists(r["covered_controls"], "clickedTostart"));
}

TEST(GiftCards, LeavingAfterPressingThePresentLeavesItShutAndSilent) {
  const std::vector<std::string> script = {"300 down unlockThegift_clickdown",
                                           "330 press askLeaveGift", "350 press exit_giftpage#4"};
  TempDir soon, late;
  const auto just_left = run_script(soon.path, script, 360, "");
  auto shop_script = script;
  shop_script.push_back("700 press openShop");
  const auto in_shop = run_script(late.path, shop_script, 701, "");
  ASSERT_EQ(just_left.exit_code, 0) << just_left.output;
  ASSERT_EQ(in_shop.exit_code, 0) << in_shop.output;
  EXPECT_EQ(in_shop.report["prefs"]["gift"], "GOT THE GIFT");
  EXPECT_FALSE(in_shop.report["prefs"].contains("SANTA")) << "the gift opened after it was left";
  EXPECT_FALSE(lists(in_shop.report["controls"], "Bird_Santa_select"));
  EXPECT_EQ(in_shop.report["counts"]["sounds"].get<int>() -
                just_left.report["counts"]["sounds"].get<int>(),
            1)
      << "shakes sounded over the menu; only SHOP's click should have";
}

// The shop's balance is shown whole, however large or negative the saved count.
TEST(ShopCards, TheCoinCountIsNeverCutOff) {
  for (const int coins : {1234567, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(coins);
    TempDir dir;
    seed_in_play(dir.path, 0, {{"isRestart", 0}, {"coins", coins}});
    const auto shot = dir.path / "shop.png";
    std::ofstream(dir.path / "shop.script") << "30 press openShop\n";
    const auto shown = test_support::run_nestward(
        {"--headless", "--scene", "GamePlay", "--frames", "40", "--save-dir", dir.path.string(),
         "--script", (dir.path / "shop.script").string(), "--screenshot", shot.string()});
    ASSERT_EQ(shown.exit_code, 0) << shown.output;
    std::string error;
    const auto pixels = test_support::read_png(shot, error);
    ASSERT_TRUE(pixels) << error;
    // The count is drawn in the gold of the title; none of it may reach the screen's right edge.
    int rightmost_gold = -1;
    for (int y = 20; y < 90; ++y) {
      for (int x = 0; x < pixels->width; ++x) {
        const uint8_t* p = pixels->at(x, y);
        if (p[0] > 220 && p[1] > 170 && p[1] < 225 && p[2] < 110)
          rightmost_gold = std::max(rightmost_gold, x);
      }
    }
    EXPECT_GT(rightmost_gold, 1000) << "no count drawn at the top right";
    EXPECT_LT(rightmost_gold, pixels->width - 24) << "the count runs off the screen";
  }
}

}  // namespace

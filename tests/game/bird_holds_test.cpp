// The four dialogs that let the bird go (the rating prompt's RATE and LATER, the tutorial's GOT
// IT, the gift page's delayed release) free it only when they were its last hold, in the real
// scene with the holds it authors. Left to their bare rules, each would free a bird that another
// card still holds, and it would run unseen behind the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/save_store.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "gameplay_fixture.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;

enum class Closes { Later, Rate, Tutorial, GiftPage };

struct HoldCase {
  const char* what;
  Closes closes;
  bool another_hold;  // something else still holds the bird when the dialog closes
};

// The dialog is up, and with `another_hold` so is a second hold; nothing is answered yet.
void bring_up(test_support::GameplayFixture& g, const HoldCase& c) {
  auto& store = *g.h.store;
  store.set_int(keys::isTeacheing, 1);
  store.set_string(keys::gift, keys::gift_got);
  // A prompt left unanswered comes back at the next launch, over the menu.
  store.set_int(keys::isRestart, c.another_hold && c.closes != Closes::Tutorial ? 0 : 1);
  switch (c.closes) {
    case Closes::Later:
    case Closes::Rate:
      store.set_int(keys::rated, 1);
      g.open();
      break;
    case Closes::Tutorial:
      store.set_int(keys::isTeacheing, 0);
      g.open();
      g.h.tap();
      for (int i = 0; i < 900 && !g.shown("Tutorial panel"); ++i) g.h.step();
      ASSERT_TRUE(g.shown("Tutorial panel")) << "the run reaches the gate";
      g.h.step(31);  // GOT IT came into reach by itself: it takes presses half a second later
      // The prompt a level brings could come up over the panel; it holds the bird as well.
      if (c.another_hold) g.h.scene().find("Rate prompt")->set_shown(true);
      break;
    case Closes::GiftPage:
      if (c.another_hold) {
        // A new player's gift page over the menu: leaving it lands on the menu.
        store.set_string(keys::gift, "");
        g.open();
        g.h.press("askLeaveGift");
        g.h.step();
      } else {
        // The notice after a win of level 0, in play.
        store.set_string(keys::show_gift, keys::show_gift_show);
        g.open();
      }
      break;
  }
  ASSERT_TRUE(Bird::isDead) << "the dialog holds the bird";
}

void answer(test_support::GameplayFixture& g, const HoldCase& c) {
  switch (c.closes) {
    case Closes::Later:
      g.h.press("later");
      break;
    case Closes::Rate:
      g.h.press("rate");
      break;
    case Closes::Tutorial:
      // With the prompt over it the button is covered: its operation runs as the press would.
      if (c.another_hold) {
        g.h.scene().visit([](eng::GameObject& o) {
          auto* gate = o.get<s_teachingSteps>();
          if (gate && o.shown_in_hierarchy()) gate->call("isTeached");
        });
      } else {
        g.h.press("isTeached");
      }
      break;
    case Closes::GiftPage:
      g.h.press(c.another_hold ? "exit_giftpage#4" : "exit_giftpage#3");
      break;
  }
}

class BirdHolds : public ::testing::TestWithParam<HoldCase> {};

TEST_P(BirdHolds, AClosingDialogFreesTheBirdOnlyWhenItWasTheLastHold) {
  const HoldCase& c = GetParam();
  test_support::GameplayFixture g;
  ASSERT_NO_FATAL_FAILURE(bring_up(g, c));
  const bool started_before = Bird::isStarted;
  const int64_t eggs_before = g.h.scene().spawn_count("egg");

  answer(g, c);
  g.h.step();
  if (c.closes == Closes::Later || c.closes == Closes::Rate) {
    // The release that answered the prompt counts as every release does, but the bird was still
    // held when its step saw it. (GOT IT's release is a tap in the run by the rules.)
    EXPECT_EQ(Bird::isStarted, started_before) << "the answer starts no run";
    EXPECT_EQ(g.h.scene().spawn_count("egg"), eggs_before) << "and lays no egg";
  }

  g.h.step_seconds(1.5f);  // the gift page lets go a second after it closes
  EXPECT_EQ(Bird::isDead, c.another_hold);
}

INSTANTIATE_TEST_SUITE_P(
    ClosingDialogs, BirdHolds,
    ::testing::Values(HoldCase{"LaterOverTheMenu", Closes::Later, true},
                      HoldCase{"LaterInPlay", Closes::Later, false},
                      HoldCase{"RateOverTheMenu", Closes::Rate, true},
                      HoldCase{"RateInPlay", Closes::Rate, false},
                      HoldCase{"GotItUnderThePrompt", Closes::Tutorial, true},
                      HoldCase{"GotItAlone", Closes::Tutorial, false},
                      HoldCase{"GiftPageLeftToTheMenu", Closes::GiftPage, true},
                      HoldCase{"GiftNoticeInPlay", Closes::GiftPage, false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace nestward

// Pausing: a held game runs no logic frame, records nothing and resumes on a tap that reaches
// nothing; "back" closes what answers it before it pauses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/pointer_frame.hpp"
#include "engine/runtime/pause_switch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pause_card.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

// Counts what gets through to the game: frames run, pointer releases seen in a frame, and presses
// of either dialog button. A held game must leave all three unchanged.
class Watcher : public eng::Component {
 public:
  int frames = 0;
  int releases = 0;
  int closes = 0;
  Watcher() {
    register_operation("close", [this] { ++closes; });
  }
  void on_frame() override {
    ++frames;
    if (eng::pointer_of(*this).released_this_frame()) ++releases;
  }
};

// Builds the scene the tests share and keeps pointers into it, which are valid only after build()
// has run and while that scene is loaded.
struct PauseScene {
  Watcher* watcher = nullptr;
  eng::GameObject* dialog = nullptr;
  void build(eng::Scene& s) {
    watcher = &s.create("logic").add<Watcher>();
    dialog = &s.create("Dialog");
    // Both buttons are children of the dialog, so hiding the dialog takes them away from "back"
    // together.
    auto& close = s.create("closeDialog", dialog);
    close.set_position(100, 100);
    close.add<eng::UiRect>(80.0f, 80.0f);
    close.add<eng::Button>(watcher, "close").answers_back = true;
    // A control that loses something is never pressed by "back".
    auto& erase = s.create("erase", dialog);
    erase.set_position(300, 100);
    erase.add<eng::UiRect>(80.0f, 80.0f);
    // Wired to the same operation as closeDialog but without answers_back. If "back" pressed this
    // one too, closes would reach 2 instead of 1.
    erase.add<eng::Button>(watcher, "close");
  }
};

TEST(EnginePause, HeldFramesRunNothingRecordNothingAndTheResumingTapReachesNothing) {
  EngineHarness h;
  PauseScene p;
  h.load([&](eng::Scene& s) { p.build(s); });
  std::vector<eng::ScriptEvent> recorded;
  // Recording is on from the start, so an empty list at the end covers the held frames and the
  // resuming tap alike.
  h.engine.pointer().recording = &recorded;
  h.step(3);

  // Takes effect at once when called between frames. No pause rule is set in this test, and
  // without one a pause is allowed.
  h.engine.request_pause();
  ASSERT_TRUE(h.engine.paused());
  h.step(30);
  EXPECT_EQ(p.watcher->frames, 3);
  EXPECT_EQ(h.engine.frame(), 3) << "no frame counted while held";

  // A press alone does not resume; its release does, and neither reaches the game.
  h.engine.pointer().queue({eng::PointerEvent::Kind::Press, {100, 100}, {}, false});
  h.step();
  EXPECT_TRUE(h.engine.paused());
  // The tap lands on (100, 100), the centre of closeDialog, so a release that leaked through to
  // the game would show up in closes.
  h.engine.pointer().queue({eng::PointerEvent::Kind::Release, {100, 100}, {}, false});
  h.step();
  EXPECT_FALSE(h.engine.paused());
  // The step that ends the pause is still a held one and runs no logic. The count goes from 3 to 4
  // only on the step after it.
  EXPECT_EQ(p.watcher->frames, 3);
  h.step();
  EXPECT_EQ(p.watcher->frames, 4);
  EXPECT_EQ(p.watcher->releases, 0);
  EXPECT_EQ(p.watcher->closes, 0) << "the resuming tap pressed no control";
  EXPECT_TRUE(recorded.empty());

  h.tap();
  h.step();
  EXPECT_EQ(p.watcher->releases, 1) << "the next tap is play again";
}

TEST(EnginePause, BackClosesWhatAnswersItAndOtherwisePausesWhereTheRuleAllows) {
  EngineHarness h;
  PauseScene p;
  h.load([&](eng::Scene& s) { p.build(s); });
  std::vector<eng::ScriptEvent> recorded;
  h.engine.pointer().recording = &recorded;
  bool in_play = false;
  // The rule reads in_play by reference, so changing the variable later in the test changes the
  // answer without setting the rule again.
  h.engine.set_pause_rule([&] { return in_play; });

  h.engine.pointer().queue_back();
  h.step();
  EXPECT_EQ(p.watcher->closes, 1);
  EXPECT_FALSE(h.engine.paused());
  ASSERT_EQ(recorded.size(), 1u) << "replayable as a press on the control it closed";
  EXPECT_EQ(recorded[0].action, eng::ScriptAction::Press);
  EXPECT_EQ(recorded[0].control, "closeDialog");

  // With the dialog hidden no control answers "back", so the request falls through to the pause
  // rule, which still says no.
  p.dialog->set_shown(false);
  h.engine.pointer().queue_back();
  h.step();
  EXPECT_FALSE(h.engine.paused()) << "nothing to hold outside play";
  // A direct request obeys the same rule as "back" does.
  h.engine.request_pause();
  EXPECT_FALSE(h.engine.paused());
  // Both steps so far ran as ordinary frames: neither a "back" that closes something nor one that
  // is refused costs the game a frame.
  EXPECT_EQ(p.watcher->frames, 2);

  in_play = true;
  h.engine.pointer().queue_back();
  h.step();
  EXPECT_TRUE(h.engine.paused());
  EXPECT_EQ(p.watcher->frames, 2) << "the frame that paused did not run";
  h.engine.pointer().queue_back();  // back again plays on, like a tap
  h.step();
  EXPECT_FALSE(h.engine.paused());
  // Still only the closeDialog press: the refused "back", the one that paused and the one that
  // resumed were not recorded.
  EXPECT_EQ(recorded.size(), 1u);
}

// The card's switch: a finger, the keys or a script flip it and the pause goes on; every other
// release still plays on.
TEST(EnginePause, TheCardsSwitchFlipsWithoutEndingThePause) {
  using Kind = eng::PointerEvent::Kind;
  EngineHarness h;
  PauseScene p;
  h.load([&](eng::Scene& s) { p.build(s); });
  bool on = true;
  int flips = 0;
  // The switch keeps no value of its own in this test: it reads the setting through the first
  // callback and writes it through the second, where flips are counted.
  h.engine.set_pause_switch(eng::PauseSwitch(
      "setting", "SETTING", [&] { return on; },
      [&](bool value) {
        on = value;
        ++flips;
      }));
  EXPECT_FALSE(h.engine.pause_switch_look()) << "no card, no switch";
  const eng::Vec2 on_it = eng::pause_card::kSwitchCentre;
  // Half the switch's width plus 10 to the right of its centre, so just outside its edge at the
  // same height.
  const eng::Vec2 beside{on_it.x + eng::pause_card::kSwitchSize.x / 2 + 10, on_it.y};
  auto finger = [&](Kind kind, eng::Vec2 at) { h.engine.pointer().queue({kind, at, {}, false}); };
  // Key events are told apart by their key field and carry no meaningful position, unlike the
  // finger events above.
  auto key = [&](Kind kind, eng::FocusKey which) {
    eng::PointerEvent event{kind, {}, {}, false};
    event.key = which;
    h.engine.pointer().queue(event);
  };
  struct Case {
    const char* what;
    std::function<void()> events;
    int flips;  // how many times the switch flipped
    bool still_paused;
  };
  // Every case starts from a fresh pause. The finger cases show that where the press began decides
  // whether a release can play on: begun on the switch it never does, begun beside it it does,
  // even when lifted on the switch.
  const Case cases[] = {
      {"a finger pressed and lifted on it",
       [&] {
         finger(Kind::Press, on_it);
         finger(Kind::Release, on_it);
       },
       1, true},
      {"pressed on it, lifted beside it: neither flips nor plays on",
       [&] {
         finger(Kind::Press, on_it);
         finger(Kind::Release, beside);
       },
       0, true},
      {"pressed beside it, lifted on it: plays on",
       [&] {
         finger(Kind::Press, beside);
         finger(Kind::Release, on_it);
       },
       0, false},
      {"Return with nothing rung only rings it",
       [&] {
         key(Kind::Press, eng::FocusKey::Press);
         key(Kind::Release, eng::FocusKey::Press);
       },
       0, true},
      {"Tab rings it and Return flips it",
       [&] {
         eng::PointerEvent tab{Kind::Focus, {}, {}, false};
         h.engine.pointer().queue(tab);
         key(Kind::Press, eng::FocusKey::Press);
         key(Kind::Release, eng::FocusKey::Press);
       },
       1, true},
      {"the pad's south button with nothing rung taps: plays on",
       [&] {
         key(Kind::Press, eng::FocusKey::PressOrTap);
         key(Kind::Release, eng::FocusKey::PressOrTap);
       },
       0, false},
      {"a script presses it by its name", [&] { h.engine.pointer().press_control("setting"); }, 1,
       true},
      {"a tap away plays on", [&] { h.engine.pointer().tap_away(); }, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.engine.request_pause();
    ASSERT_TRUE(h.engine.paused());
    // The counters run on across cases, so each case is judged by the difference it makes.
    const int flips_before = flips;
    const int frames_before = p.watcher->frames;
    c.events();
    // A case queues its press and release together, and this single step handles both.
    h.step();
    EXPECT_EQ(flips - flips_before, c.flips);
    EXPECT_EQ(h.engine.paused(), c.still_paused);
    EXPECT_EQ(p.watcher->frames, frames_before) << "the held frame ran nothing";
    if (c.still_paused) {
      EXPECT_EQ(h.engine.pause_switch_look()->on, on);
      // Ends the pause the case left standing, so that the next case can begin with its own
      // request.
      h.engine.pointer().tap_away();
      h.step();
      ASSERT_FALSE(h.engine.paused());
    }
    EXPECT_EQ(p.watcher->releases, 0) << "nothing reached the game";
    EXPECT_EQ(p.watcher->closes, 0);
    // An ordinary frame between cases. A release that had leaked out of the pause would be counted
    // by the watcher here and fail the next case's check.
    h.step();
  }
  // Rung in one pause, the ring is gone in the next: Return rings it again rather than flipping.
  h.engine.request_pause();
  key(Kind::Press, eng::FocusKey::Press);
  key(Kind::Release, eng::FocusKey::Press);
  h.step();
  EXPECT_TRUE(h.engine.pause_switch_look()->focused);
}

}  // namespace

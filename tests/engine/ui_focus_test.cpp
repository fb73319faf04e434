// Keys and a gamepad work the controls through a focus: the order it walks, and that a key's
// press is a finger's on the focused control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/input/pointer_frame.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_order.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;
using K = eng::PointerEvent::Kind;
using eng::FocusKey;
using eng::FocusMove;

// Stands in for game logic. Each button click appends the button's name, so a test sees both which
// controls fired and in what order. Trigger presses and releases are counted apart, since a
// release can reach the logic without any click.
class Clicks : public eng::Component {
 public:
  std::vector<std::string> clicked;
  int downs = 0;
  int releases = 0;
  Clicks() {
    // The operation names match the control names in Panel. The lambda copies the `name` pointer,
    // which stays valid after the loop because it points to a string literal.
    for (const char* name : {"a", "b", "c", "d", "e", "hidden", "off", "under"})
      register_operation(name, [this, name] { clicked.emplace_back(name); });
    register_operation("trigger", [this] { ++downs; });
  }
  // Counts frames that saw a release, so two releases in one frame would add only 1. The tests
  // therefore step a frame after every event.
  void on_frame() override { releases += eng::pointer_of(*this).released_this_frame() ? 1 : 0; }
};

// Two rows of controls, the first a little ragged in height and authored out of order, plus
// controls no finger can press: hidden, switched off, and under a card.
struct Panel {
  Clicks* clicks = nullptr;
  eng::GameObject* card = nullptr;
  eng::Button* b = nullptr;
  // Runs inside the harness's load callback and keeps pointers to what it creates, so a test can
  // change the card or the button later.
  void build(eng::Scene& s) {
    clicks = &s.create("logic").add<Clicks>();
    auto& canvas = s.create("ui");
    canvas.add<eng::Canvas>();
    // The control's name is also the operation it runs, which is why `clicked` can be compared
    // with control names.
    auto button = [&](const char* name, float x, float y) -> eng::Button& {
      auto& o = s.create(name, &canvas);
      o.set_position(x, y);
      o.add<eng::UiRect>(120.0f, 60.0f);
      return o.add<eng::Button>(clicks, name);
    };
    // Heights 205, 200 and 190 must count as one row, ordered by x: a at 200, b at 560, c at 900.
    // Heights 400 and 420 make the second row, and the trigger at 500 stands alone in the third.
    button("c", 900, 205);
    button("a", 200, 200);
    b = &button("b", 560, 190);
    button("d", 300, 400);
    button("e", 1000, 420);
    button("hidden", 640, 600).object().set_shown(false);
    button("off", 100, 600).set_enabled(false);
    button("under", 1100, 600);
    auto& trigger = s.create("trigger", &canvas);
    trigger.set_position(640, 500);
    trigger.add<eng::UiRect>(100.0f, 60.0f);
    trigger.add<eng::PointerDownTrigger>(clicks, "trigger");
    // Created after "under" and centred on the same point, so it is drawn on top and takes that
    // control out of reach.
    card = &s.create("card", &canvas);
    card->set_position(1100, 600);
    card->add<eng::UiRect>(300.0f, 200.0f).blocks_pointer = true;
  }
};

// Turns each row into one string of names parted by spaces, so a whole layout compares against a
// short list such as "a b c", "d e", "trigger".
std::vector<std::string> names(const std::vector<std::vector<eng::GameObject*>>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    std::string line;
    for (const auto* o : row) line += (line.empty() ? "" : " ") + o->name();
    out.push_back(line);
  }
  return out;
}

// Sends one event and steps one frame per call. The recorded frame numbers in the key press test
// depend on this: adding a call there shifts each later number.
struct Keys {
  EngineHarness& h;
  void move(FocusMove to) {
    eng::PointerEvent event{K::Focus, {}, {}, true};
    event.move = to;
    h.engine.pointer().queue(event);
    h.step();
  }
  void key(K kind, FocusKey key) {
    eng::PointerEvent event{kind, {}, {}, true};
    event.key = key;
    h.engine.pointer().queue(event);
    h.step();
  }
  // Looks the focus up by id on each call and gives an empty string when there is no focus or the
  // object is no longer found.
  std::string focused() {
    const auto id = h.engine.pointer().focused_control_id;
    auto* o = id ? h.scene().find_by_id(id) : nullptr;
    return o ? o->name() : "";
  }
};

TEST(EngineFocus, WalksTheReachableControlsInReadingOrder) {
  EngineHarness h;
  Panel p;
  h.load([&](eng::Scene& s) { p.build(s); });
  EXPECT_EQ(names(eng::controls_in_rows(h.scene())),
            (std::vector<std::string>{"a b c", "d e", "trigger"}));

  Keys keys{h};
  // Next and Previous run through the rows as one list and wrap at its ends; Up and Down stop at
  // the first and last row. Changing row picks the control nearest in x: from the trigger at 640,
  // Up takes d (340 away) over e (360 away), and from b at 560, Down takes d (260 away) over e
  // (440 away).
  const std::vector<std::pair<FocusMove, std::string>> walk = {
      {FocusMove::Next, "a"},       {FocusMove::Next, "b"},
      {FocusMove::Right, "c"},      {FocusMove::Next, "d"},
      {FocusMove::Down, "trigger"}, {FocusMove::Down, "trigger"},
      {FocusMove::Next, "a"},       {FocusMove::Previous, "trigger"},
      {FocusMove::Up, "d"},         {FocusMove::Right, "e"},
      {FocusMove::Up, "c"},         {FocusMove::Up, "c"},
      {FocusMove::Left, "b"},       {FocusMove::Down, "d"},
  };
  for (const auto& [move, expected] : walk) {
    keys.move(move);
    EXPECT_EQ(keys.focused(), expected);
  }

  // From no focus the walk starts at either end.
  eng::focus_on(h.scene(), h.engine.pointer(), nullptr);
  // Up enters at the last control, where the first Next above entered at "a".
  keys.move(FocusMove::Up);
  EXPECT_EQ(keys.focused(), "trigger");
}

TEST(EngineFocus, AKeyPressesTheFocusedControlAsAFingerOnItsCentre) {
  EngineHarness h;
  Panel p;
  h.load([&](eng::Scene& s) { p.build(s); });
  std::vector<eng::ScriptEvent> recorded;
  h.engine.pointer().recording = &recorded;
  Keys keys{h};

  // Return with nothing focused only shows where the focus starts.
  keys.key(K::Press, FocusKey::Press);
  keys.key(K::Release, FocusKey::Press);
  EXPECT_EQ(keys.focused(), "a");
  EXPECT_TRUE(p.clicks->clicked.empty());
  // Neither half of that key press reaches the logic as a finger's, so the release counts below
  // start from zero.
  EXPECT_EQ(p.clicks->releases, 0);

  keys.move(FocusMove::Next);
  keys.key(K::Press, FocusKey::Press);
  // Checked between press and release because a button clicks on the release; only the held state
  // may change here.
  EXPECT_TRUE(p.b->pressed()) << "held down, as under a finger";
  EXPECT_TRUE(p.clicks->clicked.empty());
  keys.key(K::Release, FocusKey::Press);
  EXPECT_EQ(p.clicks->clicked, std::vector<std::string>{"b"});
  EXPECT_EQ(p.clicks->releases, 1) << "the release counts as a finger's";

  // The pad's south button presses the focus too; a trigger fires on the press.
  for (int i = 0; i < 4; ++i) keys.move(FocusMove::Next);
  ASSERT_EQ(keys.focused(), "trigger");
  keys.key(K::Press, FocusKey::PressOrTap);
  EXPECT_EQ(p.clicks->downs, 1);
  keys.key(K::Release, FocusKey::PressOrTap);

  // With nothing focused the south button taps, and so does Up while taps play.
  eng::focus_on(h.scene(), h.engine.pointer(), nullptr);
  keys.key(K::Press, FocusKey::PressOrTap);
  keys.key(K::Release, FocusKey::PressOrTap);
  keys.key(K::Press, FocusKey::TapOrMoveUp);
  keys.key(K::Release, FocusKey::TapOrMoveUp);
  // One release each from b, the trigger and the two taps makes 4.
  EXPECT_EQ(p.clicks->releases, 4);
  EXPECT_EQ(keys.focused(), "");

  // Recorded as a finger's would be, so a replay does the same.
  EXPECT_EQ(eng::format_input_script(recorded),
            "4 press b\n9 down trigger\n10 tap\n12 tap\n14 tap\n");
}

TEST(EngineFocus, UpMovesTheFocusWhenTapsDoNotPlay) {
  EngineHarness h;
  Panel p;
  bool taps_play = false;
  // The rule captures `taps_play` by reference, so flipping the flag later changes what the key
  // does without setting the rule again.
  h.engine.set_tap_rule([&] { return taps_play; });
  h.load([&](eng::Scene& s) { p.build(s); });
  Keys keys{h};
  keys.key(K::Press, FocusKey::TapOrMoveUp);
  keys.key(K::Release, FocusKey::TapOrMoveUp);
  EXPECT_EQ(keys.focused(), "trigger");
  // The release of a key that moved the focus must not count as a tap.
  EXPECT_EQ(p.clicks->releases, 0);

  taps_play = true;
  keys.key(K::Press, FocusKey::TapOrMoveUp);
  keys.key(K::Release, FocusKey::TapOrMoveUp);
  EXPECT_EQ(keys.focused(), "trigger") << "a tap in play leaves the focus be";
  EXPECT_EQ(p.clicks->releases, 1);
  EXPECT_EQ(p.clicks->downs, 0) << "Up in play taps, it never presses the focused control";
}

TEST(EngineFocus, TheFocusLeavesAControlThatAFingerCanNoLongerPress) {
  EngineHarness h;
  Panel p;
  h.load([&](eng::Scene& s) { p.build(s); });
  Keys keys{h};
  keys.move(FocusMove::Next);
  keys.move(FocusMove::Next);
  ASSERT_EQ(keys.focused(), "b");
  ASSERT_TRUE(p.b->object().get<eng::UiRect>()->focused) << "the renderer rings it";

  // The card is 300 by 200, so here it spans x 410 to 710 and y 90 to 290. It hides b but leaves a
  // and c in reach, and the focus can start again on a.
  p.card->set_position(560, 190);  // a card slides over it
  h.step();
  EXPECT_EQ(keys.focused(), "");
  // The flag on the rect has to be cleared along with the focused id, or the ring would stay on a
  // control that keys no longer work.
  EXPECT_FALSE(p.b->object().get<eng::UiRect>()->focused);

  // Return then starts the focus again on what can be pressed.
  keys.key(K::Press, FocusKey::Press);
  keys.key(K::Release, FocusKey::Press);
  EXPECT_EQ(keys.focused(), "a");
  h.scene().find("a")->set_shown(false);
  h.step();
  EXPECT_EQ(keys.focused(), "");
  // Return only placed the focus, and losing the focus twice pressed nothing, so no click may have
  // been recorded.
  EXPECT_TRUE(p.clicks->clicked.empty());
}

}  // namespace

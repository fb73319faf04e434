// Controls: clicks, disabled buttons, pointer-down triggers and where a release lands.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/pointer_frame.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "engine/runtime/uncover_guard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

class Counter : public eng::Component {
 public:
  int clicks = 0;
  int downs = 0;
  bool saw_release = false;
  Counter() {
    register_operation("clicked", [this] { ++clicks; });
    register_operation("down", [this] { ++downs; });
  }
  void on_frame() override { saw_release = eng::pointer_of(*this).released_this_frame(); }
};

// A button and a pointer-down trigger on a canvas: only what is drawn can be pressed.
struct Controls {
  Counter* counter = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::Button* button = nullptr;
  eng::GameObject* trigger = nullptr;
  void build(eng::Scene& s) {
    counter = &s.create("logic").add<Counter>();
    canvas = &s.create("ui");
    canvas->add<eng::Canvas>();
    auto& b = s.create("clicked", canvas);
    b.set_position(200, 100);
    b.add<eng::UiRect>(100.0f, 50.0f);
    button = &b.add<eng::Button>(counter, "clicked");
    trigger = &s.create("down", canvas);
    trigger->set_position(600, 100);
    trigger->add<eng::UiRect>(100.0f, 100.0f);
    trigger->add<eng::PointerDownTrigger>(counter, "down");
  }
};

eng::PointerEvent at(eng::PointerEvent::Kind kind, float x, float y) {
  return eng::PointerEvent{kind, {x, y}, {}, false};
}

TEST(EngineUi, ClickNeedsPressAndReleaseOnTheSameShownButtonThatAcceptsThePointer) {
  EngineHarness h;
  Controls c;
  h.load([&](eng::Scene& s) { c.build(s); });
  using K = eng::PointerEvent::Kind;

  h.engine.pointer().queue(at(K::Press, 200, 100));
  h.engine.pointer().queue(at(K::Release, 210, 110));
  h.step();
  EXPECT_EQ(c.counter->clicks, 1);
  EXPECT_TRUE(c.counter->saw_release);  // a release on a control still counts as a release

  h.engine.pointer().queue(at(K::Press, 200, 100));
  h.engine.pointer().queue(at(K::Release, 500, 500));  // slid off
  h.step();
  EXPECT_EQ(c.counter->clicks, 1);

  c.button->set_accepts_pointer(false);
  h.press("clicked");
  h.step();
  EXPECT_EQ(c.counter->clicks, 1);

  // No finger can press a control that is not drawn: a scripted press of it is an error, raised
  // before the frame changes anything.
  c.button->set_accepts_pointer(true);
  c.button->object().set_shown(false);
  h.engine.pointer().press_control("clicked", 7);
  try {
    h.step();
    ADD_FAILURE() << "a press of a hidden control went through";
  } catch (const eng::ControlNotShown& e) {
    EXPECT_EQ(e.control, "clicked");
    EXPECT_EQ(e.script_line, 7);
  }
  EXPECT_EQ(c.counter->clicks, 1);
  EXPECT_FALSE(h.engine.pointer().released_this_frame());
}

TEST(EngineUi, ABlockingCardDrawnOverAControlTakesThePress) {
  EngineHarness h;
  Controls c;
  eng::GameObject* card = nullptr;
  h.load([&](eng::Scene& s) {
    c.build(s);
    card = &s.create("dialog card", c.canvas);
    card->set_position(200, 100);
    card->add<eng::UiRect>(400.0f, 300.0f).blocks_pointer = true;
  });
  using K = eng::PointerEvent::Kind;
  h.engine.pointer().queue(at(K::Press, 200, 100));
  h.engine.pointer().queue(at(K::Release, 200, 100));
  h.step();
  EXPECT_EQ(c.counter->clicks, 0);
  card->set_shown(false);
  h.engine.pointer().queue(at(K::Press, 200, 100));
  h.engine.pointer().queue(at(K::Release, 200, 100));
  h.step();
  EXPECT_EQ(c.counter->clicks, 1);
}

// The press goes to what is drawn on top: a canvas of a higher sort order wins even when it was
// authored first, a later sibling wins over an earlier one, and a control on no drawn canvas
// cannot be pressed at all.
TEST(EngineUi, ThePressLandsOnWhatIsDrawnOnTop) {
  EngineHarness h;
  Counter* counter = nullptr;
  eng::GameObject* top_canvas = nullptr;
  auto button = [&](eng::Scene& s, const char* name, eng::GameObject* parent, const char* op) {
    auto& b = s.create(name, parent);
    b.set_position(300, 300);
    b.add<eng::UiRect>(200.0f, 100.0f);
    b.add<eng::Button>(counter, op);
    return &b;
  };
  int low_clicks = 0;
  h.load([&](eng::Scene& s) {
    counter = &s.create("logic").add<Counter>();
    counter->register_operation("low", [&] { ++low_clicks; });
    top_canvas = &s.create("top");
    top_canvas->add<eng::Canvas>().sort_order = 5;
    button(s, "top button", top_canvas, "clicked");
    auto& low = s.create("low");
    low.add<eng::Canvas>().sort_order = 1;
    button(s, "low button", &low, "low");
    button(s, "on no canvas", nullptr, "clicked");
  });
  eng::GameObject* hit = eng::topmost_control_at(h.scene(), {300, 300});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "top button");

  // A later sibling is drawn over an earlier one; its card blocks what lies under it.
  auto& later = h.scene().create("later card", top_canvas);
  later.set_position(300, 300);
  later.add<eng::UiRect>(50.0f, 50.0f).blocks_pointer = true;
  EXPECT_EQ(eng::topmost_control_at(h.scene(), {300, 300}), nullptr);
  EXPECT_EQ(eng::topmost_control_at(h.scene(), {350, 300})->name(), "top button");

  top_canvas->set_shown(false);
  hit = eng::topmost_control_at(h.scene(), {300, 300});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "low button");

  using K = eng::PointerEvent::Kind;
  h.engine.pointer().queue(at(K::Press, 300, 300));
  h.engine.pointer().queue(at(K::Release, 300, 300));
  h.step();
  EXPECT_EQ(low_clicks, 1);
  EXPECT_EQ(counter->clicks, 0);
}

// A named press is a finger on the control's centre: whatever is drawn on top there takes it,
// and the warning names what covered the control.
TEST(EngineUi, ANamedPressLandsOnWhatIsDrawnOnTopOfTheControl) {
  struct Case {
    const char* what;
    bool cover_is_a_button;
    int cover_canvas_order;  // the cover's canvas; the control's canvas has order 0
    bool cover_authored_first;
    int expected_cover_clicks;
    bool covered;
  };
  const Case cases[] = {
      {"a card drawn later", false, 0, false, 0, true},
      {"a button drawn later", true, 0, false, 1, true},
      {"a card in a canvas sorted above, though authored first", false, 5, true, 0, true},
      {"a card in a canvas sorted below, though authored later", false, -5, false, 0, false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    EngineHarness h;
    Controls c;
    Counter* cover_counter = nullptr;
    h.load([&](eng::Scene& s) {
      auto make_cover = [&] {
        auto& layer = s.create("cover layer");
        layer.add<eng::Canvas>().sort_order = cs.cover_canvas_order;
        auto& cover = s.create("cover", &layer);
        cover.set_position(210, 100);
        if (cs.cover_is_a_button) {
          cover_counter = &s.create("cover logic").add<Counter>();
          cover.add<eng::UiRect>(60.0f, 60.0f);
          cover.add<eng::Button>(cover_counter, "clicked");
        } else {
          cover.add<eng::UiRect>(60.0f, 60.0f).blocks_pointer = true;
        }
      };
      if (cs.cover_authored_first) make_cover();
      c.build(s);
      if (!cs.cover_authored_first) make_cover();
    });
    h.press("clicked");
    h.step();
    EXPECT_EQ(c.counter->clicks, cs.covered ? 0 : 1);
    EXPECT_TRUE(c.counter->saw_release) << "the release counts wherever it lands";
    if (cover_counter) {
      EXPECT_EQ(cover_counter->clicks, cs.expected_cover_clicks);
    }
    const bool warned =
        h.warnings.str().find("'clicked' is covered by 'cover'") != std::string::npos;
    EXPECT_EQ(warned, cs.covered) << h.warnings.str();
  }
}

TEST(EngineUi, PointerDownTriggerFiresOnPress) {
  EngineHarness h;
  Controls c;
  h.load([&](eng::Scene& s) { c.build(s); });
  h.engine.pointer().down_control("down");
  h.step();
  EXPECT_EQ(c.counter->downs, 1);
  EXPECT_FALSE(c.counter->saw_release);
  h.tap();  // a tap lands on no control
  h.step();
  EXPECT_EQ(c.counter->downs, 1);
  EXPECT_TRUE(c.counter->saw_release);
}

}  // namespace

namespace {

// A card over the button that the scene lifts by itself half a second in (a delayed call), or
// that a press on its own close control lifts.
class Lifter : public eng::Component {
 public:
  eng::GameObject* cover = nullptr;
  Lifter() {
    register_operation("lift", [this] { cover->set_shown(false); });
  }
  void on_create() override { call_later("lift", 0.5f); }
};

struct CoveredButton {
  Controls controls;
  eng::GameObject* cover = nullptr;
  void build(eng::Scene& s, bool lifts_itself) {
    controls.build(s);
    cover = &s.create("cover", controls.canvas);
    cover->set_position(200, 100);
    cover->add<eng::UiRect>(300.0f, 200.0f).blocks_pointer = true;
    auto& close = s.create("close", cover);
    close.set_position(600, 300);
    close.add<eng::UiRect>(100.0f, 100.0f);
    close.add<eng::Button>().shown_on_click = {{cover, false}};
    if (lifts_itself) s.create("timer").add<Lifter>().cover = cover;
  }
};

TEST(EngineUi, AControlTheSceneUncoversByItselfTakesNoPressForHalfASecond) {
  constexpr int kGuard = static_cast<int>(eng::UncoverGuard::kGuardFrames);
  for (const int wait : {kGuard - 1, kGuard}) {
    SCOPED_TRACE(wait);
    EngineHarness h;
    CoveredButton c;
    h.load([&](eng::Scene& s) { c.build(s, true); });
    h.step(31);  // frame 30 lifts the card
    ASSERT_FALSE(c.cover->shown());
    h.step(wait);
    h.press("clicked");
    h.step();
    EXPECT_EQ(c.controls.counter->clicks, wait == kGuard ? 1 : 0);
    EXPECT_EQ(h.warnings.str().find("came into reach by itself") != std::string::npos,
              wait < kGuard);
  }
  // Lifted by the player's own press, the button takes the very next one.
  EngineHarness h;
  CoveredButton c;
  h.load([&](eng::Scene& s) { c.build(s, false); });
  h.press("close");
  h.step();
  h.press("clicked");
  h.step();
  EXPECT_EQ(c.controls.counter->clicks, 1);
}

}  // namespace

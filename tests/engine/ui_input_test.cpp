// Controls: clicks, disabled buttons, pointer-down triggers and where a release lands.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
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
  void on_frame() override { saw_release = engine().pointer().released_this_frame(); }
};

struct Controls {
  Counter* counter = nullptr;
  eng::Button* button = nullptr;
  eng::GameObject* trigger = nullptr;
  void build(eng::Scene& s) {
    counter = &s.create("logic").add<Counter>();
    auto& b = s.create("clicked");
    b.set_position(200, 100);
    b.add<eng::UiRect>(100.0f, 50.0f);
    button = &b.add<eng::Button>(counter, "clicked");
    trigger = &s.create("down");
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

  c.button->set_accepts_pointer(true);
  c.button->object().set_shown(false);
  h.press("clicked");
  h.step();
  EXPECT_EQ(c.counter->clicks, 1);
  EXPECT_NE(h.warnings.str().find("not shown"), std::string::npos);
}

TEST(EngineUi, ABlockingCardDrawnOverAControlTakesThePress) {
  EngineHarness h;
  Controls c;
  eng::GameObject* card = nullptr;
  h.load([&](eng::Scene& s) {
    c.build(s);
    card = &s.create("dialog card");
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

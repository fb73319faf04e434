// Pausing: a held game runs no logic frame, records nothing and resumes on a tap that reaches
// nothing; "back" closes what answers it before it pauses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/pointer_frame.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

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

struct PauseScene {
  Watcher* watcher = nullptr;
  eng::GameObject* dialog = nullptr;
  void build(eng::Scene& s) {
    watcher = &s.create("logic").add<Watcher>();
    dialog = &s.create("Dialog");
    auto& close = s.create("closeDialog", dialog);
    close.set_position(100, 100);
    close.add<eng::UiRect>(80.0f, 80.0f);
    close.add<eng::Button>(watcher, "close").answers_back = true;
    // A control that loses something is never pressed by "back".
    auto& erase = s.create("erase", dialog);
    erase.set_position(300, 100);
    erase.add<eng::UiRect>(80.0f, 80.0f);
    erase.add<eng::Button>(watcher, "close");
  }
};

TEST(EnginePause, HeldFramesRunNothingRecordNothingAndTheResumingTapReachesNothing) {
  EngineHarness h;
  PauseScene p;
  h.load([&](eng::Scene& s) { p.build(s); });
  std::vector<eng::ScriptEvent> recorded;
  h.engine.pointer().recording = &recorded;
  h.step(3);

  h.engine.request_pause();
  ASSERT_TRUE(h.engine.paused());
  h.step(30);
  EXPECT_EQ(p.watcher->frames, 3);
  EXPECT_EQ(h.engine.frame(), 3) << "no frame counted while held";

  // A press alone does not resume; its release does, and neither reaches the game.
  h.engine.pointer().queue({eng::PointerEvent::Kind::Press, {100, 100}, {}, false});
  h.step();
  EXPECT_TRUE(h.engine.paused());
  h.engine.pointer().queue({eng::PointerEvent::Kind::Release, {100, 100}, {}, false});
  h.step();
  EXPECT_FALSE(h.engine.paused());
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
  h.engine.set_pause_rule([&] { return in_play; });

  h.engine.pointer().queue_back();
  h.step();
  EXPECT_EQ(p.watcher->closes, 1);
  EXPECT_FALSE(h.engine.paused());
  ASSERT_EQ(recorded.size(), 1u) << "replayable as a press on the control it closed";
  EXPECT_EQ(recorded[0].action, eng::ScriptAction::Press);
  EXPECT_EQ(recorded[0].control, "closeDialog");

  p.dialog->set_shown(false);
  h.engine.pointer().queue_back();
  h.step();
  EXPECT_FALSE(h.engine.paused()) << "nothing to hold outside play";
  h.engine.request_pause();
  EXPECT_FALSE(h.engine.paused());
  EXPECT_EQ(p.watcher->frames, 2);

  in_play = true;
  h.engine.pointer().queue_back();
  h.step();
  EXPECT_TRUE(h.engine.paused());
  EXPECT_EQ(p.watcher->frames, 2) << "the frame that paused did not run";
  h.engine.pointer().queue_back();  // back again plays on, like a tap
  h.step();
  EXPECT_FALSE(h.engine.paused());
  EXPECT_EQ(recorded.size(), 1u);
}

}  // namespace

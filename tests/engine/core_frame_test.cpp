// The frame order, creation order, delayed calls, routines and destroys of the engine core.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/pointer_frame.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

// Writes what happens to it into a shared log.
class Recorder : public eng::Component {
 public:
  // Keeps a reference to the log, so the vector must outlive the component. The tests declare the
  // log before the harness, which makes the harness and its scene go first.
  Recorder(std::vector<std::string>& log, std::string label)
      : m_log(log), m_label(std::move(label)) {
    // Delayed calls name their target by string, so "later" must be registered here before
    // call_later("later", ...) can accept it.
    register_operation("later", [this] { m_log.push_back(m_label + ".later"); });
  }
  void on_create() override { m_log.push_back(m_label + ".create"); }
  void on_frame() override { m_log.push_back(m_label + ".frame"); }
  void on_contact(eng::GameObject& other) override {
    m_log.push_back(m_label + ".contact:" + other.name());
  }
  void on_overlap(eng::GameObject& other) override {
    m_log.push_back(m_label + ".overlap:" + other.name());
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_label;
};

// The child a1 must be logged between a and b; a breadth-first walk would give a, b, a1. The
// hidden a1 still gets its on_create.
TEST(EngineCore, CreationRunsDepthFirstInAuthoringOrderForShownAndHidden) {
  std::vector<std::string> log;
  EngineHarness h;
  h.load([&](eng::Scene& s) {
    auto& a = s.create("a");
    a.add<Recorder>(log, "a");
    auto& hidden = a.add_child("a1");
    hidden.add<Recorder>(log, "a1");
    hidden.set_shown(false);
    s.create("b").add<Recorder>(log, "b");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a1.create", "b.create"}));

  log.clear();
  h.step();
  // Hidden objects get no per-frame step.
  EXPECT_EQ(log, (std::vector<std::string>{"a.frame", "b.frame"}));
}

// Two separate reasons to be skipped: "o" is a disabled component on a shown object, while "c" is
// itself enabled and shown but sits under a hidden parent.
TEST(EngineCore, SwitchedOffComponentsAndHiddenAncestorsSkipTheFrameStep) {
  std::vector<std::string> log;
  EngineHarness h;
  Recorder* off = nullptr;
  eng::GameObject* parent = nullptr;
  h.load([&](eng::Scene& s) {
    parent = &s.create("p");
    parent->add_child("c").add<Recorder>(log, "c");
    off = &s.create("o").add<Recorder>(log, "o");
  });
  off->set_enabled(false);
  parent->set_shown(false);
  log.clear();
  h.step();
  EXPECT_TRUE(log.empty());
  // Showing the parent is enough to bring "c" back, since its own flag was never changed. "o"
  // stays disabled and so stays out of the log.
  parent->set_shown(true);
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"c.frame"}));
}

TEST(EngineCore, DelayedCallsRunWhileTheObjectIsHiddenAndEndWithIt) {
  std::vector<std::string> log;
  EngineHarness h;
  Recorder* rec = nullptr;
  h.load([&](eng::Scene& s) { rec = &s.create("r").add<Recorder>(log, "r"); });
  // The call is made before frame 0, so it falls due in frame 30. The 30 steps below run frames 0
  // to 29 and log nothing; the single step after them runs frame 30.
  rec->call_later("later", 0.5f);  // 30 frames
  // Hiding also silences the recorder's own "r.frame" entries, so whatever the log holds
  // afterwards comes from the delayed call alone.
  rec->object().set_shown(false);
  log.clear();
  h.step(30);
  EXPECT_TRUE(log.empty());
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.later"}));

  // This wait is 6 frames, and the 20 steps below go well past it. An empty log therefore means
  // the call was dropped with its object, not that it is still waiting. The rec pointer must not
  // be used after those steps.
  rec->call_later("later", 0.1f);
  h.scene().destroy(rec->object());
  log.clear();
  h.step(20);
  EXPECT_TRUE(log.empty());
}

TEST(EngineCore, UnknownOperationIsAnError) {
  std::vector<std::string> log;
  EngineHarness h;
  Recorder* rec = nullptr;
  h.load([&](eng::Scene& s) { rec = &s.create("r").add<Recorder>(log, "r"); });
  // The error comes from call_later itself when the name is looked up; no step is run, so it does
  // not wait for the delay to end.
  EXPECT_THROW(rec->call_later("nope", 1.0f), std::logic_error);
}

// Fires again whenever the previous shot's wait is over. The isShot flag is the gate between
// on_frame, which starts a routine only while it is true, and shoot(), which clears it before
// waiting and sets it again afterwards.
class Shooter : public eng::Component {
 public:
  std::vector<int64_t> steps;
  bool isShot = true;
  eng::Routine shoot() {
    // Must come before the co_await: the routine runs up to its first wait inside start_routine,
    // so the flag is already false when the next on_frame looks at it. Cleared later, a new
    // routine would start every frame.
    isShot = false;
    steps.push_back(scene().frame());
    co_await eng::wait_seconds(0.3f);
    isShot = true;
  }
  void on_frame() override {
    if (isShot) start_routine(shoot());
  }
};

TEST(EngineCore, RoutinesStartEagerlyAndResumeAfterTheirWait) {
  EngineHarness h;
  Shooter* shooter = nullptr;
  h.load([&](eng::Scene& s) { shooter = &s.create("s").add<Shooter>(); });
  // Runs frames 0 to 39, which takes in the third start at 38 but not a fourth, which would come
  // at 57.
  h.step(40);
  // First step at once in frame 0; the wait of 18 frames ends in frame 18's due step, so the next
  // starts in frame 19.
  EXPECT_EQ(shooter->steps, (std::vector<int64_t>{0, 19, 38}));
}

// Every wait counts, not only the first: a routine of two 0.3 s waits resumes at frames 18 and 36.
TEST(EngineCore, EachWaitOfARoutineLastsItsFullTime) {
  EngineHarness h;
  class Walker : public eng::Component {
   public:
    std::vector<int64_t> steps;
    eng::Routine walk() {
      for (int i = 0; i < 3; ++i) {
        steps.push_back(scene().frame());
        // Only the first two rounds wait, so the routine ends right after recording its third
        // frame.
        if (i < 2) co_await eng::wait_seconds(0.3f);
      }
    }
    // Started during creation, before any step, so the first entry is frame 0.
    void on_create() override { start_routine(walk()); }
    // Opting out of the per-frame step does not hold up routines: this one is still expected to
    // resume at frames 18 and 36.
    bool wants_frame() const override { return false; }
  };
  Walker* walker = nullptr;
  h.load([&](eng::Scene& s) { walker = &s.create("w").add<Walker>(); });
  h.step(60);
  EXPECT_EQ(walker->steps, (std::vector<int64_t>{0, 18, 36}));
}

TEST(EngineCore, ReloadBuildsAFreshSceneAndDropsPendingWork) {
  std::vector<std::string> log;
  EngineHarness h;
  int builds = 0;
  h.load([&](eng::Scene& s) {
    ++builds;
    auto& rec = s.create("r").add<Recorder>(log, "r");
    // Only the first build schedules a call, so an "r.later" in the log could come only from the
    // scene that was replaced. Its 0.2 s are 12 frames, well within the 30 steps below.
    if (builds == 1) rec.call_later("later", 0.2f);
  });
  h.engine.load_scene("Test");  // outside a frame: at once
  log.clear();
  h.step(30);
  EXPECT_EQ(builds, 2);
  // Counts one entry instead of comparing the whole log, because the new scene's recorder fills it
  // with "r.frame".
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.later"), 0);
}

TEST(EngineCore, LoadRequestedInsideAFrameHappensAtItsEnd) {
  EngineHarness h;
  int builds = 0;
  class Reloader : public eng::Component {
   public:
    // Asks to replace the scene that owns this component while its own method is still running,
    // which is why the load has to wait until the frame is over.
    void on_frame() override { scene().loader().load_scene(scene().name()); }
  };
  h.load([&](eng::Scene& s) {
    ++builds;
    // The second build leaves "x" out. Finding no "x" afterwards shows that the scene was
    // replaced, and no Reloader remains to ask for yet another load.
    if (builds == 1) s.create("x").add<Reloader>();
  });
  h.step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(h.scene().find("x"), nullptr);
}

TEST(EngineCore, DestroyRemovesAtTheEndOfTheFrameAndDelayedDestroyWaits) {
  EngineHarness h;
  eng::GameObject* a = nullptr;
  eng::GameObject* b = nullptr;
  h.load([&](eng::Scene& s) {
    a = &s.create("a");
    a->set_tag("T");
    b = &s.create("b");
  });
  const size_t before = h.scene().object_count();
  h.scene().destroy(*a);
  EXPECT_EQ(h.scene().find_with_tag("T"), nullptr);  // gone from queries at once
  // One second is 60 frames. The first step runs frame 0 and removes only "a"; the next 59 run
  // frames 1 to 59 with "b" still present; the last runs frame 60 and removes it.
  h.scene().destroy(*b, 1.0f);
  h.step();
  EXPECT_EQ(h.scene().object_count(), before - 1);
  h.step(59);
  EXPECT_NE(h.scene().find("b"), nullptr);
  h.step();
  EXPECT_EQ(h.scene().find("b"), nullptr);
}

TEST(EngineCore, FindWithTagSkipsHiddenObjects) {
  EngineHarness h;
  h.load([&](eng::Scene& s) {
    // Created first and given the same tag, so a search in creation order that ignored visibility
    // would return this one.
    auto& hidden = s.create("hidden");
    hidden.set_tag("Player");
    hidden.set_shown(false);
    s.create("shown").set_tag("Player");
  });
  ASSERT_NE(h.scene().find_with_tag("Player"), nullptr);
  EXPECT_EQ(h.scene().find_with_tag("Player")->name(), "shown");
}

TEST(EngineCore, SpawnedTemplateRunsCreationAtSpawnAndJoinsTheNextFrame) {
  std::vector<std::string> log;
  EngineHarness h;
  h.load([&](eng::Scene& s) { s.create("root"); });
  // Pairs a name with a builder that fills in the root object. The same name is what spawn_count
  // is asked for below.
  eng::Template tmpl{"egg", [&](eng::GameObject& root) {
                       root.add<Recorder>(log, "egg");
                       root.add_child("shell").add<Recorder>(log, "shell");
                     }};
  // The log is checked before any step, so both on_create calls, root first and then child, must
  // have happened inside spawn.
  auto& egg = h.scene().spawn(tmpl, {2.0f, 3.0f, 0.0f});
  EXPECT_EQ(log, (std::vector<std::string>{"egg.create", "shell.create"}));
  EXPECT_FLOAT_EQ(egg.position().x, 2.0f);
  EXPECT_EQ(h.scene().spawn_count("egg"), 1);
  log.clear();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"egg.frame", "shell.frame"}));
}

// A throwing component or template is the caller's error, but it must not leave the engine
// believing it is still inside a frame or a spawn: loads would then wait for good.
TEST(EngineCore, AThrowingFrameStepOrTemplateLeavesNoStateBehind) {
  EngineHarness h;
  class Thrower : public eng::Component {
   public:
    void on_frame() override { throw std::runtime_error("broken component"); }
  };
  int builds = 0;
  h.load([&](eng::Scene& s) {
    ++builds;
    if (builds == 1) s.create("x").add<Thrower>();
  });
  EXPECT_THROW(h.step(), std::runtime_error);
  // Had the exception left the engine marked as inside a frame, this load would be put off and
  // builds would still be 1.
  h.engine.load_scene("Test");  // outside a frame, so at once
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(h.scene().find("x"), nullptr);

  eng::Template broken{"broken", [](eng::GameObject&) { throw std::runtime_error("bad"); }};
  EXPECT_THROW(h.scene().spawn(broken, {}), std::runtime_error);
  EXPECT_TRUE(h.scene().loaded());
}

// The frame order: input, physics and its notices, per-frame steps, due calls then routines.
TEST(EngineCore, FrameOrderIsInputPhysicsFrameStepsThenDueWork) {
  std::vector<std::string> log;
  EngineHarness h;
  class Probe : public eng::Component {
   public:
    explicit Probe(std::vector<std::string>& log) : m_log(log) {
      register_operation("clicked", [this] { m_log.push_back("click"); });
      register_operation("due", [this] { m_log.push_back("due"); });
    }
    void on_frame() override {
      if (eng::pointer_of(*this).released_this_frame()) m_log.push_back("frame-saw-release");
      m_log.push_back("frame");
    }
    void on_contact(eng::GameObject&) override { m_log.push_back("contact"); }
    eng::Routine routine() {
      // Even a zero wait must suspend. The routine starts eagerly, before the step, so without a
      // suspension "routine" would stand ahead of "click" in the log.
      co_await eng::wait_seconds(0.0f);
      m_log.push_back("routine");
    }

   private:
    std::vector<std::string>& m_log;
  };
  Probe* probe = nullptr;
  h.load([&](eng::Scene& s) {
    auto& ball = s.create("ball");
    ball.set_position(0, 0.3f);
    ball.add<eng::RigidBody>(eng::BodyType::Dynamic);
    ball.add<eng::BoxCollider>(0.5f, 0.5f);
    probe = &ball.add<Probe>(log);
    auto& floor = s.create("floor");
    floor.add<eng::BoxCollider>(10.0f, 0.1f);
    auto& button = s.create("clicked");
    button.add<eng::UiRect>(100.0f, 50.0f);
    button.add<eng::Button>(probe, "clicked");
  });
  // Let the ball fall until the contact is imminent, then look at one frame.
  for (int i = 0; i < 60 && std::find(log.begin(), log.end(), "contact") == log.end(); ++i) {
    // Each pass starts with an empty log and the loop stops as soon as "contact" appears, so the
    // log ends up holding exactly the one frame in which the ball landed.
    log.clear();
    // The delayed call and the routine are used up by each frame, so both are set up again on
    // every pass.
    probe->call_later("due", 0.0f);
    probe->start_routine(probe->routine());
    h.press("clicked");
    h.step();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"click", "contact", "frame-saw-release", "frame", "due",
                                           "routine"}));
}

}  // namespace

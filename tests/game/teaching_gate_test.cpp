// The one-time tutorial gate: it blocks eggs and halts the bird at the gate until confirmed.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/uncover_guard.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace {

namespace keys = nestward::keys;
using Bird = nestward::flags::s_birdMovement_shared;
using test_support::GameHarness;

// Far enough out that a body 0.8 wide, spanning -5.4 to -4.6, does not touch the gate, which spans
// -0.5 to 0.5.
constexpr float kAway = -5.0f;

// Holds one gate scene with a player and an egg parked outside the gate. The pointers stay null
// until load() has run, while store() can be used before it to seed what the gate reads at
// creation.
struct GateFixture {
  GameHarness h;
  nestward::s_teachingSteps* gate = nullptr;
  eng::BoxCollider* gate_collider = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* player = nullptr;
  eng::GameObject* egg = nullptr;

  eng::SaveStore& store() { return *h.store; }

  // The builder refills the fixture's pointers each time it runs, so after the scene is loaded
  // again they point at the new objects and not at the old ones.
  void load() {
    h.load([this](eng::Scene& s) {
      auto& g = s.create("teachingGate");
      gate_collider = &g.add<eng::BoxCollider>(1.0f, 6.0f, true);
      gate = &g.add<nestward::s_teachingSteps>();
      panel = &s.create("teachingPanel");
      panel->set_shown(false);
      panel->add_child("isTeached").add<eng::Button>(gate, "isTeached");
      gate->teaching = {panel};
      player = body(s, "bird", nestward::tags::Player);
      egg = body(s, "egg", nestward::tags::Eggs);
    });
  }

  static eng::GameObject* body(eng::Scene& s, const char* name, const char* tag) {
    auto& o = s.create(name);
    o.set_tag(tag);
    o.set_position(kAway, 0.0f);
    // Dynamic, so it meets the gate's static trigger; weightless, so it stays where it is put.
    o.add<eng::RigidBody>(eng::BodyDefinition{.gravity_scale = 0.0f});
    // The body is 0.8 square, so placing its centre at the origin puts it wholly inside the gate's
    // 1 by 6 box.
    o.add<eng::BoxCollider>(0.8f, 0.8f);
    return &o;
  }

  // Moves the object into the gate and lets physics report it.
  void enter(eng::GameObject* o) {
    o->set_position(0.0f, 0.0f);
    h.step(2);
  }
  // Ends the contact, so that a following enter() is a new meeting with the gate and not a
  // continued one.
  void leave(eng::GameObject* o) {
    o->set_position(kAway, 0.0f);
    h.step(2);
  }
};

TEST(TeachingGate, BeforeConfirmationItBlocksEggsAndHaltsOnlyThePlayer) {
  GateFixture f;
  f.load();
  EXPECT_TRUE(Bird::isFinish_Started);
  EXPECT_TRUE(f.gate_collider->enabled());

  f.enter(f.egg);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_FALSE(f.panel->shown());

  f.enter(f.player);
  EXPECT_TRUE(Bird::isDead);
  EXPECT_TRUE(f.panel->shown());

  // The panel came by itself: its button takes presses once a finger could have meant it.
  f.h.step(eng::UncoverGuard::kGuardFrames);
  f.h.press("isTeached");
  f.h.step();
  EXPECT_FALSE(Bird::isFinish_Started);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_FALSE(f.panel->shown());
  EXPECT_EQ(f.store().get_int(keys::isTeacheing), 1);

  // The collider stays on in this scene, but the saved confirmation is read again.
  EXPECT_TRUE(f.gate_collider->enabled());
  f.leave(f.player);
  f.enter(f.player);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_FALSE(f.panel->shown());
}

TEST(TeachingGate, OnceConfirmedCreationLiftsTheEggBlockAndSwitchesTheGateOff) {
  // Values other than 1 count as confirmed too, including a negative one. Each pass builds its own
  // fixture, so no store or scene carries over.
  for (int32_t stored : {1, 2, -1}) {
    SCOPED_TRACE(stored);
    GateFixture f;
    f.store().set_int(keys::isTeacheing, stored);
    // Set after the fixture is built and before the load, so the false expected below must be
    // written by the gate's creation.
    Bird::isFinish_Started = true;  // left by a win in the run before
    f.load();
    EXPECT_FALSE(Bird::isFinish_Started);
    EXPECT_FALSE(f.gate_collider->enabled());
    f.enter(f.player);
    EXPECT_FALSE(Bird::isDead);
    EXPECT_FALSE(f.panel->shown());
  }
}

TEST(TeachingGate, ConfirmingWorksTheSameWithThePanelHidden) {
  GateFixture f;
  f.load();
  // The player never enters the gate here, so the halt is set by hand to show that confirming
  // clears it without the panel having been opened.
  Bird::isDead = true;
  f.gate->call("isTeached");
  EXPECT_FALSE(Bird::isFinish_Started);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_FALSE(f.panel->shown());
  EXPECT_EQ(f.store().get_int(keys::isTeacheing), 1);
}

TEST(TeachingGate, ErasingEveryKeyBringsTheTutorialBackAtTheNextCreation) {
  GateFixture f;
  f.store().set_int(keys::isTeacheing, 1);
  f.load();
  EXPECT_FALSE(Bird::isFinish_Started);
  f.store().erase_all();
  f.h.step();
  EXPECT_FALSE(Bird::isFinish_Started);  // nothing changes in this scene
  // Creation reads the key again and finds it erased, so the block returns. The same builder runs,
  // which makes gate_collider, player and panel below the new scene's objects.
  f.h.engine.load_scene("Test");
  EXPECT_TRUE(Bird::isFinish_Started);
  EXPECT_TRUE(f.gate_collider->enabled());
  f.enter(f.player);
  EXPECT_TRUE(Bird::isDead);
  EXPECT_TRUE(f.panel->shown());
}

}  // namespace

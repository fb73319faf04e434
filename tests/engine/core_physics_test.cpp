// Bodies, colliders and their notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

// Notes the other object's name for each notice, so a test can check who was met and also how
// often. Contacts and overlaps are kept apart because solid colliders and triggers report
// differently.
class Listener : public eng::Component {
 public:
  std::vector<std::string> contacts;
  std::vector<std::string> overlaps;
  void on_contact(eng::GameObject& other) override { contacts.push_back(other.name()); }
  void on_overlap(eng::GameObject& other) override { overlaps.push_back(other.name()); }
};

// A ball above a floor, with pointers into the scene for the test to use. They are valid for the
// scene that build() last filled in; a reload that runs build() again replaces them.
struct DropScene {
  eng::GameObject* ball = nullptr;
  eng::GameObject* floor = nullptr;
  Listener* ball_listener = nullptr;
  Listener* floor_listener = nullptr;
  eng::BoxCollider* floor_collider = nullptr;

  void build(eng::Scene& s, bool floor_is_trigger = false) {
    ball = &s.create("ball");
    // The ball's lower edge is at 1.0 - 0.25 = 0.75 and the floor's top at 0.1, so there is a gap
    // of 0.65 and no contact at load.
    ball->set_position(0, 1.0f);
    // With rotation fixed the box lands flat, which keeps its resting height predictable.
    ball->add<eng::RigidBody>(eng::BodyDefinition{.fixed_rotation = true});
    ball->add<eng::BoxCollider>(0.5f, 0.5f);
    ball_listener = &ball->add<Listener>();
    floor = &s.create("floor");
    floor_collider = &floor->add<eng::BoxCollider>(10.0f, 0.2f, floor_is_trigger);
    floor_listener = &floor->add<Listener>();
  }
};

TEST(EnginePhysics, ContactBeginReachesBothSidesOnceEvenWhenSwitchedOff) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s); });
  d.ball_listener->set_enabled(false);  // notices still reach switched-off components
  h.step(90);
  // After 90 steps the ball has been lying on the floor for a while, so a single entry shows that
  // the notice marks the beginning of a contact and is not repeated while it lasts.
  EXPECT_EQ(d.ball_listener->contacts, (std::vector<std::string>{"floor"}));
  EXPECT_EQ(d.floor_listener->contacts, (std::vector<std::string>{"ball"}));
  EXPECT_NEAR(d.ball->position().y, 0.1f + 0.25f, 0.05f);  // resting on the floor
}

TEST(EnginePhysics, TriggersReportOverlapAndDoNotPush) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s, true); });
  h.step(40);
  EXPECT_EQ(d.ball_listener->overlaps, (std::vector<std::string>{"floor"}));
  EXPECT_TRUE(d.ball_listener->contacts.empty());
  // On a solid floor the centre would rest at 0.35, so a height below zero is possible only if the
  // trigger did not hold the ball.
  EXPECT_LT(d.ball->position().y, 0.0f);  // fell through
}

TEST(EnginePhysics, SwitchedOffColliderAndHiddenObjectLeaveTheSimulation) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s); });
  // Switched off before the first step, so the ball has had no chance to touch the floor.
  d.floor_collider->set_enabled(false);
  h.step(40);
  EXPECT_TRUE(d.ball_listener->contacts.empty());
  EXPECT_LT(d.ball->position().y, 0.0f);

  EngineHarness h2;
  DropScene d2;
  h2.load([&](eng::Scene& s) { d2.build(s); });
  d2.ball->set_shown(false);
  h2.step(40);
  EXPECT_FLOAT_EQ(d2.ball->position().y, 1.0f);  // a hidden body does not fall
  d2.ball->set_shown(true);
  h2.step(60);
  EXPECT_EQ(d2.ball_listener->contacts, (std::vector<std::string>{"floor"}));
}

TEST(EnginePhysics, AHiddenStaticColliderLeavesTheWorldAndComesBackWhenShown) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s); });
  // Counted right after the load: bodies exist before the first step. Later changes are read after
  // a step, when the world has caught up with the scene.
  const auto bodies = h.engine.physics().body_count();
  d.floor->set_shown(false);
  h.step();
  EXPECT_EQ(h.engine.physics().body_count(), bodies - 1);
  d.floor->set_shown(true);
  h.step(90);
  EXPECT_EQ(h.engine.physics().body_count(), bodies);
  // The floor was away for a single step while the ball was still high above it, so hiding and
  // showing it adds no second contact.
  EXPECT_EQ(d.ball_listener->contacts, (std::vector<std::string>{"floor"}));

  // Destroying it while hidden, and tearing the scene down after, leave nothing behind.
  d.floor->set_shown(false);
  h.step();
  h.scene().destroy(*d.floor);
  h.step();
  // Still one less, not two: the body had left when the floor was hidden, and destroying the
  // object must not take it out again.
  EXPECT_EQ(h.engine.physics().body_count(), bodies - 1);
  h.engine.load_scene("Test");
}

// An object that hides itself on a notice has left the world: the other notices of the same step
// no longer reach it, nor its children.
TEST(EnginePhysics, NoticesStopForAnObjectHiddenEarlierInTheSameDelivery) {
  class HidesOnContact : public Listener {
   public:
    void on_contact(eng::GameObject& other) override {
      // The contact is recorded before the object hides, so the list shows the one notice that did
      // arrive.
      Listener::on_contact(other);
      object().set_shown(false);
    }
  };
  EngineHarness h;
  HidesOnContact* bird = nullptr;
  Listener* feet = nullptr;
  h.load([&](eng::Scene& s) {
    // Two floor pieces under one wide body: both contacts begin in the same step.
    for (float x : {-1.0f, 1.0f}) {
      auto& floor = s.create(x < 0 ? "floor a" : "floor b");
      floor.set_position(x, 0.0f);
      floor.add<eng::BoxCollider>(1.0f, 0.2f);
    }
    auto& body = s.create("bird");
    body.set_position(0, 1.0f);
    body.add<eng::RigidBody>(eng::BodyDefinition{.fixed_rotation = true});
    body.add<eng::BoxCollider>(3.0f, 0.4f);
    bird = &body.add<HidesOnContact>();
    auto& child = body.add_child("feet");
    // Same size and place as the parent's box, so the child's contacts begin in the same step and
    // would be reported if hiding the parent did not stop them.
    child.add<eng::BoxCollider>(3.0f, 0.4f);
    feet = &child.add<Listener>();
  });
  h.step(60);
  EXPECT_EQ(bird->contacts.size(), 1u);
  EXPECT_TRUE(feet->contacts.empty());
}

TEST(EnginePhysics, ChildColliderJoinsTheAncestorBodyAndReportsToItsOwnObject) {
  EngineHarness h;
  eng::GameObject* bird = nullptr;
  Listener* bird_listener = nullptr;
  Listener* feet_listener = nullptr;
  h.load([&](eng::Scene& s) {
    bird = &s.create("bird");
    bird->set_position(0, 2.0f);
    bird->add<eng::RigidBody>(eng::BodyDefinition{.fixed_rotation = true});
    bird->add<eng::BoxCollider>(0.8f, 0.8f);
    bird_listener = &bird->add<Listener>();
    auto& feet = bird->add_child("feet");
    // The feet reach down to 0.5 + 0.1 = 0.6 below the bird's centre and the bird's own box only
    // to 0.4, so the feet alone touch the floor.
    feet.set_local_position({0, -0.5f, 0});
    feet.add<eng::BoxCollider>(0.6f, 0.2f);
    feet_listener = &feet.add<Listener>();
    s.create("floor").add<eng::BoxCollider>(10.0f, 0.2f);
  });
  EXPECT_EQ(h.engine.physics().body_count(), 2u);  // bird and floor: the feet have no body
  h.step(120);
  EXPECT_EQ(feet_listener->contacts, (std::vector<std::string>{"floor"}));
  // Both colliders belong to one body, but a notice goes to the object that holds the touching
  // collider, not to the owner of the body.
  EXPECT_TRUE(bird_listener->contacts.empty());
  // The feet (0.2 tall, centre 0.5 below) stand on the floor top at 0.1.
  EXPECT_NEAR(bird->position().y, 0.1f + 0.1f + 0.5f, 0.05f);
  EXPECT_NEAR(bird->find_child("feet")->position().y, bird->position().y - 0.5f, 1e-4f);
}

TEST(EnginePhysics, VelocitySetAndObjectMovedByTheGame) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s); });
  auto* body = d.ball->get<eng::RigidBody>();
  // Lets the ball settle first, so the velocity set next carries it along the floor and not
  // through the air.
  h.step(60);
  body->set_velocity({3.0f, 0.0f});
  h.step(60);
  // 60 steps of 1/60 s at 3 m/s make 3 m; the tolerance leaves little room for the floor to slow
  // the ball.
  EXPECT_NEAR(d.ball->position().x, 3.0f, 0.1f);
  d.ball->set_position(-5.0f, 1.0f);
  h.step();
  // One step moves the ball 3 / 60 = 0.05 m from the place it was put. The tolerance of 0.02 is
  // smaller than that, so the check fails if moving the object drops its velocity.
  EXPECT_NEAR(d.ball->position().x, -5.0f + 3.0f / 60.0f, 0.02f);
}

TEST(EnginePhysics, ForceIsAppliedOnceOverOneStep) {
  EngineHarness h;
  eng::GameObject* box = nullptr;
  h.load([&](eng::Scene& s) {
    box = &s.create("box");
    // Without gravity the force is the only thing that changes the velocity.
    box->add<eng::RigidBody>(eng::BodyDefinition{.gravity_scale = 0.0f});
    box->add<eng::BoxCollider>(1.0f, 1.0f);  // density 1: mass 1
  });
  box->get<eng::RigidBody>()->apply_force({-150.0f, 100.0f});
  h.step();
  const eng::Vec2 v = box->get<eng::RigidBody>()->velocity();
  // Velocity gained is force / mass * time: -150 / 1 / 60 = -2.5 across and 100 / 60, about 1.67,
  // up.
  EXPECT_NEAR(v.x, -150.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(v.y, 100.0f / 60.0f, 1e-3f);
  h.step();
  // Still -2.5 after a second step. A force that stayed on the body would have made it -5.
  EXPECT_NEAR(box->get<eng::RigidBody>()->velocity().x, -150.0f / 60.0f, 1e-3f);
}

TEST(EnginePhysics, DestroyedBodiesLeaveTheWorld) {
  EngineHarness h;
  DropScene d;
  h.load([&](eng::Scene& s) { d.build(s); });
  const auto before = h.engine.physics().body_count();
  h.scene().destroy(*d.ball);
  h.step();
  EXPECT_EQ(h.engine.physics().body_count(), before - 1);
}

}  // namespace

/*
 * Steps small components that follow or react to other objects through whole frames: a slider
 * pinned to an anchor, a walking effect that depends on the surface touched, and a ball that flies
 * and then expires. Each scene is built inside load, and state is changed between steps. Contacts
 * are delivered by calling the handler directly, so no collision has to be staged.
 */
#include <gtest/gtest.h>

#include "engine/base/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/bird/s_ballMoving.hpp"
#include "game/bird/s_sliderBarsetPos.hpp"
#include "game/bird/s_walkeffectManager.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;

TEST(SliderBarsetPos, PinsTheRewardSliderToItsObjectAtDepthZero) {
  test_support::GameHarness h;
  eng::GameObject* anchor = nullptr;
  eng::GameObject* slider = nullptr;
  h.load([&](eng::Scene& s) {
    slider = &s.create("reward slider");
    // Starts off target on every axis, so an untouched slider cannot pass.
    slider->set_position(eng::Vec3{-4.0f, 9.0f, 5.0f});
    anchor = &s.create("anchor");
    anchor->set_position(eng::Vec3{3.0f, 4.0f, 7.0f});
    anchor->add<s_sliderBarsetPos>().rewardCount_slider = slider;
  });
  h.step();
  EXPECT_EQ(slider->position(), (eng::Vec3{3.0f, 4.0f, 0.0f}));
  anchor->set_position(eng::Vec3{6.5f, -1.0f, 7.0f});
  h.step();
  EXPECT_EQ(slider->position(), (eng::Vec3{6.5f, -1.0f, 0.0f}));
}

// One object stands in for every surface, since touch() changes its tag before each contact.
struct WalkEffect : ::testing::Test {
  test_support::GameHarness h;
  s_walkeffectManager* walker = nullptr;
  eng::GameObject* effect = nullptr;
  eng::GameObject* other = nullptr;
  void SetUp() override {
    h.load([&](eng::Scene& s) {
      effect = &s.create("walk effect");
      effect->set_shown(false);
      other = &s.create("touched");
      walker = &s.create("feet").add<s_walkeffectManager>();
      walker->walkEffect = effect;
    });
  }
  void touch(const char* tag) {
    other->set_tag(tag);
    walker->on_contact(*other);
  }
};

TEST_F(WalkEffect, ShownOnGroundAndHiddenOnAnythingElse) {
  const struct {
    const char* tag;
    bool shown;
  } cases[] = {{tags::Ground, true}, {tags::Ground1, false}, {tags::Ground, true},
               {tags::Eggs, false},  {tags::Ground, true},   {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    touch(c.tag);
    h.step();
    EXPECT_EQ(effect->shown(), c.shown);
  }
}

TEST_F(WalkEffect, OutOfPlayItIgnoresContactsAndStaysHidden) {
  touch(tags::Ground);
  Bird::isDead = true;
  touch(tags::Ground1);
  // Checked before the step: Ground1 would normally hide the effect, so still being shown proves
  // the contact was skipped. The next frame then hides it because the bird is dead.
  EXPECT_TRUE(effect->shown()) << "the contact was ignored";
  h.step();
  EXPECT_FALSE(effect->shown());
  touch(tags::Ground);
  h.step();
  EXPECT_FALSE(effect->shown());
}

TEST(BallMoving, FliesRightWithItsFallCutEachFrameAndGoesAfterFiveSeconds) {
  test_support::GameHarness h;
  eng::GameObject* ball = nullptr;
  h.load([&](eng::Scene& s) {
    ball = &s.create("ball");
    ball->add<eng::RigidBody>();
    ball->add<s_ballMoving>();
  });
  auto* moving = ball->get<s_ballMoving>();
  EXPECT_EQ(moving->_rb, ball->get<eng::RigidBody>());
  EXPECT_FLOAT_EQ(moving->speed, 300.0f);
  // Kept because the ball's pointers cannot be used once it is destroyed.
  const uint64_t id = ball->id();

  moving->_rb->set_velocity(eng::Vec2{0.0f, -30.0f});
  h.step();
  // Speed 300 times a frame of 1/60 second gives 5.
  EXPECT_NEAR(moving->_rb->velocity().x, 5.0f, 1e-5f);
  // -30 (and at most one step of gravity), scaled by the frame time.
  EXPECT_NEAR(moving->_rb->velocity().y, -30.0f / 60.0f, 0.01f);
  // Each frame multiplies the fall by 1/60 again, so -0.5 shrinks to about -0.008 one frame later.
  h.step(100);
  EXPECT_GT(moving->_rb->velocity().y, -0.01f) << "gravity never builds up";

  // Brings the total to 1 + 100 + 199 = 300 frames, five seconds at 60 per second; the ball goes
  // on the following step.
  h.step(199);
  EXPECT_NE(h.scene().find_by_id(id), nullptr) << "repeated requests do not push the end back";
  h.step();
  EXPECT_EQ(h.scene().find_by_id(id), nullptr);
}

}  // namespace
}  // namespace nestward

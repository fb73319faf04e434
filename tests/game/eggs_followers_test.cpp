/*
 * Runs one set of tests against two egg followers, which differ here only in their sideways offset
 * from the bird. SetUp builds a scene with a bird and one egg, and most tests then hand a tagged
 * object straight to on_contact; the last one lets physics deliver the contact. Results are read
 * from the egg's visibility, its presence in the scene and the Bird flags. Those flags are static
 * rather than part of the scene, so a test that repeats its setup clears them by hand.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/bird/s_eggsManager.hpp"
#include "game/bird/s_new_eggsManager.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;

// The offset is an integer in hundredths because a float template argument needs C++20; -7 becomes
// -0.07.
template <class Follower, int OffsetHundredths>
struct Kind {
  using Type = Follower;
  static constexpr float offset = OffsetHundredths / 100.0f;
};

// An egg of the kind under test, already spawned, the "Player" bird, and one object per tag.
template <class K>
struct EggFollower : ::testing::Test {
  using Follower = typename K::Type;
  test_support::GameHarness h;
  eng::GameObject* player = nullptr;
  eng::GameObject* egg = nullptr;
  Follower* follower = nullptr;
  uint64_t egg_id = 0;

  void SetUp() override {
    h.load([&](eng::Scene& s) {
      // Made first and tagged in lower case, so a player lookup that ignored case would find this
      // object instead of the bird.
      s.create("decoy").set_tag("player");
      player = &s.create("bird");
      player->set_tag(tags::Player);
      player->set_position(eng::Vec3{2.0f, 1.0f, 0.0f});
    });
    const eng::Template egg_template{
        "egg", [](eng::GameObject& root) {
          auto& f = root.add<Follower>();
          f.particalSystem_dieEffect = eng::Template{"egg break", [](eng::GameObject&) {}};
        }};
    egg = &h.scene().spawn(egg_template, eng::Vec3{2.0f, 0.5f, 3.0f});
    follower = egg->get<Follower>();
    // Kept because the egg pointer dangles once the egg is destroyed; only a lookup by id can tell
    // whether it still exists.
    egg_id = egg->id();
  }

  eng::GameObject& tagged(const char* tag) {
    auto& o = h.scene().create(tag);
    o.set_tag(tag);
    return o;
  }
  bool egg_exists() { return h.scene().find_by_id(egg_id) != nullptr; }
  // Call this straight after the contact, with no step between: hiding and the break effect must
  // be immediate, and removal must come on the 61st frame, not the 60th.
  void expect_broken() {
    EXPECT_FALSE(egg->shown());
    EXPECT_EQ(h.scene().spawn_count("egg break"), 1);
    EXPECT_EQ(h.scene().find("egg break")->position(), egg->position());
    // The contact came between frames, so the coming frame is the one it belongs to.
    h.step(60);
    EXPECT_TRUE(egg_exists()) << "the broken egg lingers for a second";
    h.step();
    EXPECT_FALSE(egg_exists());
  }
};

using Kinds = ::testing::Types<Kind<s_eggsManager, -7>, Kind<s_new_eggsManager, 0>>;
TYPED_TEST_SUITE(EggFollower, Kinds);

TYPED_TEST(EggFollower, FindsThePlayerAtCreation) {
  EXPECT_EQ(this->follower->birds, this->player);
}

TYPED_TEST(EggFollower, FollowsTheBirdsXOnlyAndFlattensDepth) {
  this->player->set_position(eng::Vec3{5.5f, 4.0f, 2.0f});
  // All three coordinates differ from the expected result or from the bird's, so copying y or
  // keeping z would show. For the -7 kind x becomes 5.5 - 0.07 = 5.43.
  this->egg->set_position(eng::Vec3{0.0f, -1.25f, 3.0f});
  this->h.step();
  const eng::Vec3 at = this->egg->position();
  EXPECT_FLOAT_EQ(at.x, 5.5f + TypeParam::offset);
  EXPECT_FLOAT_EQ(at.y, -1.25f) << "only gravity and contacts move an egg up and down";
  EXPECT_EQ(at.z, 0.0f);
}

TYPED_TEST(EggFollower, WallLeavesTheEggBehind) {
  this->follower->on_contact(this->tagged(tags::Ground1));
  EXPECT_FALSE(this->follower->enabled());
  this->player->set_position(eng::Vec3{9.0f, 1.0f, 0.0f});
  this->h.step(3);
  // No frame ran before the wall contact, so x is still the spawn position, without the offset.
  EXPECT_FLOAT_EQ(this->egg->position().x, 2.0f);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_TRUE(this->egg->shown());
}

TYPED_TEST(EggFollower, FinishGateHaltsTheRunAndBreaksTheEgg) {
  for (const bool left_behind : {false, true}) {
    SCOPED_TRACE(left_behind);
    // Builds a fresh scene for each pass, since the first pass destroys its egg. The second pass
    // shows that a disabled follower still answers the gate.
    this->SetUp();
    if (left_behind) this->follower->on_contact(this->tagged(tags::Ground1));
    this->follower->on_contact(this->tagged(tags::Finish));
    EXPECT_TRUE(Bird::isHited);
    EXPECT_TRUE(Bird::isDead);
    this->expect_broken();
    Bird::isHited = false;
    Bird::isDead = false;
  }
}

TYPED_TEST(EggFollower, SpikesBreakTheEggWithoutTouchingFlags) {
  this->follower->on_contact(this->tagged(tags::Finish_2));
  EXPECT_FALSE(Bird::isHited);
  EXPECT_FALSE(Bird::isDead);
  this->expect_broken();
}

TYPED_TEST(EggFollower, RemoverTakesTheEggAtOnceEvenLeftBehind) {
  this->follower->on_contact(this->tagged(tags::Ground1));
  this->follower->on_contact(this->tagged(tags::Delete));
  EXPECT_FALSE(this->egg_exists());
  EXPECT_EQ(this->h.scene().spawn_count("egg break"), 0);
}

TYPED_TEST(EggFollower, OtherTagsDoNothing) {
  for (const char* tag : {tags::Ground, tags::Eggs, tags::Player, "finish", "Z"}) {
    this->follower->on_contact(this->tagged(tag));
  }
  EXPECT_TRUE(this->follower->enabled());
  EXPECT_TRUE(this->egg->shown());
  EXPECT_FALSE(Bird::isDead);
  EXPECT_FALSE(Bird::isHited);
}

TYPED_TEST(EggFollower, FallingOntoTheGateHaltsTheRunThroughPhysics) {
  auto& gate = this->tagged(tags::Finish);
  // Placed under the x that the follower will give the egg, at depth 0, so the falling egg meets
  // it.
  gate.set_position(eng::Vec3{2.0f + TypeParam::offset, -2.0f, 0.0f});
  gate.template add<eng::BoxCollider>(4.0f, 0.5f);
  this->h.engine.physics().attach_subtree(gate);
  this->egg->template add<eng::RigidBody>();
  this->egg->template add<eng::BoxCollider>(0.6f, 0.6f);
  this->h.engine.physics().attach_subtree(*this->egg);
  // The loop below ends on this flag, so a leftover true would skip it without a single frame.
  Bird::isDead = false;
  for (int i = 0; i < 120 && !Bird::isDead; ++i) this->h.step();
  EXPECT_TRUE(Bird::isDead) << "the bird itself never touched anything";
  EXPECT_TRUE(Bird::isHited);
  EXPECT_FALSE(this->egg->shown());
}

}  // namespace
}  // namespace nestward

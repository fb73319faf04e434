// Each payment shows and sounds where it happens, in the real gameplay scene: a "+30" over the
// bird and a coin for a paid landing, a tick for every coin of the bonus phase.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "game/reward/s_buttomBird.hpp"
#include "game/state/shared_flags.hpp"
#include "gameplay_fixture.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;

struct PayoutFeedbackTest : ::testing::Test {
  test_support::GameplayFixture f;
  s_buttomBird* feet = nullptr;
  eng::GameObject* floor = nullptr;

  void SetUp() override {
    f.h.store->set_int(keys::level, 0);
    f.h.store->set_int(keys::isRestart, 1);
    f.h.store->set_int(keys::isTeacheing, 1);
    f.h.store->set_string(keys::gift, keys::gift_got);
    f.open();
    feet = f.h.scene().find("Bottom bird")->get<s_buttomBird>();
    floor = f.h.scene().find("Floor");
    ASSERT_NE(feet, nullptr);
    ASSERT_NE(floor, nullptr);
    f.h.tap();  // the run starts
    f.h.step(5);
    s_buttomBird::needReward = true;  // as after the first egg
  }
  int64_t pops() { return f.h.scene().spawn_count("landing payout"); }
  int32_t coins() { return f.h.store->get_int(keys::coins); }
};

TEST_F(PayoutFeedbackTest, EveryPaidLandingRisesAsPlus30WithACoinSound) {
  ASSERT_FALSE(Bird::isDead);
  for (int landing = 1; landing <= 2; ++landing) {
    feet->on_contact(*floor);
    f.h.step();
    EXPECT_EQ(pops(), landing);
    EXPECT_EQ(f.h.audio.last_clip(), "coin");
    f.h.step(30);
  }
  // It rises from over the bird and is gone within a second.
  const eng::GameObject* pop = f.h.scene().find("landing payout");
  ASSERT_NE(pop, nullptr);
  const float bird_y = f.h.scene().find("Bird")->position().y;
  EXPECT_GT(pop->position().y, bird_y + 1.0f);
  f.h.step(60);
  EXPECT_EQ(f.h.scene().find("landing payout"), nullptr);
}

TEST_F(PayoutFeedbackTest, TheBonusPhaseTicksOnEveryCoin) {
  for (int i = 0; i < 3; ++i) feet->on_contact(*floor);
  f.h.step();
  ASSERT_TRUE(feet->countRewardtime);
  int ticks = 0;
  int paid = 0;
  int32_t before = coins();
  for (int frame = 0; frame < 120; ++frame) {
    const int plays = f.h.audio.plays();
    f.h.step();
    // A coin paid in one frame is heard in the next.
    if (coins() > before) ++paid;
    if (f.h.audio.plays() > plays && f.h.audio.last_clip() == "coin_tick") ++ticks;
    before = coins();
  }
  EXPECT_GE(paid, 6);
  EXPECT_NEAR(ticks, paid, 1);
}

TEST_F(PayoutFeedbackTest, LandingsThatPayNothingShowNothing) {
  s_buttomBird::needReward = false;
  feet->on_contact(*floor);
  f.h.step(2);
  EXPECT_EQ(pops(), 0);
  EXPECT_NE(f.h.audio.last_clip(), "coin");
}

}  // namespace
}  // namespace nestward

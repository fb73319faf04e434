// In the real scene: Escape ("back") closes only what loses nothing, and the win panel says what
// a player expects (the level, the end of the cycle, the run's coins, stars that land in turn).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/text.hpp"
#include "game/reward/win_extras.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "gameplay_fixture.hpp"

namespace nestward {
namespace {

struct Gameplay : test_support::GameplayFixture {
  std::vector<eng::ScriptEvent> recorded;
  Gameplay() { h.engine.pointer().recording = &recorded; }
  void back() {
    h.engine.pointer().queue_back();
    h.step(2);
  }
  std::string text(const std::string& name) { return h.scene().find(name)->get<eng::Text>()->text; }
};

TEST(EscapeKey, ClosesTheShopAndKeepsProgressButNeverLeavesTheGiftOrErases) {
  Gameplay g;
  g.h.store->set_string(keys::gift, keys::gift_got);
  g.open();
  g.h.press("openShop");
  g.h.step();
  g.h.press("askDeletePref");
  g.h.step();
  ASSERT_TRUE(g.shown("Erase confirmation"));
  g.back();
  EXPECT_FALSE(g.shown("Erase confirmation")) << "KEEP answers";
  EXPECT_TRUE(g.shown("closeShop"));
  g.back();
  EXPECT_FALSE(g.shown("closeShop")) << "then BACK";
  EXPECT_TRUE(g.shown("clickedTostart"));
  g.back();  // on the menu there is nothing to close and no run to pause
  EXPECT_TRUE(g.shown("clickedTostart"));
  EXPECT_FALSE(g.h.engine.paused());
  ASSERT_EQ(g.recorded.size(), 4u);
  EXPECT_EQ(g.recorded[2].control, "keepProgress");
  EXPECT_EQ(g.recorded[3].control, "closeShop");

  Gameplay gift;  // a new player meets the gift page
  gift.open();
  ASSERT_TRUE(gift.shown("Gift page"));
  gift.back();
  EXPECT_TRUE(gift.shown("Gift page")) << "its X is never pressed for the player";
  EXPECT_TRUE(gift.recorded.empty());
}

TEST(WinPanel, NamesTheLevelAndTheEndOfTheCycle) {
  for (const int level : {0, 3, 7}) {
    SCOPED_TRACE(level);
    Gameplay g;
    g.h.store->set_int(keys::level, level);
    g.h.store->set_int(keys::isRestart, 1);
    g.h.store->set_string(keys::gift, keys::gift_got);
    g.open();
    EXPECT_EQ(g.text("Level number"), "LEVEL " + std::to_string(level + 1));
    EXPECT_EQ(g.text("Win title"), level == 7 ? "ALL 8 LEVELS DONE!" : "LEVEL COMPLETE");
    EXPECT_EQ(g.h.scene().find("Cycle note")->shown(), level == 7);
  }
}

TEST(WinPanel, TheStarsLandOneByOneWithASoundForEachGoldOneAndTheCoinsCountUp) {
  test_support::GameHarness h;
  StarsPopIn* pop = nullptr;
  std::vector<eng::GameObject*> stars;
  eng::Text* coins = nullptr;
  eng::GameObject* group = nullptr;
  h.load([&](eng::Scene& s) {
    group = &s.create("stars");
    group->set_shown(false);
    auto& row = s.create("two gold", group);
    for (int i = 0; i < 3; ++i) stars.push_back(&s.create("star", &row));
    pop = &group->add<StarsPopIn>();
    pop->rows = {&row};
    pop->filled = {2};
    pop->voice = &group->add<eng::AudioSource>();
    pop->pop_audio = std::make_shared<eng::AudioClip>(eng::AudioClip{"pop", 44100, {0.0f}});
    auto& label = s.create("coins", group);
    coins = &label.add<eng::Text>("+0");
    label.add<CoinCountUp>();
  });
  h.store->set_int(keys::coins, 90);  // earned in this run, after the scene began at 0
  for (auto* star : stars) EXPECT_EQ(star->scale().x, 0.0f) << "no flash when the group shows";
  group->set_shown(true);
  h.step();
  for (auto* star : stars) EXPECT_EQ(star->scale().x, 0.0f) << "none yet";
  std::vector<int> pops_over_time;
  for (int f = 0; f < 90; ++f) {
    h.step();
    pops_over_time.push_back(pop->pops());
  }
  EXPECT_EQ(pop->pops(), 3);
  EXPECT_EQ(h.audio.plays(), 2) << "one sound per gold star";
  // Each star lands on its own beat, not all at once.
  const auto frames_to = [&](int n) {
    return std::find(pops_over_time.begin(), pops_over_time.end(), n) - pops_over_time.begin();
  };
  EXPECT_GE(frames_to(2) - frames_to(1), 15);
  EXPECT_GE(frames_to(3) - frames_to(2), 15);
  for (auto* star : stars) EXPECT_NEAR(star->scale().x, pop->full_scale, 0.05f);
  EXPECT_EQ(coins->text, "+90");
}

}  // namespace
}  // namespace nestward

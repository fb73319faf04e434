// The game's real scenes, built and driven in-process where the report cannot see what a player
// meets: which words a dialog shows, whether the splash is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/shop/bird_catalogue.hpp"
#include "game/state/keys.hpp"
#include "gameplay_fixture.hpp"

namespace nestward {
namespace {

using Gameplay = test_support::GameplayFixture;

// Every win of level 0 brings the notice back; once the gift counts as got it must not announce
// one, nor call it the player's when it was left unopened.
TEST(GameplayScene, TheGiftNoticeSaysWhatBecameOfTheGift) {
  enum class Gift { ToGet, Taken, Left };
  for (const Gift gift : {Gift::ToGet, Gift::Taken, Gift::Left}) {
    SCOPED_TRACE(static_cast<int>(gift));
    Gameplay g;
    g.h.store->set_int(keys::level, 1);
    g.h.store->set_int(keys::isRestart, 1);
    g.h.store->set_string(keys::show_gift, keys::show_gift_show);
    if (gift != Gift::ToGet) g.h.store->set_string(keys::gift, keys::gift_got);
    if (gift == Gift::Taken) g.h.store->set_int(keys::SANTA, 1);
    g.open();
    EXPECT_TRUE(g.shown("Gift notification"));
    EXPECT_EQ(g.shown("Notice title"), gift == Gift::ToGet);
    EXPECT_EQ(g.shown("Notice got title"), gift == Gift::Taken);
    EXPECT_EQ(g.shown("Notice left title"), gift == Gift::Left);
  }
}

// The Santa bird's card sends the player to the gift only while the gift is still on offer.
TEST(GameplayScene, SantasCardSaysWhenTheGiftWasLeft) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "gift left" : "gift on offer");
    Gameplay g;
    if (left) g.h.store->set_string(keys::gift, keys::gift_got);
    g.open();
    g.h.scene().find("Shop panel")->set_shown(true);
    g.h.step();
    EXPECT_TRUE(g.shown("Santa locked"));
    EXPECT_EQ(g.shown("Santa hint"), !left);
    EXPECT_EQ(g.shown("Santa left"), left);
  }
}

// Every control clicks when pressed except those with a sound of their own (buying, selecting)
// and the coin badge, which does nothing to click for; a click on top of those would double them.
TEST(GameplayScene, EveryControlClicksButThoseWithASoundOfTheirOwn) {
  Gameplay g;
  g.open();
  int controls = 0;
  g.h.scene().visit([&](eng::GameObject& o) {
    const auto* button = o.get<eng::Button>();
    if (!button) return;
    ++controls;
    const std::string& op = button->operation;
    const bool own_sound =
        o.name() == "Coin_20_BT" || op.ends_with("_BUY") || op.ends_with("_select");
    const auto clicks = std::ranges::count_if(
        button->also_calls, [](const auto& call) { return call.second == "sound_clickBT"; });
    // Once, and before anything else the press does.
    EXPECT_EQ(clicks, own_sound ? 0 : 1) << o.name();
    EXPECT_EQ(button->also_calls.size(), static_cast<size_t>(clicks)) << o.name();
  });
  EXPECT_GT(controls, 20);
}

// Selecting the zombie bird without a reload shows IN USE alone, and selecting another bird
// takes it away again: the lock views never stand under or over the select views.
TEST(GameplayScene, TheZombieCardNeverShowsLockedUnderInUse) {
  Gameplay g;
  g.h.store->set_string(keys::gift, keys::gift_got);
  g.h.store->set_string(keys::ZOMBIE, "ZOMBIE");
  g.open();
  g.h.press("openShop");
  g.h.step();
  EXPECT_FALSE(g.shown("Zombie locked"));
  EXPECT_TRUE(g.shown("Bird_Zombie_select"));
  g.h.press("Bird_Zombie_select");
  g.h.step();
  EXPECT_FALSE(g.shown("Zombie locked")) << "LOCKED under IN USE";
  EXPECT_TRUE(g.shown("Zombie in use"));
  g.h.press("Bird1_select");
  g.h.step();
  EXPECT_FALSE(g.shown("Zombie in use")) << "IN USE under SELECT";
  EXPECT_TRUE(g.shown("Bird_Zombie_select"));
}

// The shop's cards and its buying read one catalogue: every bird on sale is bought by its card's
// control for exactly its caption's price, and is then owned and selectable.
TEST(GameplayScene, EveryBirdOnSaleCostsWhatItsCardSays) {
  for (const ShopBird& bird : kShopBirds) {
    if (!bird.name_of_buy) continue;
    SCOPED_TRACE(bird.name_of_buy);
    for (const bool short_by_one : {true, false}) {
      if (bird.price == 0 && short_by_one) continue;
      Gameplay g;
      g.h.store->set_string(keys::gift, keys::gift_got);
      g.h.store->set_int(keys::coins, bird.price - (short_by_one ? 1 : 0));
      g.open();
      g.h.press("openShop");
      g.h.step();
      const auto* card = g.h.scene().find(bird.name_of_buy);
      ASSERT_NE(card, nullptr);
      const auto* caption = card->find_child(std::string(bird.name_of_buy) + " caption");
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->get<eng::Text>()->text,
                bird.price == 0 ? std::string("FREE") : std::to_string(bird.price));
      g.h.press(bird.name_of_buy);
      g.h.step();
      EXPECT_EQ(owns(*g.h.store, bird), !short_by_one);
      EXPECT_EQ(g.h.store->get_int(keys::coins), short_by_one ? bird.price - 1 : 0);
      EXPECT_EQ(g.shown(bird.name_of_select), !short_by_one);
    }
  }
}

// The splash's jingle plays half a second in; a player who muted the game must not hear it.
TEST(GameScenes, TheSavedMuteHoldsFromTheSplashsFirstFrame) {
  for (const int muted : {1, 0}) {
    SCOPED_TRACE(muted);
    Gameplay g;
    g.h.audio.set_master_volume(muted ? 1.0f : 0.0f);  // what the last scene left
    g.h.store->set_int(keys::muted, muted);
    g.h.engine.load_scene(names::splash_scene);
    EXPECT_FLOAT_EQ(g.h.audio.master_volume(), muted ? 0.0f : 1.0f);
    g.h.step(31);
    EXPECT_EQ(g.h.audio.plays(), 1) << "the jingle";
    EXPECT_FLOAT_EQ(g.h.audio.master_volume(), muted ? 0.0f : 1.0f);
  }
}

}  // namespace
}  // namespace nestward

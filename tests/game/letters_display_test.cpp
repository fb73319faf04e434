// The letter progress in the shop and the level, its reveal after a pickup, the zombie bird's
// lock views and the Santa refresh.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"
#include "shop_test_scene.hpp"

namespace {

namespace keys = nestward::keys;
using Shop = nestward::flags::s_shopManager_shared;
using Gift = nestward::flags::s_chritsmes_Gift_shared;
using shop_test::shown;
using test_support::GameHarness;

struct LettersFixture {
  GameHarness h;
  shop_test::ShopScene d;
  void load() {
    h.load([this](eng::Scene& s) { d.build(s); });
  }
  eng::SaveStore& store() { return *h.store; }
  bool revealing() const { return d.all_letters->shown() && !d.all_birds->shown(); }
  // What a letter pickup in the level does.
  void pick_up(const char* progress) {
    store().set_string(keys::ZOMBIE, progress);
    Shop::stopBonce = false;
  }
};

TEST(LettersCreation, SavedProgressShowsCollectedLettersAndTheNextOneInTheLevel) {
  struct Case {
    const char* progress;
    int32_t select;
    const char* shop;         // at creation
    const char* level;        // at creation
    const char* level_frame;  // after the first frame
    const char* locks;
  };
  const Case cases[] = {
      {"Z", 0, "100000", "011111", "010000", "110"},
      {"ZO", 0, "110000", "001111", "001000", "110"},
      {"ZOM", 0, "111000", "000111", "000100", "110"},
      {"ZOMB", 0, "111100", "000011", "000010", "110"},
      {"ZOMBI", 8, "111110", "000001", "000001", "110"},
      {"ZOMBIE", 0, "111111", "000000", "000000", "010"},
      {"ZOMBIE", 8, "111111", "000000", "000000", "001"},
      // No prefix of the word: nothing is written, the scene stays as authored.
      {"", 8, "000000", "111111", "111111", "110"},
      {"zombie", 8, "000000", "111111", "111111", "110"},
      {"ZOMBIEE", 8, "000000", "111111", "111111", "110"},
      {"OM", 0, "000000", "111111", "111111", "110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.progress + "\" selectBird " + std::to_string(c.select));
    LettersFixture f;
    f.store().set_string(keys::ZOMBIE, c.progress);
    f.store().set_int(keys::selectBird, c.select);
    f.load();
    EXPECT_EQ(shown(f.d.letters), c.shop);
    EXPECT_EQ(shown(f.d.level_letters), c.level);
    EXPECT_EQ(shown(f.d.locks), c.locks);
    f.h.step(3);
    EXPECT_EQ(shown(f.d.level_letters), c.level_frame);
    // A saved progress is no new pickup: no reveal at launch.
    EXPECT_FALSE(f.revealing());
    EXPECT_TRUE(f.d.all_birds->shown());
  }
}

TEST(LettersReveal, PlaysOncePerPickupAndEndsAfterFiveSeconds) {
  LettersFixture f;
  f.store().set_string(keys::ZOMBIE, "Z");
  f.load();
  f.h.step();
  f.pick_up("ZO");
  f.h.step();
  EXPECT_TRUE(Shop::stopBonce);
  EXPECT_TRUE(f.revealing());
  EXPECT_EQ(shown(f.d.letters), "110000");
  EXPECT_EQ(shown(f.d.level_letters), "001000");

  f.h.step(eng::seconds_to_frames(5.0f) - 1);
  EXPECT_TRUE(f.revealing());
  f.h.step();
  EXPECT_FALSE(f.d.all_letters->shown());
  EXPECT_TRUE(f.d.all_birds->shown());

  // Without a new pickup the reveal does not come back, in this scene or after a reload.
  f.h.step(eng::seconds_to_frames(6.0f));
  EXPECT_FALSE(f.d.all_letters->shown());
  f.h.engine.load_scene("Test");
  f.h.step(2);
  EXPECT_FALSE(f.d.all_letters->shown());
  EXPECT_EQ(shown(f.d.level_letters), "001000");
}

TEST(LettersReveal, TwoPickupsLeaveTwoEndingsAndTheFirstEndsTheSecondReveal) {
  LettersFixture f;
  f.load();
  f.pick_up("Z");
  f.h.step();
  f.h.step(eng::seconds_to_frames(2.0f));
  f.pick_up("ZO");
  f.h.step();
  EXPECT_TRUE(f.revealing());
  f.h.step(eng::seconds_to_frames(3.0f));
  EXPECT_FALSE(f.revealing());  // the first pickup's ending came due
  f.d.all_letters->set_shown(true);
  f.d.all_birds->set_shown(false);
  f.h.step(eng::seconds_to_frames(2.0f));
  EXPECT_FALSE(f.revealing());  // and the second one's
}

TEST(LettersReveal, OutOfOrderPickupOverwritesTheProgressButNeverHidesShopLetters) {
  LettersFixture f;
  f.store().set_string(keys::ZOMBIE, "ZOM");
  f.load();
  f.h.step();
  f.pick_up("Z");
  f.h.step();
  EXPECT_EQ(shown(f.d.letters), "111000");
  EXPECT_EQ(shown(f.d.level_letters), "010000");
  EXPECT_TRUE(f.revealing());
}

TEST(LettersReveal, ProgressThatIsNoPrefixLeavesTheFlagAndTheViewsAlone) {
  for (const char* progress : {"", "O", "ZOMBIEZ", "Zo"}) {
    SCOPED_TRACE(progress);
    LettersFixture f;
    f.load();
    f.pick_up(progress);
    f.h.step(2);
    EXPECT_FALSE(Shop::stopBonce);
    EXPECT_FALSE(f.revealing());
    EXPECT_EQ(shown(f.d.letters), "000000");
    EXPECT_EQ(shown(f.d.level_letters), "111111");
  }
}

TEST(LettersReveal, FullWordOpensTheLockViewsAndSelectingWaitsForTheNextOne) {
  LettersFixture f;
  f.store().set_string(keys::ZOMBIE, "ZOMBI");
  f.load();
  f.h.press("Bird_Zombie_select");
  f.h.step();
  EXPECT_EQ(shown(f.d.locks), "110");  // selecting changes no lock view by itself
  f.pick_up("ZOMBIE");
  f.h.step();
  EXPECT_EQ(shown(f.d.locks), "001");
  EXPECT_EQ(shown(f.d.letters), "111111");
  EXPECT_EQ(shown(f.d.level_letters), "000000");
  EXPECT_TRUE(f.revealing());
}

TEST(ShopSanta, RefreshConsumesTheSignalAndUnlocksOnlyWithSanta) {
  LettersFixture f;
  f.load();
  Gift::unlockSanta = true;
  f.h.step();
  EXPECT_FALSE(Gift::unlockSanta);
  EXPECT_EQ(shown(f.d.santa), "11");

  f.store().set_int(keys::SANTA, 1);
  f.h.step();
  EXPECT_EQ(shown(f.d.santa), "11");  // no signal, no refresh
  Gift::unlockSanta = true;
  f.h.step();
  EXPECT_FALSE(Gift::unlockSanta);
  EXPECT_EQ(shown(f.d.santa), "01");
}

}  // namespace

// The bird catalogue: restoring owned and selected birds, the price gates, buying and selecting.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"
#include "shop_test_scene.hpp"

namespace {

namespace keys = nestward::keys;
using Coins = nestward::flags::s_buttomBird_shared;
using shop_test::shown;
using test_support::GameHarness;

// "01 11 10" -> "011110": pairs written apart so a table reads by slot.
std::string pairs(std::string s) {
  // Removes every space, so the result can be compared directly with the unspaced text from
  // shown().
  std::erase(s, ' ');
  return s;
}

// One bird and its camera shown: slot k.
std::string only(int k) {
  // Builds eight digits with a single 1, for example only(2) gives "00100000". The slot must be 0
  // to 7, since the index is not checked.
  std::string s(8, '0');
  s[static_cast<size_t>(k)] = '1';
  return s;
}

const std::string kAllShown8 = "11111111";
// Five pairs for the birds that have an entry in designs, and below eight pairs for designs2, one
// per slot. A 1 is a shown view, and views that nothing has touched are all shown.
const std::string kUntouchedPairs = pairs("11 11 11 11 11");
const std::string kUntouchedMarks = pairs("11 11 11 11 11 11 11 11");

// Each test starts from its own store and scene. Values saved before load() are what creation
// restores, so the order of those two calls matters.
struct ShopFixture {
  GameHarness h;
  shop_test::ShopScene d;
  void load() {
    h.load([this](eng::Scene& s) { d.build(s); });
  }
  eng::SaveStore& store() { return *h.store; }
};

// A missing selectBird behaves like a saved 0, so slot 0 is selected. In designs2 the first digit
// of a pair is the select control and the second the selected mark, which makes "01" a selected
// bird.
TEST(ShopCreation, EmptyStoreSelectsTheFirstBirdAndTouchesNothingElse) {
  ShopFixture f;
  f.load();
  EXPECT_EQ(shown(f.d.birds), only(0));
  EXPECT_EQ(shown(f.d.cams), only(0));
  EXPECT_EQ(shown(f.d.designs2), pairs("01 11 11 11 11 11 11 11"));
  EXPECT_EQ(shown(f.d.designs), kUntouchedPairs);
  EXPECT_EQ(shown(f.d.santa), "11");
  // Restoring is silent and saves nothing.
  EXPECT_EQ(f.h.audio.plays(), 0);
  EXPECT_FALSE(f.store().find(keys::selectBird).has_value());
}

// Codes and slots part after 4: code 5 belongs to no bird, and 6, 7 and 8 stand for slots 5, 6 and
// 7. Selecting any slot other than 0 also turns the first pair into "10", which takes the mark off
// the first bird.
TEST(ShopCreation, SavedCodeRestoresItsSlotAndUnknownCodesNothing) {
  struct Case {
    int32_t code;
    int slot;  // -1: nothing restored
    const char* marks;
  };
  const Case cases[] = {
      {0, 0, "01 11 11 11 11 11 11 11"},   {1, 1, "10 01 11 11 11 11 11 11"},
      {2, 2, "10 11 01 11 11 11 11 11"},   {3, 3, "10 11 11 01 11 11 11 11"},
      {4, 4, "10 11 11 11 01 11 11 11"},   {6, 5, "10 11 11 11 11 01 11 11"},
      {7, 6, "10 11 11 11 11 11 01 11"},   {8, 7, "10 11 11 11 11 11 11 01"},
      {5, -1, "11 11 11 11 11 11 11 11"},  {9, -1, "11 11 11 11 11 11 11 11"},
      {-1, -1, "11 11 11 11 11 11 11 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("selectBird " + std::to_string(c.code));
    ShopFixture f;
    f.store().set_int(keys::selectBird, c.code);
    f.load();
    // An unknown code hides nothing, so all eight birds stay shown rather than none.
    const std::string birds = c.slot < 0 ? kAllShown8 : only(c.slot);
    EXPECT_EQ(shown(f.d.birds), birds);
    EXPECT_EQ(shown(f.d.cams), birds);
    EXPECT_EQ(shown(f.d.designs2), pairs(c.marks));
  }
}

// An owned bird loses the first view of its designs pair, and its select control replaces the mark
// in designs2. The two lists are ordered differently: buyBird22 changes pair 3 of designs but slot
// 2 of designs2, while buyBird2 changes pair 1 and slot 3.
TEST(ShopCreation, OwnershipNeedsTheExactValueOfEachKey) {
  struct Case {
    const char* key;
    int32_t value;
    // Null means that value is stored as an integer; otherwise this text is stored and value is
    // ignored.
    const char* text;  // set: the key is a string
    const char* designs;
    const char* santa;
    const char* marks;  // with the first bird selected, an owned bird offers its select control
  };
  const char* none = "01 11 11 11 11 11 11 11";
  const char* no_pairs = "11 11 11 11 11";
  // Each row stores a single key, so any change beyond the first bird's selection comes from that
  // key alone. The SANTA row changes the separate santa pair, and the ZOMBIE row changes only
  // designs2.
  const Case cases[] = {
      {keys::buyBird1, 1, nullptr, "01 11 11 11 11", "11", "01 10 11 11 11 11 11 11"},
      {keys::buyBird22, 22, nullptr, "11 11 11 01 11", "11", "01 11 10 11 11 11 11 11"},
      {keys::buyBird2, 2, nullptr, "11 01 11 11 11", "11", "01 11 11 10 11 11 11 11"},
      {keys::buyBird3, 3, nullptr, "11 11 01 11 11", "11", "01 11 11 11 10 11 11 11"},
      {keys::buyBird4, 4, nullptr, "11 11 11 11 01", "11", "01 11 11 11 11 10 11 11"},
      {keys::SANTA, 1, nullptr, no_pairs, "01", "01 11 11 11 11 11 10 11"},
      {keys::ZOMBIE, 0, "ZOMBIE", no_pairs, "11", "01 11 11 11 11 11 11 10"},
      // Each key holds the number in its own name and nothing else counts.
      {keys::buyBird1, 22, nullptr, no_pairs, "11", none},
      {keys::buyBird22, 1, nullptr, no_pairs, "11", none},
      {keys::buyBird22, 2, nullptr, no_pairs, "11", none},
      {keys::buyBird2, 1, nullptr, no_pairs, "11", none},
      {keys::buyBird4, 5, nullptr, no_pairs, "11", none},
      {keys::SANTA, 2, nullptr, no_pairs, "11", none},
      {keys::ZOMBIE, 0, "ZOMB", no_pairs, "11", none},
      {keys::ZOMBIE, 0, "zombie", no_pairs, "11", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : std::to_string(c.value)));
    ShopFixture f;
    if (c.text) {
      f.store().set_string(c.key, c.text);
    } else {
      f.store().set_int(c.key, c.value);
    }
    f.load();
    EXPECT_EQ(shown(f.d.designs), pairs(c.designs));
    EXPECT_EQ(shown(f.d.santa), c.santa);
    EXPECT_EQ(shown(f.d.designs2), pairs(c.marks));
  }
}

// The digits follow the order of the buy buttons, with prices 500, 1500, 3000 and 5000. INT32_MIN
// would expose a check that subtracts the price first, since that subtraction overflows.
TEST(ShopGates, EachBuyButtonOpensExactlyAtItsPrice) {
  ShopFixture f;
  f.load();
  struct Case {
    int32_t coins;
    const char* open;
  };
  // In one scene and in this order, so every gate is seen opening and closing again.
  const Case cases[] = {{0, "0000"},    {499, "0000"},  {500, "1000"},       {1499, "1000"},
                        {1500, "1100"}, {2999, "1100"}, {3000, "1110"},      {4999, "1110"},
                        {5000, "1111"}, {5001, "1111"}, {250000, "1111"},    {499, "0000"},
                        {1500, "1100"}, {-1, "0000"},   {INT32_MAX, "1111"}, {INT32_MIN, "0000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    Coins::coins_Earned = c.coins;
    // The gates and the label follow the live count only when a frame runs, so the step has to
    // come between setting coins and reading them.
    f.h.step();
    std::string open;
    for (auto* b : f.d.buy) open += b->accepts_pointer() ? '1' : '0';
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(f.d.label->text, std::to_string(c.coins));
  }
}

// What one sale must do. The button field indexes the buy buttons, while pair is a character
// position in the designs string, not a pair number: 8 is the first digit of the fifth pair.
// Position 6 is missing here because it belongs to the free bird.
struct PricedBird {
  const char* op;
  int32_t price;
  size_t button;
  size_t pair;
  const char* key;
  int32_t value;
};
const PricedBird kPriced[] = {
    {"Bird2_BUY", 500, 0, 0, keys::buyBird1, 1},
    {"Bird4_BUY", 1500, 1, 2, keys::buyBird2, 2},
    {"Bird5_BUY", 3000, 2, 4, keys::buyBird3, 3},
    {"Bird_Sceletone_BUY", 5000, 3, 8, keys::buyBird4, 4},
};

TEST(ShopBuy, PricedBirdIsRefusedOneCoinShortAndSoldAtItsPrice) {
  for (const PricedBird& b : kPriced) {
    SCOPED_TRACE(b.op);
    ShopFixture f;
    f.load();

    // The operation's own test, apart from the button's gate.
    Coins::coins_Earned = b.price - 1;
    // Calling the operation directly bypasses the button, so the refusal has to come from the
    // price check in the operation. A refusal must leave no trace: no sound, effect, saved key or
    // changed view.
    f.d.shop->call(b.op);
    EXPECT_EQ(Coins::coins_Earned, b.price - 1);
    EXPECT_EQ(f.h.audio.plays(), 0);
    EXPECT_EQ(f.h.scene().spawn_count(shop_test::kEffect), 0);
    EXPECT_FALSE(f.store().find(keys::coins).has_value());
    EXPECT_FALSE(f.store().find(b.key).has_value());
    EXPECT_EQ(shown(f.d.designs), kUntouchedPairs);

    Coins::coins_Earned = b.price;
    // Lets the gate see the new count; a press before this frame would meet a button that is still
    // closed.
    f.h.step();
    ASSERT_TRUE(f.d.buy[b.button]->accepts_pointer());
    f.h.press(b.op);
    f.h.step();
    EXPECT_EQ(Coins::coins_Earned, 0);
    EXPECT_EQ(f.d.label->text, "0");
    EXPECT_EQ(f.store().get_int(keys::coins), 0);
    // A missing key also reads as 0, so only this check proves that the new balance was saved.
    EXPECT_TRUE(f.store().find(keys::coins).has_value());
    EXPECT_EQ(f.store().get_int(b.key), b.value);
    std::string designs = kUntouchedPairs;
    designs[b.pair] = '0';
    EXPECT_EQ(shown(f.d.designs), designs);
    // The refused attempt above ran in the same scene, so a total of one also confirms that it
    // stayed silent.
    EXPECT_EQ(f.h.audio.plays(), 1);
    EXPECT_EQ(f.h.audio.last_clip(), "purchase");
    ASSERT_EQ(f.h.scene().spawn_count(shop_test::kEffect), 1);
    const eng::Vec3 at = f.h.scene().find(shop_test::kEffect)->position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, -2.0f);
    // Buying is not selecting.
    EXPECT_EQ(shown(f.d.birds), only(0));
    EXPECT_EQ(shown(f.d.designs2), pairs("01 11 11 11 11 11 11 11"));
    EXPECT_FALSE(f.store().find(keys::selectBird).has_value());
  }
}

// The operation looks at the price and not at ownership: 1000 drops to 500, then to 0, and the
// third call is refused. Sounds and effects therefore count two, and the ownership key keeps its
// value of 1.
TEST(ShopBuy, BuyingAnOwnedBirdAgainChargesAgain) {
  ShopFixture f;
  f.store().set_int(keys::buyBird1, 1);
  f.load();
  Coins::coins_Earned = 1000;
  f.d.shop->Bird2_BUY();
  f.d.shop->Bird2_BUY();
  f.d.shop->Bird2_BUY();  // 0 left: refused
  EXPECT_EQ(Coins::coins_Earned, 0);
  EXPECT_EQ(f.store().get_int(keys::coins), 0);
  EXPECT_EQ(f.store().get_int(keys::buyBird1), 1);
  EXPECT_EQ(f.h.scene().spawn_count(shop_test::kEffect), 2);
  EXPECT_EQ(f.h.audio.plays(), 2);
}

TEST(ShopBuy, FreeBirdNeedsNoCoinsAndShowsAtOnceWhatTheNextLoadShows) {
  ShopFixture f;
  f.load();
  f.h.press("Bird3_BUY");
  f.h.step();
  EXPECT_EQ(f.store().get_int(keys::buyBird22), 22);
  EXPECT_EQ(Coins::coins_Earned, 0);
  // Nothing is charged, so the balance is not written either, unlike in a priced sale.
  EXPECT_FALSE(f.store().find(keys::coins).has_value());
  EXPECT_EQ(f.h.audio.plays(), 1);
  EXPECT_EQ(f.h.audio.last_clip(), "purchase");
  EXPECT_EQ(f.h.scene().spawn_count(shop_test::kEffect), 1);
  // Owned at once, with its select control; the selected mark stays on the first bird.
  EXPECT_EQ(shown(f.d.designs2), pairs("01 11 10 11 11 11 11 11"));
  EXPECT_EQ(shown(f.d.designs), pairs("11 11 11 01 11"));
  EXPECT_EQ(shown(f.d.birds), only(0));
  EXPECT_FALSE(f.store().find(keys::selectBird).has_value());
  // Snapshot of both view lists, to compare what the purchase changed on the spot with what
  // creation derives from the saved key.
  const auto views = shown(f.d.designs) + shown(f.d.designs2);
  f.load();  // the next creation step shows the same
  EXPECT_EQ(shown(f.d.designs) + shown(f.d.designs2), views);

  // Already selected (a select does not ask for ownership), it keeps its mark.
  ShopFixture selected;
  selected.store().set_int(keys::selectBird, 2);
  selected.load();
  selected.h.press("Bird3_BUY");
  selected.h.step();
  // Slot 2 keeps "01". An update that always offered the control of a newly owned bird would turn
  // it into "10" and lose the mark.
  EXPECT_EQ(shown(selected.d.designs2), pairs("10 11 01 11 11 11 11 11"));
}

TEST(ShopSelect, EachSelectSavesItsCodeAndShowsItsBirdOwnedOrNot) {
  struct Case {
    const char* op;
    int slot;
    int32_t code;
  };
  const Case cases[] = {{"Bird1_select", 0, 0},      {"Bird2_select", 1, 1},
                        {"Bird3_select", 2, 2},      {"Bird4_select", 3, 3},
                        {"Bird5_select", 4, 4},      {"Bird_Sceletone_select", 5, 6},
                        {"Bird_Santa_select", 6, 7}, {"Bird_Zombie_select", 7, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ShopFixture f;
    // Creation then hides no bird and no mark, so every hidden view below is the work of the
    // select operation.
    f.store().set_int(keys::selectBird, 5);  // no code: creation leaves everything authored
    f.load();
    f.h.press(c.op);
    f.h.step();
    EXPECT_EQ(f.store().get_int(keys::selectBird), c.code);
    EXPECT_EQ(f.h.audio.plays(), 1);
    EXPECT_EQ(f.h.audio.last_clip(), "select");
    EXPECT_EQ(shown(f.d.birds), only(c.slot));
    EXPECT_EQ(shown(f.d.cams), only(c.slot));
    std::string marks = kUntouchedMarks;
    // Slot 0 hides only its own select control, at index 0. Any other slot hides the first bird's
    // mark at index 1 and its own control at 2 * slot; slot 3, for example, gives "10 11 11 01"
    // for the first four pairs.
    if (c.slot == 0) {
      marks[0] = '0';
    } else {
      marks[1] = '0';
      marks[static_cast<size_t>(2 * c.slot)] = '0';
    }
    EXPECT_EQ(shown(f.d.designs2), marks);
  }
}

TEST(ShopSelect, OwnedBirdsOfferTheirControlAndAnUnownedMarkStays) {
  ShopFixture f;
  f.store().set_int(keys::buyBird1, 1);
  f.store().set_int(keys::buyBird2, 2);
  f.load();
  f.h.press("Bird_Sceletone_select");
  f.h.step();
  // Slots 1 and 3 are owned and offer their control, and slot 0 does so as well without any
  // ownership key. Slot 5 shows its mark because selecting does not require owning.
  EXPECT_EQ(shown(f.d.designs2), pairs("10 10 11 10 11 01 11 11"));
  f.h.press("Bird2_select");
  f.h.step();
  // Slot 5 is not owned, so its selected mark is left as it was.
  EXPECT_EQ(shown(f.d.designs2), pairs("10 01 11 10 11 01 11 11"));
  EXPECT_EQ(f.store().get_int(keys::selectBird), 1);
}

// Covers the whole round trip: 3200 coins minus the price of 3000 leaves 200. The frame before the
// purchase opens the button, and the selection is saved as code 4 for slot 4.
TEST(ShopReload, PurchasesAndSelectionComeBackAfterAReload) {
  ShopFixture f;
  f.load();
  Coins::coins_Earned = 3200;
  f.h.step();
  f.h.press("Bird5_BUY");
  f.h.step();
  f.h.press("Bird5_select");
  f.h.step();
  const int plays = f.h.audio.plays();

  f.h.engine.load_scene("Test");
  EXPECT_EQ(shown(f.d.designs), pairs("11 11 01 11 11"));
  EXPECT_EQ(shown(f.d.birds), only(4));
  EXPECT_EQ(shown(f.d.cams), only(4));
  EXPECT_EQ(shown(f.d.designs2), pairs("10 11 11 11 01 11 11 11"));
  // Compared with the count before the reload, because restoring a bird must not replay the
  // purchase or select sound.
  EXPECT_EQ(f.h.audio.plays(), plays);
  EXPECT_EQ(Coins::coins_Earned, 200);
  EXPECT_EQ(f.store().get_int(keys::coins), 200);
}

// The keys cover integers, strings and a float, so erasing only one type of value would leave
// entries behind.
TEST(ShopErase, DeletePrefErasesEveryKeyAndNothingElse) {
  ShopFixture f;
  f.store().set_int(keys::coins, 700);
  f.store().set_int(keys::buyBird1, 1);
  f.store().set_int(keys::SANTA, 1);
  f.store().set_int(keys::selectBird, 1);
  f.store().set_int(keys::isTeacheing, 1);
  f.store().set_string(keys::ZOMBIE, "ZO");
  f.store().set_string(keys::gift, keys::gift_got);
  f.store().set_float(keys::highscore, 42.5f);
  Coins::coins_Earned = 700;
  Coins::needReward = true;
  f.load();
  f.h.step();
  // Taken after a frame, with bird 1 owned and selected. These views differ from those of an empty
  // store, so an early reset by the erase would show up in the comparisons below.
  const std::string birds = shown(f.d.birds), designs = shown(f.d.designs),
                    marks = shown(f.d.designs2), santa = shown(f.d.santa),
                    letters = shown(f.d.letters);

  f.h.press("DeletePref");
  f.h.step();
  EXPECT_TRUE(f.store().entries().empty());
  // An erased key reads as 0 again, while the live count further down still holds 700.
  EXPECT_EQ(f.store().get_int(keys::coins), 0);
  // Views, label and live count stay until the next creation and the next reload of the count.
  EXPECT_EQ(shown(f.d.birds), birds);
  EXPECT_EQ(shown(f.d.designs), designs);
  EXPECT_EQ(shown(f.d.designs2), marks);
  EXPECT_EQ(shown(f.d.santa), santa);
  EXPECT_EQ(shown(f.d.letters), letters);
  EXPECT_EQ(f.d.label->text, "700");
  EXPECT_EQ(Coins::coins_Earned, 700);
  EXPECT_TRUE(Coins::needReward);

  // Creation now finds an empty store and must arrive at the same views as a first launch: slot 0
  // selected, nothing owned and no letters collected.
  f.h.engine.load_scene("Test");
  EXPECT_EQ(shown(f.d.birds), only(0));
  EXPECT_EQ(shown(f.d.designs), kUntouchedPairs);
  EXPECT_EQ(shown(f.d.santa), "11");
  EXPECT_EQ(shown(f.d.designs2), pairs("01 11 11 11 11 11 11 11"));
  EXPECT_EQ(shown(f.d.letters), "000000");
}

}  // namespace

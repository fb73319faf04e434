// The seasonal gift page: offered until got, the shake cycle, the Santa unlock, closing the page
// and the hold on the bird while the gift is announced.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "game/gift/s_chritsmes_Gift.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace {

namespace keys = nestward::keys;
using Bird = nestward::flags::s_birdMovement_shared;
using Gift = nestward::flags::s_chritsmes_Gift_shared;
using test_support::GameHarness;

// The name is what the tests later read back through audio.last_clip(), so each clip needs its
// own.
eng::ClipRef clip(const std::string& name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(64, 0.1f);
  return c;
}

constexpr const char* kBurst = "gift_burst";

// Builds a bare gift page scene around the real page component. The pointers stay null until
// load() runs; in_play and the store keys must be set before it, because the page reads them as
// the scene is created.
struct GiftFixture {
  GameHarness h;
  nestward::s_chritsmes_Gift* page = nullptr;
  eng::GameObject* menu = nullptr;
  eng::GameObject* play = nullptr;
  bool in_play = false;  // the scene opened in play: the menu hidden, the play panel shown
  eng::GameObject* gift_page = nullptr;
  eng::GameObject* noti = nullptr;
  eng::GameObject* gift = nullptr;
  eng::GameObject* santa = nullptr;
  eng::GameObject* exit = nullptr;
  eng::Slider* slider = nullptr;

  eng::SaveStore& store() { return *h.store; }

  void load() {
    // The builder captures the fixture and assigns every pointer anew, so when a scene reload runs
    // it again the tests look at the new objects and not at the destroyed ones.
    h.load([this](eng::Scene& s) {
      auto& root = s.create("giftManager");
      page = &root.add<nestward::s_chritsmes_Gift>();
      page->sound = &root.add<eng::AudioSource>();
      menu = &s.create("menuPage");
      menu->set_shown(!in_play);
      play = &s.create("playPanel");
      play->set_shown(in_play);
      gift_page = &s.create("giftPage");
      // Page and notice start hidden, so a test that finds one shown knows the component did it.
      gift_page->set_shown(false);
      page->menuPage_giftPage = {menu, gift_page};
      noti = &s.create("noti_gift");
      noti->set_shown(false);
      page->noti_gift = {noti};
      // Two groups of views that bear on the bird's hold: menu and notice, then the play panel.
      // The GiftHold cases show the effect: with the menu up the bird stays held after a close, in
      // play it is let go.
      page->birdHolds = {{menu, noti}, {play}};
      gift = &gift_page->add_child("unlockThegift_clickdown");
      // Away from the origin, so the burst's position proves that it was spawned at the gift.
      gift->set_position(eng::Vec3{1.5f, 2.5f, 0.0f});
      gift->add<eng::FrameMotion>();
      gift->add<eng::PointerDownTrigger>(page, "unlockThegift_clickdown");
      page->gift = gift;
      auto& bar = gift_page->add_child("slider");
      // The range ends at 15, the shake that opens the gift.
      slider = &bar.add<eng::Slider>(0.0f, 15.0f);
      page->slider = slider;
      santa = &gift_page->add_child("santa");
      santa->set_shown(false);
      page->_santa_bird = santa;
      exit = &gift_page->add_child("exit_giftpage");
      exit->set_shown(false);
      exit->add<eng::Button>(page, "exit_giftpage");
      page->exit_bt = exit;
      // The burst has no content; the tests look at its name, count and position.
      page->_effect_gift = eng::Template{kBurst, [](eng::GameObject&) {}};
      page->shake_audio = clip("shake");
      page->reward_audio = clip("reward");
    });
  }

  // Presses the gift and steps until it opens; the frames it took.
  int shake_open() {
    h.engine.pointer().down_control("unlockThegift_clickdown");
    int frames = 0;
    while (!page->giveThegift && frames < 1000) {
      h.step();
      ++frames;
    }
    return frames;
  }
};

TEST(GiftCreation, PageIsOfferedUntilGotAndAnnouncedOnlyByShow) {
  struct Case {
    const char* gift;  // null: missing
    const char* show_gift;
    bool page;
    // Expected for both the bird's hold and the notice, which go together at creation.
    bool held;
  };
  // The two keys act independently: a got gift hides the page yet "show" still announces. Both are
  // compared whole, so "got the gift" still offers the page, and "Show" or "show " with its
  // trailing space announces nothing.
  const Case cases[] = {
      {nullptr, nullptr, true, false},           {"", "show", true, true},
      {"got the gift", "dontshow", true, false}, {keys::gift_got, nullptr, false, false},
      {keys::gift_got, "show", false, true},     {nullptr, "Show", true, false},
      {nullptr, "show ", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gift ? c.gift : "(none)") + " / " +
                 (c.show_gift ? c.show_gift : "(none)"));
    GiftFixture f;
    // Null leaves the key unwritten, which is a different case from storing an empty string.
    if (c.gift) f.store().set_string(keys::gift, c.gift);
    if (c.show_gift) f.store().set_string(keys::show_gift, c.show_gift);
    f.load();
    EXPECT_TRUE(f.h.device.screen_kept_awake());
    EXPECT_EQ(f.gift_page->shown(), c.page);
    EXPECT_TRUE(f.menu->shown());  // not ours to touch
    EXPECT_EQ(Bird::isDead, c.held);
    EXPECT_EQ(f.noti->shown(), c.held);
  }
}

TEST(GiftShake, OnePressShakesUntilTheFifteenthShakeOpensTheGift) {
  GiftFixture f;
  Bird::vibrate = true;  // the press is felt all the same
  f.load();
  f.h.engine.pointer().down_control("unlockThegift_clickdown");
  f.h.step();
  EXPECT_EQ(f.h.device.vibrations(), 1);
  // The first shake comes within the frame of the press, not after the first 0.3 second wait.
  EXPECT_FLOAT_EQ(f.page->value, 1.0f);
  EXPECT_EQ(f.gift->get<eng::FrameMotion>()->get_integer("shake"), 1);
  EXPECT_EQ(f.h.audio.last_clip(), "shake");

  // A second press only vibrates: the one cycle already runs.
  f.h.engine.pointer().down_control("unlockThegift_clickdown");
  // With the step above this makes exactly 0.3 seconds of frames, and the value is still 1. The
  // two further frames below carry it past the next shake.
  f.h.step(eng::seconds_to_frames(0.3f) - 1);
  EXPECT_EQ(f.h.device.vibrations(), 2);
  EXPECT_FLOAT_EQ(f.page->value, 1.0f);
  f.h.step(2);
  EXPECT_FLOAT_EQ(f.page->value, 2.0f);
  EXPECT_FLOAT_EQ(f.slider->value(), 2.0f);

  // Resumes the same cycle at 2 and runs it to 15; this third press starts no cycle of its own.
  f.shake_open();
  EXPECT_FLOAT_EQ(f.page->value, 15.0f);
  // Opening the gift leaves the announcement key alone; closing the page is what writes it.
  EXPECT_FALSE(f.store().find(keys::show_gift).has_value());
  // Fourteen shake sounds, then the reward in place of the fifteenth.
  EXPECT_EQ(f.h.audio.plays(), 15);
  EXPECT_EQ(f.h.audio.last_clip(), "reward");
  EXPECT_TRUE(Gift::unlockSanta);
  EXPECT_EQ(f.store().get_string(keys::gift), keys::gift_got);
  EXPECT_EQ(f.store().get_int(keys::SANTA), 1);
  EXPECT_TRUE(f.exit->shown());
  EXPECT_FALSE(f.slider->object().shown());
  EXPECT_FALSE(f.gift->shown());
  EXPECT_TRUE(f.santa->shown());
  ASSERT_EQ(f.h.scene().spawn_count(kBurst), 1);
  EXPECT_FLOAT_EQ(f.h.scene().find(kBurst)->position().x, 1.5f);
  EXPECT_FLOAT_EQ(f.h.scene().find(kBurst)->position().y, 2.5f);

  // The shakes go on silently and the unlock does not repeat.
  Gift::unlockSanta = false;
  f.h.step(eng::seconds_to_frames(1.0f));
  // One second holds at most three more 0.3 second shakes, 15 to 18; asking for 17 leaves room for
  // frame rounding.
  EXPECT_GE(f.page->value, 17.0f);
  EXPECT_EQ(f.h.audio.plays(), 15);
  EXPECT_FALSE(Gift::unlockSanta);
  EXPECT_EQ(f.h.scene().spawn_count(kBurst), 1);
}

TEST(GiftShake, PageClosesByItselfEightSecondsAfterTheUnlockAndTakesTheNoticeWithIt) {
  GiftFixture f;
  f.in_play = true;
  f.store().set_string(keys::show_gift, keys::show_gift_show);
  f.load();
  f.gift_page->set_shown(true);
  f.shake_open();
  Gift::unlockSanta = false;  // as the shop would
  // The eight seconds count from the frame in which shake_open saw the gift open. One frame short
  // of them everything is still up, and the next step closes it.
  f.h.step(eng::seconds_to_frames(8.0f) - 1);
  EXPECT_TRUE(f.gift_page->shown());
  EXPECT_TRUE(f.noti->shown());
  f.h.step();
  EXPECT_FALSE(f.gift_page->shown());
  EXPECT_FALSE(f.noti->shown()) << "left up, the bird would run under it";
  EXPECT_TRUE(Gift::unlockSanta);
  EXPECT_EQ(f.store().get_string(keys::show_gift), keys::show_gift_dontshow);
  // The close does not free the bird at once; the hold lasts about one second more.
  EXPECT_TRUE(Bird::isDead);
  f.h.step(eng::seconds_to_frames(1.0f));
  EXPECT_FALSE(Bird::isDead);
}

TEST(GiftClose, ExitBeforeTheUnlockMarksTheGiftGotAndLeavesSantaLocked) {
  GiftFixture f;
  f.load();
  // Called directly because the exit button is still hidden before the unlock.
  f.page->exit_giftpage();
  EXPECT_TRUE(Gift::unlockSanta);
  EXPECT_EQ(f.store().get_string(keys::gift), keys::gift_got);
  EXPECT_EQ(f.store().get_string(keys::show_gift), keys::show_gift_dontshow);
  // The signal is raised even so, but without this key the shop's refresh keeps Santa locked.
  EXPECT_FALSE(f.store().find(keys::SANTA).has_value());
  EXPECT_FALSE(f.gift_page->shown());

  // Creation runs again from the saved keys: gift_got hides the page and the dontshow value keeps
  // the notice down.
  f.h.engine.load_scene("Test");
  EXPECT_FALSE(f.gift_page->shown());  // never offered again
  EXPECT_FALSE(f.noti->shown());
}

TEST(GiftClose, ExitAfterTheUnlockAndTheTimedCloseBothWrite) {
  GiftFixture f;
  f.load();
  f.shake_open();
  f.h.step(eng::seconds_to_frames(2.0f));
  f.h.press("exit_giftpage");
  f.h.step();
  EXPECT_FALSE(f.gift_page->shown());
  // Puts back what the exit wrote, so that the values found below can come only from the timed
  // close, due at 2 + 6 = 8 seconds after the unlock.
  Gift::unlockSanta = false;
  f.store().set_string(keys::show_gift, keys::show_gift_show);
  f.h.step(eng::seconds_to_frames(6.0f));
  EXPECT_TRUE(Gift::unlockSanta);
  EXPECT_EQ(f.store().get_string(keys::show_gift), keys::show_gift_dontshow);
}

// Closing the page frees the bird only when nothing else holds it: behind the menu it stays.
TEST(GiftHold, ClosingFreesTheBirdOnlyWhenItWasTheLastHold) {
  struct Case {
    const char* name;
    bool in_play;
    bool announced;
    bool after_unlock;
    bool dead_after_close;
  };
  // The outcome follows in_play alone: the three menu rows stay held, the two play rows are freed,
  // whether or not the gift was opened first.
  const Case cases[] = {
      {"new player on the menu, closed before the unlock", false, false, false, true},
      {"new player on the menu, closed after the unlock", false, false, true, true},
      {"announced on the menu", false, true, false, true},
      {"announced in play, closed before the unlock", true, true, false, false},
      {"announced in play, closed after the unlock", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiftFixture f;
    f.in_play = c.in_play;
    if (c.announced) f.store().set_string(keys::show_gift, keys::show_gift_show);
    Bird::isDead = true;  // the menu, or the announcement, holds the bird
    f.load();
    ASSERT_TRUE(f.gift_page->shown());
    if (c.after_unlock) f.shake_open();
    // Goes by method name, since the button is hidden in the rows that close before the unlock.
    f.page->call("exit_giftpage");
    f.h.step(eng::seconds_to_frames(1.0f));
    EXPECT_TRUE(Bird::isDead);  // not before one second
    // The exit was called between frames, so the release comes one frame after the full second.
    f.h.step();
    EXPECT_EQ(Bird::isDead, c.dead_after_close);
    // The timed close after the unlock must not lift a hold it never set either.
    f.h.step(eng::seconds_to_frames(10.0f));
    // Ten seconds reach past the timed close at eight and the one-second release that follows it.
    EXPECT_EQ(Bird::isDead, c.dead_after_close);
  }
}

}  // namespace

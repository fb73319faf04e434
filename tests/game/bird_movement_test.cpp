/*
 * Checks how s_birdMovement moves, scores, lays eggs, dies and collects letters, in a small scene
 * instead of the real level. load() builds a fresh scene around one bird and refills the fixture's
 * pointers; a test then sets the shared flags, steps frames and reads labels, velocity, spawn
 * counts, sounds and the save. The store and the removal request outlive load(), but creating the
 * bird clears isStarted, so a saved level must be set before load() and a started run after it.
 * Where no real collision is needed, the contact and overlap handlers are called directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/bird/tap_refusal.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Feet = flags::s_buttomBird_shared;
using Shop = flags::s_shopManager_shared;

// The name is what the tests compare with last_clip(), so each role of a sound needs its own; the
// single zero sample carries no audible content.
eng::ClipRef clip(const char* name) {
  return std::make_shared<eng::AudioClip>(eng::AudioClip{name, 44100, {0.0f}});
}

// The bird with every reference filled. It floats (no gravity) so its position is the test's to
// set; `Speed` = 1 / frame time makes the velocity rule leave speedX as metres per second.
struct PlayerBird : ::testing::Test {
  test_support::GameHarness h;
  s_birdMovement* bird = nullptr;
  eng::GameObject* body = nullptr;
  eng::GameObject* outlet = nullptr;
  eng::FrameMotion* anim = nullptr;
  std::array<eng::Slider*, 8> sliders{};
  std::array<eng::Text*, 5> labels{};
  eng::GameObject* die_fx = nullptr;
  eng::GameObject* level_view = nullptr;
  eng::GameObject* restart_page = nullptr;
  eng::GameObject* icon = nullptr;
  eng::GameObject* wall = nullptr;
  // Read only inside load(). SetUp() has already loaded once without colliders, so a test that
  // sets this must call load() again.
  bool with_colliders = false;  // a real wall 2 m ahead of the bird
  TapRefusal* refusal = nullptr;
  eng::GameObject* tutorial = nullptr;

  void SetUp() override { load(); }

  // Replaces the whole scene, so pointers a test took from the scene before are stale afterwards;
  // the members above are refilled here. The default of 60 times a frame of 1/60 s gives a factor
  // of 1.
  void load(float speed = 60.0f) {
    h.load([&, speed](eng::Scene& s) {
      for (int i = 0; i < 8; ++i)
        sliders[i] = &s.create("slider").add<eng::Slider>(-100.0f, 1000.0f);
      // The dash is a text the bird never writes in these tests, so a label that was left alone
      // can be told from one that was set to 0.
      for (int i = 0; i < 5; ++i) labels[i] = &s.create("label").add<eng::Text>("-");
      die_fx = &s.create("die effect");
      die_fx->set_shown(false);
      level_view = &s.create("level view");
      restart_page = &s.create("restart page");
      restart_page->set_shown(false);
      icon = &s.create("loading icon");

      body = &s.create("bird");
      body->set_tag(tags::Player);
      // x starts above 0 because a bird at x = 0 or behind it lays no egg; at 1 a release works
      // without moving the bird first.
      body->set_position(eng::Vec3{1.0f, 0.0f, 0.0f});
      body->add<eng::AudioSource>();
      body->add<eng::RigidBody>(eng::BodyDefinition{.gravity_scale = 0.0f});
      anim = &body->add<eng::FrameMotion>();
      // The outlet is handed over by its name alone: no reference to it is set below, and the bird
      // looks it up among its children when it is created.
      outlet = &body->add_child(names::egg_outlet);
      outlet->set_local_position(eng::Vec3{0.0f, -0.5f, 0.0f});
      bird = &body->add<s_birdMovement>();
      bird->slider_Count = sliders;
      bird->score_coins_birdsCount = labels;
      bird->Speed = speed;
      // The builder is empty because the tests look only at how many eggs were spawned and where.
      bird->eggs = eng::Template{"egg", [](eng::GameObject&) {}};
      bird->Die_effect = die_fx;
      bird->levelDs_RestartDs = {level_view, restart_page};
      bird->zombie_cl_effect = eng::Template{"letter effect", [](eng::GameObject&) {}};
      bird->birdCameout_Audio = clip("egg");
      bird->letters_collect_audio = clip("letter");
      bird->loading_reward_icon = icon;
      auto& mark = body->add_child("no");
      mark.set_shown(false);
      refusal = &body->add<TapRefusal>();
      refusal->mark = &mark;
      // A refusal has a source of its own, since laying an egg changes the pitch and volume of the
      // bird's source.
      refusal->voice = &body->add<eng::AudioSource>();
      refusal->refused_audio = clip("refused");
      bird->refusal = refusal;
      tutorial = &s.create("tutorial panel");
      tutorial->set_shown(false);
      refusal->tutorial_panel = tutorial;
      // The button hangs under the panel, so it is hidden with it. Its rect must stay clear of the
      // point a plain release() hits, which one test counts as a tap beside the button.
      auto& got_it = s.create("isTeached", tutorial);
      got_it.set_position(640, 470);
      got_it.add<eng::UiRect>(240.0f, 80.0f);
      got_it.add<eng::Button>();

      // Without colliders the wall is only a carrier of a tag, passed to on_contact by hand.
      wall = &s.create("wall");
      wall->set_tag(tags::Ground1);
      if (with_colliders) {
        body->add<eng::BoxCollider>(0.8f, 0.8f);
        wall->set_position(eng::Vec3{3.0f, 0.0f, 0.0f});
        wall->add<eng::BoxCollider>(0.5f, 4.0f);
      }
    });
  }

  void place(float x, float y) { body->set_position(eng::Vec3{x, y, 0.0f}); }
  // Sets the state directly instead of tapping, so no egg, sound or refusal comes with the start.
  // Call it after load(), which would clear isStarted again.
  void alive_and_running() {
    flags::s_birdMovement_shared::isDead = false;
    flags::s_birdMovement_shared::isStarted = true;
  }
  // A release of the pointer in the next frame.
  void release() {
    h.tap();
    h.step();
  }
  // Counts in the current scene only, so a load() brings it back to 0; sounds and vibrations are
  // compared as differences where a test loads repeatedly.
  int64_t eggs_laid() { return h.scene().spawn_count("egg"); }
};

struct LevelCase {
  int32_t level;
  float speed;
  int shown_slider;  // -1: every slider keeps its authored state
};

// Speed rises in steps of 0.5 from 3.0 at level 0 to 5.0 at level 5 and stays there, with levels 3
// and 4 sharing 4.5. A level outside 0 to 7 falls back to 3.0 and hides no slider.
TEST_F(PlayerBird, EachLevelSetsItsSpeedAndShowsOnlyItsSlider) {
  const LevelCase cases[] = {{0, 3.0f, 0},  {1, 3.5f, 1},  {2, 4.0f, 2}, {3, 4.5f, 3},
                             {4, 4.5f, 4},  {5, 5.0f, 5},  {6, 5.0f, 6}, {7, 5.0f, 7},
                             {8, 3.0f, -1}, {-1, 3.0f, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    h.store->set_int(keys::level, c.level);
    // The level is read when the bird is created, so the save has to be written before this load.
    load();
    EXPECT_FLOAT_EQ(bird->speedX, c.speed);
    for (int i = 0; i < 8; ++i) {
      // Sliders are created shown, so for -1 all eight are expected to be visible still.
      EXPECT_EQ(sliders[i]->object().shown(), c.shown_slider == -1 || i == c.shown_slider) << i;
    }
    alive_and_running();
    h.step();
    EXPECT_NEAR(bird->_rb->velocity().x, c.speed, 1e-4f) << "metres per second with Speed = 60";
  }
}

// A flag left over from an earlier run must not start the new one by itself. It is raised through
// the flags struct and read through the class; both names reach the same shared value.
TEST_F(PlayerBird, CreationFindsItsPartsAndResetsTheStart) {
  flags::s_birdMovement_shared::isStarted = true;
  load();
  EXPECT_FALSE(s_birdMovement::isStarted);
  EXPECT_EQ(bird->soundClick, body->get<eng::AudioSource>());
  EXPECT_EQ(bird->_rb, body->get<eng::RigidBody>());
  EXPECT_EQ(bird->eggsout_Pos, outlet);
}

// The two components behave differently. x is set anew from speedX, so the 9 leaves no trace and
// the result is 3.0 * 0.5 = 1.5. y is multiplied in place, so it shrinks with every frame: -4,
// then -2, then -1.
TEST_F(PlayerBird, VelocityRuleScalesBothComponents) {
  load(/*speed=*/30.0f);  // Speed x frame time = 0.5
  alive_and_running();
  bird->_rb->set_velocity(eng::Vec2{9.0f, -4.0f});
  h.step();
  EXPECT_NEAR(bird->_rb->velocity().x, 3.0f * 0.5f, 1e-5f);
  EXPECT_NEAR(bird->_rb->velocity().y, -4.0f * 0.5f, 1e-5f);
  h.step();
  EXPECT_NEAR(bird->_rb->velocity().y, -1.0f, 1e-5f) << "the fall is cut again every frame";
}

TEST_F(PlayerBird, RunningUpdatesDistanceScoreAndAllSliders) {
  alive_and_running();
  place(12.4f, 0.0f);
  h.step();
  EXPECT_EQ(labels[0]->text, "12");
  EXPECT_EQ(labels[1]->text, "-") << "label 1 copies label 0 before it changes";
  // The tolerance covers the step itself: at 3 m/s the bird may move 0.05 m within the frame.
  EXPECT_NEAR(bird->score, 12.4f, 0.06f);
  for (auto* slider : sliders) EXPECT_NEAR(slider->value(), bird->score, 1e-6f);
  h.step();
  EXPECT_EQ(labels[1]->text, "12");
}

// Label 3 follows the rounded position even before the run, 7.6 giving 8, while label 0, the score
// and the sliders wait for isStarted.
TEST_F(PlayerBird, BeforeTheStartOnlyTheOtherLabelsMove) {
  flags::s_birdMovement_shared::isDead = false;
  place(7.6f, 0.0f);
  h.step(3);
  EXPECT_EQ(labels[3]->text, "8");
  EXPECT_EQ(labels[0]->text, "-");
  EXPECT_EQ(bird->score, 0.0f);
  EXPECT_EQ(sliders[0]->value(), 0.0f);
  EXPECT_NEAR(body->position().x, 7.6f, 1e-5f) << "no velocity is set before the start";
  EXPECT_EQ(die_fx->position(), body->position()) << "the death effect rides along while alive";
}

TEST_F(PlayerBird, HaltedBirdKeepsItsLabelsButNothingElse) {
  alive_and_running();
  h.step();
  flags::s_birdMovement_shared::isDead = true;
  // A halted bird's velocity is no longer rewritten, so the test clears it; if the velocity rule
  // still ran, x would be back at 3 after the release.
  bird->_rb->set_velocity(eng::Vec2{0.0f, 0.0f});
  const eng::Vec3 fx_at = die_fx->position();
  place(20.2f, 3.0f);
  release();
  EXPECT_EQ(labels[3]->text, "20");
  // Label 0 holds the distance of the last running frame, taken near x = 1, although the bird now
  // stands at 20.2.
  EXPECT_EQ(labels[0]->text, "1");
  EXPECT_EQ(bird->_rb->velocity().x, 0.0f);
  EXPECT_EQ(die_fx->position(), fx_at);
  EXPECT_EQ(eggs_laid(), 0);

  // Cleared again by another part of the game: the run goes on without a new release.
  flags::s_birdMovement_shared::isDead = false;
  h.step();
  EXPECT_TRUE(s_birdMovement::isStarted);
  EXPECT_NEAR(bird->_rb->velocity().x, 3.0f, 1e-4f);
}

TEST_F(PlayerBird, BestDistanceTrailsTheScoreByAFrameAndIsWrittenWhilePassingTheRecord) {
  // find() tells a missing key from a stored 0, which a read with a default of 0 could not.
  EXPECT_FALSE(h.store->find(keys::highscore).has_value());
  h.step();
  EXPECT_EQ(labels[2]->text, "0");
  EXPECT_EQ(labels[4]->text, "0");
  EXPECT_FALSE(h.store->find(keys::highscore).has_value()) << "score 0 is no record";

  // With a record of 2.0, the first frame still compares the old score 0 and only then takes over
  // 3.6. The second frame compares 3.6 with 2.0, writes it, and both labels show it rounded as 4.
  h.store->set_float(keys::highscore, 2.0f);
  alive_and_running();
  bird->Speed = 0.0f;  // the test moves the bird itself
  place(3.6f, 0.0f);
  h.step();
  EXPECT_EQ(labels[2]->text, "2") << "compared with the score of the previous running frame";
  EXPECT_FLOAT_EQ(h.store->get_float(keys::highscore, -1.0f), 2.0f);
  h.step();
  EXPECT_FLOAT_EQ(h.store->get_float(keys::highscore, -1.0f), 3.6f);
  EXPECT_EQ(labels[2]->text, "4");
  EXPECT_EQ(labels[4]->text, "4");

  place(4.4f, 0.0f);
  // Two frames for the same reason: the first takes over 4.4 as the score, the second compares it
  // with the record and saves it.
  h.step(2);
  EXPECT_FLOAT_EQ(h.store->get_float(keys::highscore, -1.0f), 4.4f)
      << "written again past the record";

  // The record is read from the save again in a later frame, so a higher value written elsewhere
  // wins over the bird's own copy.
  h.store->set_float(keys::highscore, 50.0f);  // a better run elsewhere
  h.step();
  EXPECT_FLOAT_EQ(bird->highScore, 50.0f);
  EXPECT_EQ(labels[4]->text, "50");
}

TEST_F(PlayerBird, ReleaseLaysAnEggAtTheOutletAndShapesLaterSounds) {
  alive_and_running();
  // With no movement the outlet is still where it was when the egg was spawned, so the two
  // positions can be compared exactly.
  bird->Speed = 0.0f;
  release();
  ASSERT_EQ(eggs_laid(), 1);
  EXPECT_EQ(h.scene().find("egg")->position(), outlet->position());
  EXPECT_TRUE(Feet::needReward);
  EXPECT_EQ(h.audio.plays(), 1);
  EXPECT_EQ(h.audio.last_clip(), "egg");
  EXPECT_FLOAT_EQ(h.audio.last_pitch(), 1.0f) << "pitch changes after the clip started";
  // Kept before the second release, which sets new values after its sound has started. Each egg is
  // therefore heard with the pitch and volume left by the one before.
  const float pitch = bird->soundClick->pitch;
  const float volume = bird->soundClick->volume;
  EXPECT_GE(pitch, 1.0f);
  EXPECT_LE(pitch, 3.0f);
  EXPECT_GE(volume, 0.3f);
  EXPECT_LE(volume, 1.0f);

  release();
  EXPECT_EQ(eggs_laid(), 2);
  EXPECT_FLOAT_EQ(h.audio.last_pitch(), pitch);
  EXPECT_FLOAT_EQ(h.audio.last_gain(), volume);
}

struct BlockedEgg {
  const char* why;
  float x;
  float y_before;  // where the bird was at the end of the previous frame
  bool finish_started;
};

// Starting the run and laying an egg are separate decisions on the same release. An egg needs x
// above 0, a height below 0.8 and no finish; the start needs none of these.
TEST_F(PlayerBird, FirstReleaseStartsTheRunEvenWhenNoEggCanBeLaid) {
  const BlockedEgg cases[] = {{"x exactly 0", 0.0f, 0.0f, false},
                              {"x behind the start", -3.0f, 0.0f, false},
                              {"y exactly at the limit", 1.0f, 0.8f, false},
                              {"far too high", 1.0f, 4.0f, false},
                              {"laying blocked", 1.0f, 0.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    load(/*speed=*/0.0f);
    flags::s_birdMovement_shared::isDead = false;
    flags::s_birdMovement_shared::isFinish_Started = c.finish_started;
    // For the case with height 4, the step records 4 as the previous height. The bird is then put
    // back at 0, yet the release still finds it too high and lays nothing.
    place(c.x, c.y_before);
    h.step();
    place(c.x, 0.0f);  // back low for the release frame: the limit uses the previous frame
    release();
    EXPECT_TRUE(s_birdMovement::isStarted);
    EXPECT_EQ(eggs_laid(), 0);
    EXPECT_FALSE(Feet::needReward);
    EXPECT_EQ(h.audio.plays(), 0);
  }
  // The last case left the bird at x = 1 and y = 0 with only the finish flag in the way, so
  // lowering that flag is enough for an egg.
  flags::s_birdMovement_shared::isFinish_Started = false;
  release();
  EXPECT_EQ(eggs_laid(), 1) << "low again for a whole frame";
}

// A refusal needs a run that was already going before the tap. The last case stands at x = 0,
// where no egg is possible, but its tap is spent on starting the run and stays unanswered.
TEST_F(PlayerBird, ARunningTapThatLaysNoEggIsAnsweredWithASignAndASound) {
  struct Case {
    const char* why;
    float x, y_before;
    bool finish_started, started, refused;
  };
  const Case cases[] = {{"lays an egg", 1.0f, 0.0f, false, true, false},
                        {"before x = 0", 0.0f, 0.0f, false, true, true},
                        {"at the height limit", 1.0f, 0.8f, false, true, true},
                        {"the finish blocks eggs", 1.0f, 0.0f, true, true, true},
                        {"the tap that starts the run", 0.0f, 0.0f, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    load(/*speed=*/0.0f);
    flags::s_birdMovement_shared::isDead = false;
    // Must follow load(), which clears it; otherwise each case would be tested as a starting tap.
    flags::s_birdMovement_shared::isStarted = c.started;
    flags::s_birdMovement_shared::isFinish_Started = c.finish_started;
    place(c.x, c.y_before);
    h.step();
    place(c.x, 0.0f);
    const int plays = h.audio.plays();
    release();
    EXPECT_EQ(refusal->refusals(), c.refused ? 1 : 0);
    EXPECT_EQ(refusal->mark->shown(), c.refused);
    // Exactly one sound answers a running tap, either the egg's or the refusal's; the tap that
    // starts the run here is silent.
    EXPECT_EQ(h.audio.plays() - plays, c.refused || eggs_laid() > 0 ? 1 : 0);
    if (c.refused) {
      EXPECT_EQ(h.audio.last_clip(), "refused");
    }
    // One frame more than the display time, so the check does not fall on the very frame in which
    // the sign goes.
    h.step(static_cast<int>(eng::seconds_to_frames(TapRefusal::kShowSeconds)) + 1);
    EXPECT_FALSE(refusal->mark->shown()) << "the sign is brief";
  }
  flags::s_birdMovement_shared::isFinish_Started = false;
}

TEST_F(PlayerBird, BehindTheTutorialATapBesideItsButtonIsRefusedAndThePressIsNot) {
  flags::s_birdMovement_shared::isDead = true;  // the gate halts the bird under its panel
  flags::s_birdMovement_shared::isStarted = true;
  tutorial->set_shown(true);
  const float home_x = tutorial->find_child("isTeached")->position().x;
  // Only this test gives the refusal a button to wag; load() leaves the reference unset.
  refusal->tutorial_button = tutorial->find_child("isTeached");
  release();
  EXPECT_EQ(refusal->refusals(), 1);
  h.step(3);
  EXPECT_NE(tutorial->find_child("isTeached")->position().x, home_x) << "its button wags";
  h.step(static_cast<int>(eng::seconds_to_frames(TapRefusal::kShowSeconds)));
  EXPECT_FLOAT_EQ(tutorial->find_child("isTeached")->position().x, home_x) << "and comes home";
  h.press("isTeached");
  h.step();
  EXPECT_EQ(refusal->refusals(), 1);
  tutorial->set_shown(false);
  release();
  EXPECT_EQ(refusal->refusals(), 1) << "a halted bird without the panel says nothing";
}

TEST_F(PlayerBird, ReleaseWhileDeadNeitherStartsNorLays) {
  flags::s_birdMovement_shared::isDead = true;
  release();
  EXPECT_FALSE(s_birdMovement::isStarted);
  EXPECT_EQ(eggs_laid(), 0);
}

// The wall is met through real physics, so the whole chain from velocity to contact to death is
// exercised, once with vibration on and once with it off.
TEST_F(PlayerBird, RunningIntoADeadlyWallRunsTheDeathSequence) {
  with_colliders = true;
  for (const bool vibration_off : {false, true}) {
    SCOPED_TRACE(vibration_off);
    load();
    const int64_t vibrations = h.device.vibrations();
    // The flag reads the other way round from its name: true switches vibration off, which is why
    // vibration_off goes in unchanged.
    flags::s_birdMovement_shared::vibrate = vibration_off;
    // The first pass leaves this raised, and the check below would then pass in the second one
    // without any hit.
    flags::s_birdMovement_shared::isHited = false;
    alive_and_running();
    int frames = 0;
    // At 3 m/s the 2 m to the wall's centre take at most 40 frames, so 120 only ends the loop when
    // the bird never dies.
    while (body->shown() && frames < 120) {
      h.step();
      ++frames;
    }
    ASSERT_FALSE(body->shown());
    EXPECT_LT(body->position().x, 3.0f);
    EXPECT_FALSE(icon->shown());
    EXPECT_TRUE(die_fx->shown());
    EXPECT_TRUE(s_birdMovement::isHited);
    EXPECT_TRUE(s_birdMovement::isDead);
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(h.device.vibrations() - vibrations, vibration_off ? 0 : 1);

    // 1.5 s are 90 frames: after 89 the restart page must still be hidden, and the next one shows
    // it.
    h.step(89);
    EXPECT_FALSE(restart_page->shown());
    h.step();
    EXPECT_TRUE(restart_page->shown()) << "1.5 s later although the bird is hidden";
    EXPECT_FALSE(level_view->shown());
  }
}

// The tag is compared exactly, so the plain ground and the lower-case spelling do not count as
// deadly.
TEST_F(PlayerBird, OnlyDeadlyWallsKill) {
  flags::s_birdMovement_shared::isDead = false;
  for (const char* tag : {tags::Ground, tags::Finish, tags::Eggs, "ground1"}) {
    wall->set_tag(tag);
    bird->on_contact(*wall);
  }
  EXPECT_TRUE(body->shown());
  EXPECT_FALSE(s_birdMovement::isDead);
}

// A wall contact does not ask whether the bird is alive, unlike a removal request, which waits for
// a living one.
TEST_F(PlayerBird, DeadlyWallKillsAlsoABirdAlreadyOutOfPlay) {
  with_colliders = true;
  load();
  flags::s_birdMovement_shared::isDead = true;  // e.g. after a win
  place(2.4f, 0.0f);                            // pushed against the wall
  h.step();
  EXPECT_TRUE(s_birdMovement::isHited);
  EXPECT_FALSE(body->shown());
  EXPECT_EQ(h.device.vibrations(), 1);
  h.step_seconds(1.5f);
  EXPECT_TRUE(restart_page->shown());
}

// A spike touch in the step of a wall death asks for a death that has just happened; left
// raised, it would kill the next run in its first frame.
TEST_F(PlayerBird, AWallDeathLowersAPendingRemovalRequest) {
  with_colliders = true;
  load();
  Feet::isUnder_delete = true;
  // A bird out of play does not consume the request by itself, so if it is lowered in this step,
  // the wall death has done it.
  flags::s_birdMovement_shared::isDead = true;
  place(2.4f, 0.0f);  // pushed against the wall
  h.step();
  ASSERT_FALSE(body->shown());
  EXPECT_FALSE(Feet::isUnder_delete);

  load();
  flags::s_birdMovement_shared::isDead = false;
  h.step();
  EXPECT_TRUE(body->shown()) << "the next run lives";
  EXPECT_FALSE(s_birdMovement::isDead);
}

// The request is a flag that stays up until a living bird sees it, then leads to the same end as a
// wall: hidden, dead, hit, one vibration and the restart page after 1.5 s.
TEST_F(PlayerBird, RemovalRequestIsConsumedOnceByALivingBird) {
  Feet::isUnder_delete = true;
  flags::s_birdMovement_shared::isDead = true;
  h.step(5);
  EXPECT_TRUE(Feet::isUnder_delete) << "waits while the bird is out of play";
  EXPECT_TRUE(body->shown());

  load();  // the request outlives a reload
  EXPECT_TRUE(Feet::isUnder_delete);
  flags::s_birdMovement_shared::isDead = false;
  h.step();
  EXPECT_FALSE(Feet::isUnder_delete);
  EXPECT_FALSE(body->shown());
  EXPECT_TRUE(s_birdMovement::isDead);
  EXPECT_TRUE(s_birdMovement::isHited);
  EXPECT_EQ(h.device.vibrations(), 1);
  h.step_seconds(1.5f);
  EXPECT_TRUE(restart_page->shown());
}

struct LetterCase {
  const char* tag;
  const char* stored_before;
  const char* stored_after;
};

// What is stored depends on the letter alone: each writes the word up to itself. E on an empty
// save gives the whole word, and Z after ZOMB throws the progress back to Z.
TEST_F(PlayerBird, LetterPickupOverwritesTheProgress) {
  const LetterCase cases[] = {
      {"Z", "", "Z"},       {"O", "Z", "ZO"},       {"M", "ZO", "ZOM"},
      {"B", "ZOM", "ZOMB"}, {"I", "ZOMB", "ZOMBI"}, {"E", "ZOMBI", "ZOMBIE"},
      {"Z", "ZOMB", "Z"},   {"E", "", "ZOMBIE"},    {"O", "", "ZO"}};
  int plays = 0;
  int effects = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " after '" + c.stored_before + "'");
    h.store->set_string(keys::ZOMBIE, c.stored_before);
    // Raised before each pickup so that every letter has to lower it anew.
    Shop::stopBonce = true;
    auto& letter = h.scene().create("letter");
    letter.set_tag(c.tag);
    letter.set_position(eng::Vec3{4.0f, 2.0f, 0.0f});
    bird->on_overlap(letter);
    EXPECT_EQ(h.store->get_string(keys::ZOMBIE), c.stored_after);
    EXPECT_FALSE(Shop::stopBonce);
    EXPECT_FALSE(letter.shown());
    EXPECT_EQ(h.audio.plays(), ++plays);
    EXPECT_EQ(h.audio.last_clip(), "letter");
    EXPECT_EQ(h.scene().spawn_count("letter effect"), ++effects);
  }
  // All letters lay at the same spot, so it does not matter which of the effects find() returns.
  EXPECT_EQ(h.scene().find("letter effect")->position(), (eng::Vec3{4.0f, 2.0f, 0.0f}));
}

TEST_F(PlayerBird, LettersAreCollectedBeforeTheStartAndWhileDead) {
  flags::s_birdMovement_shared::isDead = true;
  auto& letter = h.scene().create("letter");
  letter.set_tag("M");
  bird->on_overlap(letter);
  EXPECT_EQ(h.store->get_string(keys::ZOMBIE), "ZOM");

  auto& other = h.scene().create("not a letter");
  // Only a tag that is exactly one of the capital letters counts; lower case, two letters
  // together, another tag and an empty one leave save, object and sound alone.
  for (const char* tag : {"z", "ZO", tags::Eggs, ""}) {
    other.set_tag(tag);
    bird->on_overlap(other);
  }
  EXPECT_EQ(h.store->get_string(keys::ZOMBIE), "ZOM");
  EXPECT_TRUE(other.shown());
  EXPECT_EQ(h.audio.plays(), 1);
}

}  // namespace
}  // namespace nestward

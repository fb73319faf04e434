/*
 * Checks s_gameManager by pressing controls or calling operations, stepping frames, then reading
 * the store, the static flags, the panels and the fake audio and device. FlowScene builds the
 * scene, and its builder runs again on each reload, so the same pointers then refer to the new
 * scene's objects. Saved keys and the two authored flags must be set before open(), because the
 * creation step reads them. A reload is seen through the loads counter, and whatever must survive
 * it lives in the store or in the static flags.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

using Bird = flags::s_birdMovement_shared;

// The next-level control of level n and what it saves when its guard passes.
struct LevelStep {
  const char* operation;
  // The saved level on which the operation acts; on the other levels it must change nothing.
  int32_t guard;
  int32_t next;
  bool writes_show_gift;
  // When true the operation saves rated as 1, which raises the rating prompt in the next scene.
  bool writes_rated;
};

// Row order matters: build() puts the control of row i into buttonsNEXT[i], so row i must have
// guard i. The last row wraps from level 7 back to 0.
constexpr LevelStep kLevelTable[] = {
    {"nextLevel", 0, 1, true, false},     {"nextLevel2", 1, 2, false, false},
    {"nextLevel3", 2, 3, false, true},    {"nextLevel4", 3, 4, false, false},
    {"nextLevel5_6", 4, 5, false, false}, {"nextLevel6_7", 5, 6, false, true},
    {"nextLevel7_8", 6, 7, false, false}, {"restartLevels", 7, 0, false, false},
};

// A single silent sample is enough, because the tests identify a sound by its clip name.
eng::ClipRef clip(const char* name) {
  return std::make_shared<eng::AudioClip>(eng::AudioClip{name, 44100, {0.0f}});
}

// A small gameplay scene: the controller, its panels, layouts and prompt, and one control per
// operation named after it; the next-level controls are the buttonsNEXT objects themselves.
struct FlowScene {
  // Differs from the registered gameplay scene, so a reload that used the fixed name would load
  // the wrong scene and be caught.
  static constexpr const char* kName = "Level Test";
  test_support::GameHarness h;
  // This and the object pointers below are set by build() and are valid only for the current
  // scene.
  s_gameManager* gm = nullptr;
  std::array<eng::GameObject*, 3> panels{};
  std::array<eng::GameObject*, 8> layouts{};
  std::array<eng::GameObject*, 8> next{};
  eng::GameObject* prompt = nullptr;
  eng::GameObject* prompt_cover = nullptr;
  eng::Button* coin_button = nullptr;
  bool prompt_authored = true;
  bool cover_authored = true;
  // Counts reloads only; the first load happens before the hook is installed.
  int loads = 0;

  // Needs gm to be set already, since the button keeps it as its target. The object's name and the
  // operation are the same string, so a test presses a control by its operation.
  eng::GameObject& control(eng::Scene& s, const std::string& operation) {
    auto& o = s.create(operation);
    o.add<eng::UiRect>(80.0f, 40.0f);
    o.add<eng::Button>(gm, operation);
    return o;
  }

  void open() {
    // A trap: this builder fails the test if the controller loads the gameplay scene instead of
    // the one it is in.
    h.engine.register_scene(names::gameplay_scene,
                            [](eng::Scene&) { ADD_FAILURE() << "reloads its own scene, by name"; });
    h.load([this](eng::Scene& s) { build(s); }, kName);
    // Installed after the first load so that loads starts at 0 and one restart reads as 1.
    h.engine.set_scene_loaded_hook([this](eng::Scene&) { ++loads; });
  }

  void build(eng::Scene& s) {
    auto& host = s.create("game manager");
    host.add<eng::AudioSource>();
    gm = &host.add<s_gameManager>();
    gm->facebookLink = "https://example.org/nestward";
    gm->link_to_game = "https://example.org/rate-nestward";
    gm->die_audio = clip("death");
    gm->click_sound = clip("click");
    // Authored against what the creation step should leave, so every write shows.
    const char* panel_names[] = {"menu", "shop", "play"};
    // The index carries the meaning: 0 is the menu, 1 the shop, 2 the play panel.
    for (int i = 0; i < 3; ++i) gm->menuDesigns[i] = panels[i] = &s.create(panel_names[i]);
    panels[0]->set_shown(false);
    panels[1]->set_shown(false);
    // All layouts and next-level controls start shown, so the controller has to hide seven of
    // each.
    for (int i = 0; i < 8; ++i) {
      gm->levels_design[i] = layouts[i] = &s.create("level " + std::to_string(i));
      gm->buttonsNEXT[i] = next[i] = &control(s, kLevelTable[i].operation);
    }
    gm->rate_page_ob = prompt = &s.create("rate page");
    // With no saved answer the controller leaves the prompt as authored, so the tests need to
    // choose this state.
    prompt->set_shown(prompt_authored);
    prompt_cover = &s.create("rate cover");
    prompt_cover->set_shown(cover_authored);
    gm->rate_coll.push_back(prompt_cover);
    auto& coin = control(s, "coin 20");
    coin_button = coin.get<eng::Button>();
    // Starts switched off so that a test can see the controller switch it on.
    coin_button->set_accepts_pointer(false);
    gm->Coin_20_BT = coin_button;
    for (const char* op : {"backMenu", "Restart_level", "sound_clickBT", "clickedTostart",
                           "openShop", "closeShop", "OpenFacebook", "rate", "later"})
      control(s, op);
  }

  int shown_layout() const { return only_shown(layouts); }
  int shown_next() const { return only_shown(next); }
  // The index of the one shown element, -1 for none, -2 for several.
  static int only_shown(const std::array<eng::GameObject*, 8>& row) {
    // The second shown element turns the result into -2, and it stays there: with 2, 5 and 6
    // shown, found goes 2, -2, -2.
    int found = -1;
    for (int i = 0; i < 8; ++i)
      if (row[i]->shown()) found = found == -1 ? i : -2;
    return found;
  }
};

// With no level key the controller must behave as for level 0, and with no rated key it must leave
// the prompt and its cover as they were authored.
TEST(GameManager, EmptyStoreOpensOnTheMenuWithLevelZero) {
  FlowScene f;
  f.open();
  EXPECT_TRUE(f.panels[0]->shown());
  EXPECT_FALSE(f.panels[2]->shown());
  EXPECT_FALSE(f.panels[1]->shown()) << "the shop panel keeps its authored state";
  EXPECT_TRUE(Bird::isDead);
  EXPECT_EQ(f.shown_layout(), 0);
  EXPECT_EQ(f.shown_next(), 0);
  EXPECT_TRUE(f.prompt->shown());
  EXPECT_TRUE(f.prompt_cover->shown());
  EXPECT_EQ(f.gm->soundClick, f.gm->object().get<eng::AudioSource>());
}

TEST(GameManager, RestartFlagOpensStraightInPlayOnTheSavedLevel) {
  FlowScene f;
  f.h.store->set_int(keys::isRestart, 1);
  f.h.store->set_int(keys::level, 6);
  // Set to the opposite of the expected value, so opening in play has to clear it.
  Bird::isDead = true;
  f.open();
  EXPECT_FALSE(f.panels[0]->shown());
  EXPECT_TRUE(f.panels[2]->shown());
  EXPECT_FALSE(Bird::isDead);
  EXPECT_EQ(f.shown_layout(), 6);
  EXPECT_EQ(f.shown_next(), 6);
}

// A damaged save would show all eight layouts and no next-level control could act again.
TEST(GameManager, ALevelOutsideTheCycleStartsAgainAtLevelZeroWithAWarning) {
  // Valid levels are 0 to 7, so 8 is the first value past the end and -1 the first below the
  // start.
  for (const int32_t saved : {9, 8, -1}) {
    SCOPED_TRACE(saved);
    FlowScene f;
    f.h.store->set_int(keys::level, saved);
    f.open();
    EXPECT_EQ(f.h.store->get_int(keys::level), 0);
    EXPECT_EQ(f.shown_layout(), 0);
    EXPECT_EQ(f.shown_next(), 0);
    // The warning names the value that was found, not the 0 that replaces it.
    EXPECT_NE(f.h.warnings.str().find("saved level " + std::to_string(saved)), std::string::npos)
        << f.h.warnings.str();
  }
}

// Saved 1 shows the prompt and hides the cover, and 3 hides both. A missing key or another value,
// here 2, leaves both as authored.
TEST(GameManager, RatingPromptAtCreation) {
  struct Case {
    std::optional<int32_t> rated;
    bool prompt_authored, cover_authored;
    bool prompt, cover;
  };
  const Case cases[] = {
      {std::nullopt, true, true, true, true}, {std::nullopt, false, true, false, true},
      {1, false, true, true, false},          {3, true, true, false, false},
      {2, false, true, false, true},
  };
  for (const Case& c : cases) {
    // A missing key is traced as -1.
    SCOPED_TRACE(c.rated.value_or(-1));
    FlowScene f;
    if (c.rated) f.h.store->set_int(keys::rated, *c.rated);
    f.prompt_authored = c.prompt_authored;
    f.cover_authored = c.cover_authored;
    f.open();
    EXPECT_EQ(f.prompt->shown(), c.prompt);
    EXPECT_EQ(f.prompt_cover->shown(), c.cover);
  }
}

TEST(GameManager, NextLevelControlAdvancesOnlyFromItsOwnLevel) {
  for (const LevelStep& step : kLevelTable) {
    SCOPED_TRACE(step.operation);
    FlowScene f;
    f.h.store->set_int(keys::level, step.guard);
    // The 3 and the "dontshow" value below differ from what an operation would write, so a write
    // and its absence can be told apart: nextLevel3 turns 3 into 1, while nextLevel2 leaves 3.
    f.h.store->set_int(keys::rated, 3);
    f.h.store->set_string(keys::show_gift, keys::show_gift_dontshow);  // the gift was taken
    f.open();
    Bird::isDead = true;  // the finish was reached

    f.h.press(step.operation);
    // One frame is enough for the press to be handled, the keys saved and the scene rebuilt; the
    // checks below read the new scene.
    f.h.step();
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.h.scene().name(), FlowScene::kName);
    EXPECT_EQ(f.h.store->get_int(keys::level), step.next);
    EXPECT_EQ(f.h.store->get_int(keys::isRestart), 1);
    EXPECT_EQ(f.h.store->get_string(keys::show_gift),
              step.writes_show_gift ? keys::show_gift_show : keys::show_gift_dontshow);
    EXPECT_EQ(f.h.store->get_int(keys::rated), step.writes_rated ? 1 : 3);
    // The fresh scene opens in play on the new level, the prompt up after levels 2 and 5,
    // holding the bird while it is up.
    EXPECT_EQ(Bird::isDead, step.writes_rated);
    EXPECT_TRUE(f.panels[2]->shown());
    EXPECT_FALSE(f.panels[0]->shown());
    EXPECT_EQ(f.shown_layout(), step.next);
    EXPECT_EQ(f.shown_next(), step.next);
    EXPECT_EQ(f.prompt->shown(), step.writes_rated);
  }
}

TEST(GameManager, NextLevelOperationOnAnotherLevelDoesNothing) {
  for (int32_t level = 0; level < 8; ++level) {
    FlowScene f;
    f.h.store->set_int(keys::level, level);
    f.open();
    f.h.step();
    // Taken after opening and one frame, so that only writes by the operation can make the later
    // comparison fail.
    const auto before = f.h.store->entries();
    for (const LevelStep& step : kLevelTable) {
      if (step.guard == level) continue;
      SCOPED_TRACE(std::string(step.operation) + " on level " + std::to_string(level));
      Bird::isDead = true;
      // Called directly because only the current level's control is shown. This tests the guard
      // inside the operation rather than the hiding of the button.
      f.gm->call(step.operation);
      f.h.step();
      EXPECT_EQ(f.loads, 0);
      EXPECT_EQ(f.h.store->entries(), before);
      EXPECT_TRUE(Bird::isDead);
      EXPECT_EQ(f.h.audio.plays(), 0);
    }
  }
}

// Sets the flags before the reload and checks each afterwards. Only isRestart in the store may
// change, from 1 to 0, which is what brings the menu back on level 3.
TEST(GameManager, BackMenuReloadsOntoTheMenuAndKeepsEveryFlag) {
  FlowScene f;
  f.h.store->set_int(keys::isRestart, 1);
  f.h.store->set_int(keys::level, 3);
  f.open();
  // A dead bird with a landing latch, pending signals and a live coin count.
  Bird::isDead = true;
  Bird::isStarted = true;
  Bird::vibrate = true;
  Bird::isHited = true;
  Bird::isFinish_Started = true;
  flags::s_buttomBird_shared::isUnder_delete = true;
  flags::s_buttomBird_shared::needReward = true;
  flags::s_buttomBird_shared::coins_Earned = 55;
  flags::s_winManager_shared::isWin = true;
  flags::s_chritsmes_Gift_shared::unlockSanta = true;
  flags::s_shopManager_shared::stopBonce = false;
  f.gm->object().set_shown(false);  // keep the death sound pending through the reload

  f.h.press("backMenu");
  f.h.step();
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(f.h.store->get_int(keys::isRestart), 0);
  EXPECT_TRUE(f.panels[0]->shown());
  EXPECT_FALSE(f.panels[2]->shown());
  EXPECT_EQ(f.shown_layout(), 3);
  EXPECT_TRUE(Bird::isDead);
  EXPECT_TRUE(Bird::isStarted);
  EXPECT_TRUE(Bird::vibrate);
  EXPECT_TRUE(Bird::isHited);
  EXPECT_TRUE(Bird::isFinish_Started);
  EXPECT_TRUE(flags::s_buttomBird_shared::isUnder_delete);
  EXPECT_TRUE(flags::s_buttomBird_shared::needReward);
  EXPECT_EQ(flags::s_buttomBird_shared::coins_Earned, 55);
  EXPECT_TRUE(flags::s_winManager_shared::isWin);
  EXPECT_TRUE(flags::s_chritsmes_Gift_shared::unlockSanta);
  EXPECT_FALSE(flags::s_shopManager_shared::stopBonce);
}

TEST(GameManager, RestartLevelPlaysTheSameLevelAgainWithoutTheMenu) {
  FlowScene f;
  f.h.store->set_int(keys::level, 4);
  f.open();
  // Goes from the menu into play first, so isRestart is still unsaved when the restart is pressed
  // and has to be written by it.
  f.h.press("clickedTostart");
  f.h.step();
  Bird::isDead = true;  // died

  f.h.press("Restart_level");
  f.h.step();
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(f.h.store->get_int(keys::isRestart), 1);
  EXPECT_EQ(f.h.store->get_int(keys::level), 4);
  EXPECT_FALSE(Bird::isDead);
  EXPECT_TRUE(f.panels[2]->shown());
  EXPECT_FALSE(f.panels[0]->shown());
}

// Opening and closing the shop swaps it with the menu while the bird stays held; only the start
// control lets the bird go.
TEST(GameManager, PanelSwitchesNeitherSaveNorReload) {
  FlowScene f;
  f.open();
  f.h.press("openShop");
  f.h.step();
  EXPECT_FALSE(f.panels[0]->shown());
  EXPECT_TRUE(f.panels[1]->shown());
  f.h.press("closeShop");
  f.h.step();
  EXPECT_TRUE(f.panels[0]->shown());
  EXPECT_FALSE(f.panels[1]->shown());
  EXPECT_TRUE(Bird::isDead);

  f.h.press("clickedTostart");
  f.h.step();
  EXPECT_FALSE(f.panels[0]->shown());
  EXPECT_TRUE(f.panels[2]->shown());
  EXPECT_FALSE(Bird::isDead);
  // The store began empty, so even a single key written by a panel switch would show here.
  EXPECT_TRUE(f.h.store->entries().empty());
  EXPECT_EQ(f.loads, 0);
}

TEST(GameManager, OneDeathSoundPerStepThatFindsTheHit) {
  FlowScene f;
  f.open();
  Bird::isHited = true;
  Bird::isHited = true;  // a bird and an egg in the same frame
  // The first frame plays the sound and clears the flag, so the two frames after it stay silent.
  f.h.step(3);
  EXPECT_EQ(f.h.audio.plays(), 1);
  EXPECT_EQ(f.h.audio.last_clip(), "death");
  EXPECT_FALSE(Bird::isHited);

  f.gm->object().set_shown(false);
  Bird::isHited = true;
  f.h.step(5);
  EXPECT_EQ(f.h.audio.plays(), 1) << "waits while the controller is hidden";
  // The flag was never consumed while the controller was hidden, so the first frame after it
  // returns plays the waiting sound.
  f.gm->object().set_shown(true);
  f.h.step();
  EXPECT_EQ(f.h.audio.plays(), 2);
}

TEST(GameManager, ClickSoundPlaysOnTheControllersSource) {
  FlowScene f;
  f.open();
  f.h.press("sound_clickBT");
  f.h.step();
  EXPECT_EQ(f.h.audio.plays(), 1);
  EXPECT_EQ(f.h.audio.last_clip(), "click");
}

// The key is read again on each frame, so a change in the store takes effect one step later
// without a reload. A missing key counts as not 1.
TEST(GameManager, CoinButtonIsEnabledUnlessTheKeyHoldsOne) {
  FlowScene f;
  f.open();
  f.h.step();
  EXPECT_TRUE(f.coin_button->accepts_pointer());
  f.h.store->set_int(keys::plus50coin, 1);
  f.h.step();
  EXPECT_FALSE(f.coin_button->accepts_pointer());
  f.h.store->set_int(keys::plus50coin, 0);
  f.h.step();
  EXPECT_TRUE(f.coin_button->accepts_pointer());
}

TEST(GameManager, LinksAndTheRatingAnswer) {
  FlowScene f;
  f.h.store->set_int(keys::rated, 1);
  // Authored hidden, so it can only be up because rated is 1.
  f.prompt_authored = false;
  f.open();
  ASSERT_TRUE(f.prompt->shown());

  f.h.press("OpenFacebook");
  f.h.step();
  EXPECT_EQ(f.h.device.links_opened(), 1);
  EXPECT_EQ(f.h.device.last_link(), "https://example.org/nestward");

  f.h.press("rate");
  f.h.step();
  EXPECT_EQ(f.h.device.links_opened(), 2);
  EXPECT_EQ(f.h.device.last_link(), "https://example.org/rate-nestward");
  // Both answers, rate and later, save 3, which keeps the prompt hidden when a scene is next
  // created.
  EXPECT_EQ(f.h.store->get_int(keys::rated), 3);
  EXPECT_FALSE(f.prompt->shown());
}

TEST(GameManager, LaterAnswersThePromptWithoutALinkAndLetsTheHeldBirdGo) {
  FlowScene f;
  f.h.store->set_int(keys::rated, 1);
  // Opening in play would normally leave the bird free, so the held bird below is due to the
  // prompt alone.
  f.h.store->set_int(keys::isRestart, 1);
  f.open();
  EXPECT_TRUE(Bird::isDead) << "the prompt holds the bird in play";
  f.h.press("later");
  f.h.step();
  EXPECT_EQ(f.h.store->get_int(keys::rated), 3);
  EXPECT_FALSE(f.prompt->shown());
  EXPECT_EQ(f.h.device.links_opened(), 0);
  EXPECT_FALSE(Bird::isDead);
}

// An egg at the finish halts a bird that is still standing: the restart page follows 1.5 s later
// unless the bird wins in the meantime.
TEST(GameManager, AHaltBringsTheRestartPageUnlessAWinComesFirst) {
  for (const bool win_meanwhile : {false, true}) {
    SCOPED_TRACE(win_meanwhile ? "won meanwhile" : "halted");
    FlowScene f;
    f.h.store->set_int(keys::isRestart, 1);
    f.open();
    auto& bird = f.h.scene().create("bird");
    bird.set_tag(tags::Player);
    auto& level_view = f.h.scene().create("level view");
    auto& restart_page = f.h.scene().create("restart page");
    restart_page.set_shown(false);
    // Order matters: the page hidden by the halt comes first, then the restart page shown in its
    // place.
    f.gm->levelDs_RestartDs = {&level_view, &restart_page};

    // These two flags are what an egg at the finish sets, while the bird object itself stays
    // shown.
    Bird::isHited = true;
    Bird::isDead = true;
    f.h.step(eng::seconds_to_frames(1.0f));
    if (win_meanwhile) level_view.set_shown(false);  // as the finish does
    // At 60 frames a second this makes 60 + 31 = 91 frames, one past the 1.5 s delay.
    f.h.step(eng::seconds_to_frames(0.5f) + 1);
    EXPECT_EQ(restart_page.shown(), !win_meanwhile);
    // Hidden either way: by the win in one pass, by the delayed restart in the other.
    EXPECT_FALSE(level_view.shown());
  }
}

TEST(GameManager, QuitResetsRestartAndCoinKeys) {
  FlowScene f;
  f.h.store->set_int(keys::isRestart, 1);
  f.h.store->set_int(keys::plus50coin, 1);
  f.open();
  f.h.step();
  f.h.engine.quit();
  // The keys must be stored as integer 0, not erased; find() would return no value for an erased
  // key.
  EXPECT_EQ(f.h.store->find(keys::isRestart), (eng::PrefValue{eng::PrefType::Int, 0}));
  EXPECT_EQ(f.h.store->find(keys::plus50coin), (eng::PrefValue{eng::PrefType::Int, 0}));
}

}  // namespace
}  // namespace nestward

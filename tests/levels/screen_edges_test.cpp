// What a player sees around the edges of play: ground under the whole view, a distance that never
// reads below zero, nothing left floating where the bird died, the bird clear of the menu's
// buttons, and the panels' pieces clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera_director.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/art/bounds.hpp"
#include "game/bird/s_birdMovement.hpp"
#include "game/scenes/effects.hpp"
#include "gameplay_fixture.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using namespace nestward::level_tools;

const Resources& resources() {
  static const Resources loaded = load_resources(test_support::source_path("assets"));
  return loaded;
}

eng::CameraView live_view(const eng::Scene& scene) {
  std::vector<const eng::CameraRig*> rigs;
  scene.visit([&](eng::GameObject& o) {
    if (auto* rig = o.get<eng::CameraRig>(); rig && rig->enabled() && o.shown_in_hierarchy())
      rigs.push_back(rig);
  });
  return eng::CameraDirector::view_of(eng::CameraDirector::pick_live(rigs));
}

// How far left the shown ground is drawn: the floor pieces and what is drawn before them.
float drawn_ground_left(const eng::Scene& scene) {
  float left = 1e9f;
  scene.visit([&](eng::GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    if (o.name() == "Floor") {
      const auto* box = o.get<eng::BoxCollider>();
      left = std::min(left, o.position().x - box->size.x / 2);
      // The ground drawn on before the map is as wide as the floor it continues.
      if (const auto* before = o.parent()->find_child("Ground before")) {
        left = std::min(left, before->position().x - box->size.x / 2);
      }
    }
  });
  return left;
}

float view_left(const eng::CameraView& view) {
  return view.to_world({0.0f, 0.0f}).x;
}

class LevelStart : public ::testing::TestWithParam<int> {};

// The floor used to end in mid-air a little behind the start, with empty sky beside it.
TEST_P(LevelStart, TheGroundRunsUnderTheWholeViewAndTheDistanceNeverReadsBelowZero) {
  const int level = GetParam();
  LevelGame game(resources(), level);
  game.step();
  const eng::Scene& scene = *game.engine().active_scene();
  EXPECT_LT(drawn_ground_left(scene), view_left(live_view(scene)));

  // The bird starts 2 m before the zero mark and runs from the first tap.
  const auto* bird = game.player()->get<s_birdMovement>();
  game.tap();
  for (int frame = 0; frame < 60; ++frame) {
    game.step();
    for (size_t label : {0u, 3u}) {
      const std::string& text = bird->score_coins_birdsCount[label]->text;
      ASSERT_NE(text.front(), '-') << "label " << label << " at frame " << game.frame();
    }
  }
  EXPECT_NE(bird->score_coins_birdsCount[0]->text, "0") << "a second in, past the zero mark";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, ::testing::Range(0, 8),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// The menu, as a fresh launch opens it on the first level.
struct Menu : ::testing::Test {
  test_support::GameplayFixture f;
  void SetUp() override {
    f.h.store->set_string(keys::gift, keys::gift_got);
    f.open();
    ASSERT_TRUE(f.shown("clickedTostart"));
  }
};

TEST_F(Menu, TheGroundRunsUnderTheWholeView) {
  EXPECT_LT(drawn_ground_left(f.h.scene()), view_left(live_view(f.h.scene())));
}

// The bird stood behind SHOP on the menu.
TEST_F(Menu, TheBirdStandsClearOfEveryButton) {
  const eng::CameraView view = live_view(f.h.scene());
  const eng::Vec3 at = f.h.scene().find("Bird")->position();
  const float half = 0.5f;  // the bird's picture, beak and crest included
  const eng::Vec2 top_left = view.to_canvas({at.x - half, at.y + half});
  const eng::Vec2 bottom_right = view.to_canvas({at.x + half, at.y - half});
  f.h.scene().visit([&](eng::GameObject& o) {
    const auto* rect = o.get<eng::UiRect>();
    if (!rect || !o.shown_in_hierarchy() || !eng::is_control(o)) return;
    const eng::Vec3 c = o.position();
    const bool apart =
        c.x + rect->width / 2 < top_left.x || c.x - rect->width / 2 > bottom_right.x ||
        c.y + rect->height / 2 < top_left.y || c.y - rect->height / 2 > bottom_right.y;
    EXPECT_TRUE(apart) << o.name() << " covers the bird";
  });
}

// Egg pips over the bird stayed floating where it died.
TEST(DeadBird, LeavesNoEggPipsBehind) {
  const int level = 2;  // the first level with spikes: a landing is paid before its first strip
  std::vector<int64_t> taps;
  for (const auto& e :
       eng::load_input_script(test_support::source_path("assets/levels/level2.lose-spikes.script")))
    if (e.action == eng::ScriptAction::Tap) taps.push_back(e.frame);
  LevelGame game(resources(), level);
  size_t next = 0;
  bool pips_seen = false;
  const eng::GameObject* bar = game.engine().active_scene()->find("Reward bar");
  while (game.frame() < 60 * 60 && !game.dead()) {
    while (next < taps.size() && taps[next] <= game.frame()) {
      game.tap();
      ++next;
    }
    game.step();
    for (const auto& pip : bar->children()) pips_seen |= pip->shown_in_hierarchy();
  }
  ASSERT_TRUE(game.dead());
  ASSERT_TRUE(pips_seen) << "the script earns no landing before the spikes";
  game.step();
  for (const auto& pip : bar->children()) EXPECT_FALSE(pip->shown_in_hierarchy()) << pip->name();
}

// The gift's confetti fell over the line that says the bird is yours and over COLLECT.
TEST(GiftBurst, StaysClearOfTheLineAboveAndCollectBelow) {
  test_support::GameplayFixture f;
  f.open();
  eng::Scene& scene = f.h.scene();
  const eng::Vec3 present = scene.find("unlockThegift_clickdown")->position();
  const auto* line = scene.find("Gift opened")->get<eng::Text>();
  const float line_bottom = line->object().position().y + line->font_size / 2;
  const eng::GameObject* collect = scene.find("exit_giftpage#2");
  const float collect_top = collect->position().y - collect->get<eng::UiRect>()->height / 2;
  EXPECT_LT(effects::kGiftBurstReach, present.y - line_bottom);
  EXPECT_LT(effects::kGiftBurstReach, collect_top - present.y);

  // And the burst keeps to its reach, every particle every frame.
  // The burst destroys its own object once it has faded, so it is looked up by id each frame.
  const uint64_t burst_id = scene.spawn(effects::gift_burst(), present).id();
  float farthest = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    const eng::GameObject* burst_object = scene.find_by_id(burst_id);
    if (burst_object == nullptr) break;
    const auto* burst = burst_object->get<eng::ParticleBurst>();
    for (const auto& p : burst->particles()) {
      farthest = std::max(farthest, std::hypot(p.position.x, p.position.y) + burst->size / 2);
    }
    f.h.step();
  }
  EXPECT_GT(farthest, 0.0f);
  EXPECT_LE(farthest, effects::kGiftBurstReach);
}

// On the last level the note under the title was covered by the tips of the stars.
TEST(WinPanel, TheStarsStayUnderTheCycleNoteAndAboveTheCoins) {
  test_support::GameplayFixture f;
  f.open();
  eng::Scene& scene = f.h.scene();
  const auto* note = scene.find("Cycle note")->get<eng::Text>();
  const float note_bottom = note->object().position().y + note->font_size / 2;
  const auto* coins = scene.find("Win coins")->get<eng::Text>();
  const float coins_top = coins->object().position().y - coins->font_size / 2;
  const eng::GameObject* row = scene.find("Win stars 0");
  const auto* star = row->children().front()->get<eng::Image>();
  const art::Bounds bounds = art::drawing_bounds(*star->picture);
  const float biggest = 1.6f + 0.12f;  // the stars pulse up to this scale
  const float half = bounds.height() / 2 * biggest;
  EXPECT_LT(note_bottom, row->position().y - half);
  EXPECT_GT(coins_top, row->position().y + half);
}

}  // namespace

// The egg exists in the very frame that handles the release that laid it.
#include <gtest/gtest.h>

#include "engine/runtime/engine.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace {

TEST(InputToEgg, TheEggIsInTheSceneAtTheEndOfTheFrameThatHandledTheRelease) {
  test_support::GameHarness h;
  h.store->set_int(nestward::keys::level, 0);
  h.store->set_int(nestward::keys::isRestart, 1);
  h.store->set_int(nestward::keys::isTeacheing, 1);
  h.store->set_string(nestward::keys::gift, nestward::keys::gift_got);
  nestward::register_game_scenes(h.engine, nestward::GameAssets{NESTWARD_BUILD_ASSET_DIR});
  h.engine.load_scene(nestward::names::gameplay_scene);

  h.tap();  // starts the run; the bird is still behind x = 0
  h.step();
  while (h.scene().find_with_tag(nestward::tags::Player)->position().x <= 0.5f) h.step();

  const int64_t before = h.engine.spawn_total("egg");
  h.tap();
  h.step();  // the frame that handles the release
  EXPECT_EQ(h.engine.spawn_total("egg"), before + 1);
  EXPECT_NE(h.scene().find_with_tag(nestward::tags::Eggs), nullptr);
}

}  // namespace

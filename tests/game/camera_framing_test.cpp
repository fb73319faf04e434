// The run is framed the same way whichever path chose the bird, and the ground stays in view
// however high the stack rides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera_director.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace nestward {
namespace {

struct Framing {
  test_support::GameHarness h;
  Framing() {
    register_game_scenes(h.engine, GameAssets{NESTWARD_BUILD_ASSET_DIR});
    h.store->set_int(keys::isTeacheing, 1);
    h.store->set_string(keys::gift, keys::gift_got);
    h.store->set_int(keys::buyBird1, 1);  // the jay is owned
  }
  void open() {
    h.engine.load_scene(names::gameplay_scene);
    h.step();
  }
  eng::GameObject& bird() { return *h.scene().find_with_tag(tags::Player); }
  // What the renderer would show: the live rig's view.
  eng::CameraView view() {
    std::vector<const eng::CameraRig*> rigs;
    h.scene().visit([&](eng::GameObject& o) {
      auto* rig = o.get<eng::CameraRig>();
      if (rig && rig->enabled() && o.shown_in_hierarchy()) rigs.push_back(rig);
    });
    return eng::CameraDirector::view_of(eng::CameraDirector::pick_live(rigs));
  }
  // Where the live camera looks, from the bird.
  eng::Vec2 look_from_bird() {
    const eng::CameraView v = view();
    const eng::Vec3 b = bird().position();
    return {v.centre.x - b.x, v.centre.y - b.y};
  }
};

TEST(CameraFraming, ABirdSelectedInTheShopIsFramedAsOneRestoredByAReload) {
  Framing shop;
  shop.open();  // on the menu
  for (const char* control : {"openShop", "Bird2_select", "closeShop", "clickedTostart"}) {
    shop.h.press(control);
    shop.h.step(5);
  }
  ASSERT_EQ(shop.h.store->get_int(keys::selectBird), 1);
  shop.h.step(60);

  Framing reload;
  reload.h.store->set_int(keys::selectBird, 1);
  reload.h.store->set_int(keys::isRestart, 1);
  reload.open();
  reload.h.tap();  // starts the run, as the press on PLAY did
  reload.h.step(60);

  const eng::Vec2 a = shop.look_from_bird(), b = reload.look_from_bird();
  EXPECT_NEAR(a.x, b.x, 0.1f);
  EXPECT_NEAR(a.y, b.y, 0.1f);
  EXPECT_FLOAT_EQ(shop.view().view_height, reload.view().view_height);
  EXPECT_GT(a.x, 2.0f) << "the camera looks ahead of the bird, where the walls come from";
}

TEST(CameraFraming, TheGroundStaysInViewAtTheTopOfAFullStack) {
  Framing f;
  f.h.store->set_int(keys::isRestart, 1);
  f.open();
  const float resting_y = f.bird().position().y;
  // Over the height limit by more than one egg: no stack the rules allow climbs higher.
  const float top = 0.8f + 0.6f + 0.4f;
  for (int i = 0; i < 90; ++i) {
    eng::Vec3 p = f.bird().position();
    f.bird().set_position(eng::Vec3{p.x, top, p.z});
    f.h.step();
  }
  const eng::CameraView v = f.view();
  const float view_bottom = v.centre.y - v.view_height / 2;
  const float ground_top = resting_y - 0.5f;  // under the bird's feet
  EXPECT_LT(view_bottom, ground_top - 0.2f) << "a strip of ground stays on screen";
}

}  // namespace
}  // namespace nestward

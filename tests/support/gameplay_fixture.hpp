#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game_harness.hpp"

namespace test_support {

// The game's real scenes registered on a fresh harness, with the "GamePlay" scene one step in.
struct GameplayFixture {
  GameHarness h;
  GameplayFixture() {
    nestward::register_game_scenes(h.engine, nestward::GameAssets{NESTWARD_BUILD_ASSET_DIR});
  }
  void open() {
    h.engine.load_scene(nestward::names::gameplay_scene);
    h.step();
  }
  bool shown(const std::string& name) {
    auto* o = h.scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->shown_in_hierarchy();
  }
};

}  // namespace test_support

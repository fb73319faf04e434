#include "game/scenes/scene_registry.hpp"

#include <utility>

#include "engine/runtime/engine.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/splash_scene.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

SceneResources load_scene_resources(const std::filesystem::path& asset_dir) {
  SceneResources resources;
  std::vector<std::filesystem::path> files;
  for (int n = 0; n < kLevelCount; ++n) {
    // Paths and maps are pushed in step, so files[i] names the source of levels[i], as
    // check_level_set needs for its errors.
    files.push_back(asset_dir / "levels" / ("level" + std::to_string(n) + ".txt"));
    resources.levels.push_back(load_level_map(files.back()));
  }
  check_level_set(resources.levels, files);
  resources.sounds = make_game_sounds();
  return resources;
}

void register_game_scenes(eng::Engine& engine, const GameAssets& assets) {
  register_game_scenes(engine,
                       std::make_shared<const SceneResources>(load_scene_resources(assets.root)));
}

bool is_game_scene(std::string_view name) {
  return name == names::splash_scene || name == names::gameplay_scene;
}

void register_game_scenes(eng::Engine& engine, std::shared_ptr<const SceneResources> resources) {
  engine.register_scene(names::splash_scene,
                        [resources](eng::Scene& scene) { build_splash_scene(scene, *resources); });
  engine.register_scene(names::gameplay_scene,
                        [&engine, resources = std::move(resources)](eng::Scene& scene) {
                          build_gameplay_scene(scene, engine.physics(), *resources);
                        });
  // Only a moving run has anything to lose while the player is away.
  engine.set_pause_rule([] {
    return flags::s_birdMovement_shared::isStarted && !flags::s_birdMovement_shared::isDead;
  });
  // The bird takes taps whenever nothing holds it (a run waiting for its first tap, too): Up is
  // then a tap, as Space is; over the menu and the cards it moves the keys' focus.
  engine.set_tap_rule([] { return !flags::s_birdMovement_shared::isDead; });
}

}  // namespace nestward

#include "game/scenes/scene_registry.hpp"

#include "engine/runtime/engine.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/splash_scene.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

SceneResources load_scene_resources(const std::filesystem::path& asset_dir) {
  SceneResources resources;
  for (int n = 0; n < kLevelCount; ++n) {
    resources.levels.push_back(
        load_level_map(asset_dir / "levels" / ("level" + std::to_string(n) + ".txt")));
  }
  resources.sounds = make_game_sounds();
  return resources;
}

void register_game_scenes(eng::Engine& engine, const GameAssets& assets) {
  auto resources = std::make_shared<const SceneResources>(load_scene_resources(assets.root));
  engine.register_scene(names::splash_scene,
                        [resources](eng::Scene& scene) { build_splash_scene(scene, *resources); });
  engine.register_scene(names::gameplay_scene, [resources](eng::Scene& scene) {
    build_gameplay_scene(scene, *resources);
  });
  // Only a moving run has anything to lose while the player is away.
  engine.set_pause_rule([] {
    return flags::s_birdMovement_shared::isStarted && !flags::s_birdMovement_shared::isDead;
  });
}

}  // namespace nestward

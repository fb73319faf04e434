#pragma once

namespace eng {
class PhysicsWorld;
class Scene;
}  // namespace eng

namespace nestward {

struct SceneResources;
// The whole game in one scene: the eight level layouts, the bird, the menu, shop, gift page, HUD,
// restart page, win panel and dialogs. `physics` is the scene's own world, which takes the game's
// gravity.
void build_gameplay_scene(eng::Scene& scene, eng::PhysicsWorld& physics,
                          const SceneResources& resources);

}  // namespace nestward

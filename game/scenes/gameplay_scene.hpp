#pragma once

namespace eng {
class Scene;
}

namespace nestward {

struct SceneResources;
// The whole game in one scene: the eight level layouts, the bird, the menu, shop, gift page, HUD,
// restart page, win panel and dialogs.
void build_gameplay_scene(eng::Scene& scene, const SceneResources& resources);

}  // namespace nestward

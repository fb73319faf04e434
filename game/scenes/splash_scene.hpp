/*
 * Lets callers build the splash screen using only forward-declared types.
 */
#pragma once

namespace eng {
class Scene;
}

namespace nestward {

struct SceneResources;
void build_splash_scene(eng::Scene& scene, const SceneResources& resources);

}  // namespace nestward

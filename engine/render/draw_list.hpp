#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/canvas.hpp"

namespace eng {

class Backdrop;
class CameraRig;
class GameObject;
class Scene;
class ScreenTint;
class Visual;

// One frame's worth of what to draw, gathered in a single walk over the shown part of the scene.
struct DrawList {
  struct WorldItem {
    int layer = 0;
    int order = 0;
    size_t index = 0;  // authoring (depth-first) position, the last tie-break
    const Visual* visual = nullptr;
  };
  struct CanvasRoot {
    CanvasPlace place;
    const GameObject* root = nullptr;
  };

  std::vector<const Backdrop*> backdrops;  // sorted by layer, then authoring order
  std::vector<WorldItem> world;            // sorted by layer, order, authoring order
  std::vector<const CameraRig*> rigs;      // authoring order
  std::vector<const ScreenTint*> tints;    // authoring order
  std::vector<CanvasRoot> canvases;        // sorted by sort_order, then authoring order

  // Hidden objects, destroyed ones and switched-off components are left out.
  void collect(const Scene& scene);
};

}  // namespace eng

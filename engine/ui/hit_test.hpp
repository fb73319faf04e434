#pragma once

#include "engine/core/math.hpp"

namespace eng {

class GameObject;
class Scene;

// The control a finger at `point` (canvas pixels) lands on: the topmost shown control under it in
// drawing order (canvases by sort order, each subtree depth first), or none when an element that
// blocks the pointer is drawn over it. Buttons and pointer-down triggers are controls.
GameObject* topmost_control_at(const Scene& scene, Vec2 point);

bool is_control(const GameObject& object);

}  // namespace eng

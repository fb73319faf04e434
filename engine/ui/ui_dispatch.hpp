#pragma once

#include <vector>

#include "engine/input/pointer_input.hpp"

namespace eng {

class Scene;

// Delivers this frame's pointer events to the scene's controls: pointer-down triggers fire on
// press; a button fires when pressed and released on it while shown and accepts_pointer.
void dispatch_pointer_events(Scene& scene, PointerInput& pointer, std::vector<PointerEvent> events);

}  // namespace eng

#pragma once

#include <vector>

#include "engine/input/pointer_input.hpp"

namespace eng {

class GameObject;
class Scene;

// Whether a finger could press the control now: shown, switched on, taking presses and not
// covered at its centre by anything drawn over it (what the report lists as `controls`).
bool reachable_by_finger(const Scene& scene, GameObject& control);

// The controls a finger can reach, in reading order: rows from the top down, each row from left
// to right. Two controls share a row when their centres lie closer in height than half the
// height of the row's first control.
std::vector<std::vector<GameObject*>> controls_in_rows(const Scene& scene);

// Where the focus goes from `from` (nullptr when nothing is focused): Next and Previous walk the
// reading order round and round, Left and Right step along it too, Up and Down go to the row
// above or below, to its control nearest in x, and stay put at the top or bottom row. From no
// focus, Next, Right and Down start at the first control, the others at the last. nullptr when
// no control can be reached.
GameObject* move_focus(const std::vector<std::vector<GameObject*>>& rows, const GameObject* from,
                       FocusMove move);

}  // namespace eng

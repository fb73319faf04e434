#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/pointer_input.hpp"

namespace eng {

class GameObject;
class Scene;

// A scripted event named a control that is not shown: no finger could press it.
class ControlNotShown : public std::runtime_error {
 public:
  ControlNotShown(std::string control, int script_line, std::vector<std::string> reachable);
  std::string control;
  int script_line;  // the script line of the event, 0 when it came from code
  // The controls a finger could press at that moment, in the report's order.
  std::vector<std::string> reachable;
};

// Delivers this frame's pointer events to the scene's controls: pointer-down triggers fire on
// press; a button fires when pressed and released on it while shown and accepts_pointer. A
// named event lands where a finger on the centre of that control would, so a card or a control
// drawn over it takes it instead (with a warning naming the cover). A named event whose
// control is not shown throws ControlNotShown before it changes anything.
//
// Keys work the focused control (FocusKey): a key's press lands where a finger on the centre of
// the focused control would, and its release where that finger lifts, so a control pressed by
// key acts, is recorded and counts as a finger's release. Focus events move the focus in reading
// order. `taps_play`: whether a tap plays the game now (Up is then a tap, not a move).
void dispatch_pointer_events(Scene& scene, PointerInput& pointer,
                             const std::vector<PointerEvent>& events, bool taps_play = true);

// Puts the focus ring on `control` (nullptr: on nothing).
void focus_on(Scene& scene, PointerInput& pointer, GameObject* control);
// Drops the focus from a control that a finger could no longer press (hidden, switched off,
// covered): the ring never points at what a key cannot press.
void keep_focus_reachable(Scene& scene, PointerInput& pointer);

// "Back": presses the topmost shown, enabled control that answers back, recorded as a press on
// it. False when no such control is shown.
bool dispatch_back(Scene& scene, PointerInput& pointer);

// Lets go of the control the pointer went down on without running it.
void cancel_press(Scene& scene, PointerInput& pointer);

}  // namespace eng

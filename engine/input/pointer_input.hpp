#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/pointer_frame.hpp"

namespace eng {

// Where a key or a gamepad's d-pad moves the focus among the controls.
enum class FocusMove { Next, Previous, Left, Right, Up, Down };

// The keys that stand in for a finger on the focused control. Their press and release come as a
// pointer's do; the engine decides what they become when the press arrives.
enum class FocusKey {
  None,         // not a key of the focus: a finger, the mouse, a script, Space
  Press,        // Return, Enter: presses the focused control; with none, focuses the first
  PressOrTap,   // a gamepad's south button: presses the focused control; with none, a tap
  TapOrMoveUp,  // Up: a tap while taps play the game, otherwise the focus moves up
};

// Pointer (mouse or touch) events in the 1280x720 canvas space. A scripted event may name the
// control it lands on instead of giving a position. Focus events move the focus and press nothing.
struct PointerEvent {
  enum class Kind { Press, Release, Focus };
  Kind kind;
  Vec2 position;
  std::string control;  // scripted: the control's object name; empty: hit-test the position
  bool away = false;    // scripted tap: lands on no control
  int script_line = 0;  // the script line a named event came from, 0 when made in code
  FocusKey key = FocusKey::None;
  FocusMove move = FocusMove::Next;  // of a Focus event
};

// The pointer as the engine drives it; components read only its PointerFrame.
class PointerInput : public PointerFrame {
 public:
  void queue(PointerEvent event) { m_queued.push_back(std::move(event)); }
  // Script helpers.
  void tap_away();
  // A finger on the centre of the named control: press and release there, or pointer down.
  void press_control(const std::string& name, int script_line = 0);
  void down_control(const std::string& name, int script_line = 0);
  void play(const ScriptEvent& event);  // any scripted event, as the player would

  // The engine takes this frame's events, then reports what happened in the frame.
  std::vector<PointerEvent> take_events();
  void begin_frame() {
    m_released = false;
    m_released_on_control = false;
  }
  void note_press(Vec2 position) { m_position = position; }
  void note_release(Vec2 position) {
    m_released = true;
    m_position = position;
  }
  void note_release_on_control() { m_released_on_control = true; }
  // When set, what the player did is written here in the script format (taps, presses on
  // controls, pointer downs on triggers) so a game can be replayed exactly.
  std::vector<ScriptEvent>* recording = nullptr;
  void record(int64_t frame, ScriptAction action, const std::string& control) {
    if (recording) recording->push_back(ScriptEvent{frame, action, control});
  }
  // "Back" (Escape, a gamepad's east button): handled once, at the start of the next frame.
  void queue_back() { m_back_queued = true; }
  bool take_back() { return std::exchange(m_back_queued, false); }

  // The control the pointer went down on (its object id), 0 for none.
  uint64_t pressed_control_id = 0;
  // The control the keys and the gamepad work (its object id), 0 for none.
  uint64_t focused_control_id = 0;
  // What the press of the key now held became, so that its release ends the same thing.
  enum class KeyHold { Nothing, Tap, Finger };
  KeyHold key_hold = KeyHold::Nothing;

 private:
  std::vector<PointerEvent> m_queued;
  bool m_back_queued = false;
};

}  // namespace eng

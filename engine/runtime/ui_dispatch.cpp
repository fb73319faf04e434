/*
 * Turns queued finger, key and script events into presses, clicks and focus moves on the scene's
 * controls. Each event first passes through as_finger, which rewrites a key as a finger or
 * swallows it; dispatch_pointer_events then finds the target and pairs each release with the press
 * before it. What must last between the two, and between frames, sits in PointerInput as object
 * ids, which are looked up again at each use because the object may have gone.
 */
#include "engine/runtime/ui_dispatch.hpp"

#include <iostream>
#include <optional>
#include <utility>

#include "engine/base/warn.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/uncover_guard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_order.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

// The base is initialised before the members, so the message reads `name` before it is moved into
// `control`.
ControlNotShown::ControlNotShown(std::string name, int line, std::vector<std::string> shown)
    : std::runtime_error("control '" + name + "' is not shown, so no finger can press it"),
      control(std::move(name)),
      script_line(line),
      reachable(std::move(shown)) {}

namespace {

void warn_covered(Scene& scene, const GameObject& control, const GameObject* cover) {
  auto& out = scene.warnings();
  const auto frame = scene.frame();
  if (cover) {
    warn(out, "frame ", frame, ": control '", control.name(), "' is covered by '", cover->name(),
         "'; the press lands on '", cover->name(), "'");
  } else {
    warn(out, "frame ", frame, ": control '", control.name(),
         "' has no area a finger can touch; the press lands on nothing");
  }
}

std::vector<std::string> reachable_names(const Scene& scene) {
  std::vector<std::string> names;
  scene.visit([&](GameObject& o) {
    if (is_control(o) && reachable_by_finger(scene, o)) names.push_back(o.name());
  });
  return names;
}

GameObject* focused_control(Scene& scene, const PointerInput& pointer) {
  // Null has two causes: no focus (id 0), or an id whose object is no longer found.
  return pointer.focused_control_id ? scene.find_by_id(pointer.focused_control_id) : nullptr;
}

void step_focus(Scene& scene, PointerInput& pointer, FocusMove move) {
  focus_on(scene, pointer,
           move_focus(controls_in_rows(scene), focused_control(scene, pointer), move));
}

// What a key's event becomes: a finger's press or release, or nothing (a focus move, or the
// release of a key whose press pressed nothing).
std::optional<PointerEvent> as_finger(Scene& scene, PointerInput& pointer,
                                      const PointerEvent& event, bool taps_play) {
  using Hold = PointerInput::KeyHold;
  if (event.kind == PointerEvent::Kind::Focus) {
    step_focus(scene, pointer, event.move);
    return std::nullopt;
  }
  if (event.key == FocusKey::None) return event;
  // Away by default: it hits no control, so its release ends as a plain tap.
  PointerEvent finger{event.kind, {}, {}, true};
  if (event.kind == PointerEvent::Kind::Release) {
    // The release uses up the hold, so a second release with no press between them yields nothing.
    const Hold held = std::exchange(pointer.key_hold, Hold::Nothing);
    if (held == Hold::Nothing) return std::nullopt;
    // A finger lifts where it went down.
    if (held == Hold::Finger) finger = {event.kind, pointer.position(), {}, false};
    return finger;
  }
  // Clearing the hold makes the release of this Up vanish too, instead of counting as a tap.
  if (event.key == FocusKey::TapOrMoveUp && !taps_play) {
    pointer.key_hold = Hold::Nothing;
    step_focus(scene, pointer, FocusMove::Up);
    return std::nullopt;
  }
  // While taps play the game, Up skips the focused control and is a tap even when one is ringed.
  GameObject* focused =
      event.key == FocusKey::TapOrMoveUp ? nullptr : focused_control(scene, pointer);
  if (focused && reachable_by_finger(scene, *focused)) {
    pointer.key_hold = Hold::Finger;
    return PointerEvent{event.kind, centre_of(*focused), {}, false};
  }
  if (event.key == FocusKey::Press) {
    // Nothing to press yet: the first press shows where the focus starts.
    pointer.key_hold = Hold::Nothing;
    step_focus(scene, pointer, FocusMove::Next);
    return std::nullopt;
  }
  pointer.key_hold = Hold::Tap;
  return finger;
}

// A control the game itself just brought into reach takes no press yet: the finger meant what was
// there before.
bool still_guarded(Scene& scene, const GameObject& control, bool named) {
  // The ready frame itself is open: with 130, a press in frame 129 is dropped and one in frame 130
  // goes through.
  const int64_t ready = scene.services().get<UncoverGuard>().ready_frame(control);
  if (scene.frame() >= ready) return false;
  if (named) {
    warn(scene.warnings(), "frame ", scene.frame(), ": control '", control.name(),
         "' came into reach by itself a moment ago and takes presses from frame ", ready,
         "; the press lands on nothing");
  }
  return true;
}

}  // namespace

// The old ring is cleared before the new one is set, so focusing the same control again leaves it
// ringed. A null `control` just removes the focus.
void focus_on(Scene& scene, PointerInput& pointer, GameObject* control) {
  if (GameObject* before = focused_control(scene, pointer)) {
    if (auto* rect = before->get<UiRect>()) rect->focused = false;
  }
  pointer.focused_control_id = control ? control->id() : 0;
  if (control) {
    if (auto* rect = control->get<UiRect>()) rect->focused = true;
  }
}

void keep_focus_reachable(Scene& scene, PointerInput& pointer) {
  GameObject* focused = focused_control(scene, pointer);
  // The id is tested, not the pointer alone, so an id left behind by a vanished object is reset as
  // well.
  if (pointer.focused_control_id && !(focused && reachable_by_finger(scene, *focused)))
    focus_on(scene, pointer, nullptr);
}

void dispatch_pointer_events(Scene& scene, PointerInput& pointer,
                             const std::vector<PointerEvent>& key_or_finger_events,
                             bool taps_play) {
  for (const auto& key_or_finger : key_or_finger_events) {
    const auto finger = as_finger(scene, pointer, key_or_finger, taps_play);
    if (!finger) continue;
    const PointerEvent& event = *finger;
    GameObject* target = nullptr;
    Vec2 where = event.position;
    if (!event.control.empty() && event.kind == PointerEvent::Kind::Press) {
      GameObject* named = shown_control_named(scene, event.control);
      if (!named) throw ControlNotShown(event.control, event.script_line, reachable_names(scene));
      where = centre_of(*named);
      // A script's press goes through the same hit test as a finger at the control's centre, so a
      // control lying on top gets it, and a cover that is no control leaves no target.
      GameObject* touched = touched_by_finger_on(scene, *named);
      if (touched != named) warn_covered(scene, *named, touched);
      target = touched && is_control(*touched) ? touched : nullptr;
    } else if (!event.control.empty()) {
      // A finger lifts where it went down.
      where = pointer.position();
      GameObject* pressed =
          pointer.pressed_control_id ? scene.find_by_id(pointer.pressed_control_id) : nullptr;
      // A pressed control that no canvas draws stays the target even if it has moved since;
      // otherwise the spot is hit-tested again.
      target = pressed && !drawn_by_a_canvas(*pressed) ? pressed : topmost_control_at(scene, where);
    } else if (!event.away) {
      target = topmost_control_at(scene, where);
    }

    if (event.kind == PointerEvent::Kind::Press) {
      // A guarded press is still noted, but with id 0, so its release clicks nothing and is
      // recorded as a tap.
      if (target && still_guarded(scene, *target, !event.control.empty())) target = nullptr;
      pointer.note_press(where);
      pointer.pressed_control_id = target ? target->id() : 0;
      if (target) {
        if (auto* button = target->get<Button>()) button->set_pressed(true);
        // This fires on the press. If the control has no Button, the release is then recorded as a
        // Tap, so one touch leaves both a Down and a Tap.
        if (auto* trigger = target->get<PointerDownTrigger>()) {
          pointer.record(scene.frame(), ScriptAction::Down, target->name());
          trigger->fire();
        }
      }
    } else {
      pointer.note_release(where);
      const uint64_t pressed_id = pointer.pressed_control_id;
      // Cleared before click() runs, so whatever the click sets off finds no press in progress.
      pointer.pressed_control_id = 0;
      GameObject* pressed = pressed_id ? scene.find_by_id(pressed_id) : nullptr;
      if (pressed) {
        if (auto* button = pressed->get<Button>()) button->set_pressed(false);
      }
      // A click needs the same control at both ends, still shown. Pressing A and lifting over B
      // releases A's pressed look, clicks neither and records a Tap.
      auto* button = pressed && pressed == target && pressed->shown_in_hierarchy()
                         ? pressed->get<Button>()
                         : nullptr;
      if (button && button->enabled() && button->accepts_pointer()) {
        pointer.record(scene.frame(), ScriptAction::Press, pressed->name());
        pointer.note_release_on_control();
        button->click();
      } else {
        pointer.record(scene.frame(), ScriptAction::Tap, {});
      }
    }
  }
}

bool dispatch_back(Scene& scene, PointerInput& pointer) {
  Button* answer = nullptr;
  GameObject* owner = nullptr;
  // The visit is not cut short, so when several buttons answer, the last one visited wins.
  scene.visit([&](GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    auto* button = o.get<Button>();
    if (button && button->answers_back && button->enabled() && button->accepts_pointer()) {
      answer = button;
      owner = &o;
    }
  });
  // False lets Engine::run_frame ask for a pause instead.
  if (!answer) return false;
  pointer.record(scene.frame(), ScriptAction::Press, owner->name());
  answer->click();
  return true;
}

// Once both the hold and the id are gone, a release that still arrives can click nothing: a key's
// is dropped and a finger's counts as a tap.
void cancel_press(Scene& scene, PointerInput& pointer) {
  pointer.key_hold = PointerInput::KeyHold::Nothing;
  const uint64_t pressed_id = std::exchange(pointer.pressed_control_id, 0);
  GameObject* pressed = pressed_id ? scene.find_by_id(pressed_id) : nullptr;
  if (!pressed) return;
  if (auto* button = pressed->get<Button>()) button->set_pressed(false);
}

}  // namespace eng

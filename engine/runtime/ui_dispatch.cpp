#include "engine/runtime/ui_dispatch.hpp"

#include <iostream>
#include <utility>

#include "engine/base/warn.hpp"
#include "engine/core/scene.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/hit_test.hpp"

namespace eng {

ControlNotShown::ControlNotShown(std::string name, int line)
    : std::runtime_error("control '" + name + "' is not shown, so no finger can press it"),
      control(std::move(name)),
      script_line(line) {}

namespace {

void warn_covered(Scene& scene, const GameObject& control, const GameObject* cover) {
  auto& out = scene.engine().warnings();
  const auto frame = scene.engine().frame();
  if (cover) {
    warn(out, "frame ", frame, ": control '", control.name(), "' is covered by '", cover->name(),
         "'; the press lands on '", cover->name(), "'");
  } else {
    warn(out, "frame ", frame, ": control '", control.name(),
         "' has no area a finger can touch; the press lands on nothing");
  }
}

// A control the game itself just brought into reach takes no press yet: the finger meant what was
// there before.
bool still_guarded(Scene& scene, const GameObject& control, bool named) {
  auto& engine = scene.engine();
  const int64_t ready = engine.uncover_guard().ready_frame(control);
  if (engine.frame() >= ready) return false;
  if (named) {
    warn(engine.warnings(), "frame ", engine.frame(), ": control '", control.name(),
         "' came into reach by itself a moment ago and takes presses from frame ", ready,
         "; the press lands on nothing");
  }
  return true;
}

}  // namespace

void dispatch_pointer_events(Scene& scene, PointerInput& pointer,
                             const std::vector<PointerEvent>& events) {
  for (const auto& event : events) {
    GameObject* target = nullptr;
    Vec2 where = event.position;
    if (!event.control.empty() && event.kind == PointerEvent::Kind::Press) {
      GameObject* named = shown_control_named(scene, event.control);
      if (!named) throw ControlNotShown(event.control, event.script_line);
      where = centre_of(*named);
      GameObject* touched = touched_by_finger_on(scene, *named);
      if (touched != named) warn_covered(scene, *named, touched);
      target = touched && is_control(*touched) ? touched : nullptr;
    } else if (!event.control.empty()) {
      // A finger lifts where it went down.
      where = pointer.position();
      GameObject* pressed =
          pointer.pressed_control_id ? scene.find_by_id(pointer.pressed_control_id) : nullptr;
      target = pressed && !drawn_by_a_canvas(*pressed) ? pressed : topmost_control_at(scene, where);
    } else if (!event.away) {
      target = topmost_control_at(scene, where);
    }

    if (event.kind == PointerEvent::Kind::Press) {
      if (target && still_guarded(scene, *target, !event.control.empty())) target = nullptr;
      pointer.note_press(where);
      pointer.pressed_control_id = target ? target->id() : 0;
      if (target) {
        if (auto* button = target->get<Button>()) button->set_pressed(true);
        if (auto* trigger = target->get<PointerDownTrigger>()) {
          pointer.record(scene.engine().frame(), ScriptAction::Down, target->name());
          trigger->fire();
        }
      }
    } else {
      pointer.note_release(where);
      const uint64_t pressed_id = pointer.pressed_control_id;
      pointer.pressed_control_id = 0;
      GameObject* pressed = pressed_id ? scene.find_by_id(pressed_id) : nullptr;
      if (pressed) {
        if (auto* button = pressed->get<Button>()) button->set_pressed(false);
      }
      auto* button = pressed && pressed == target && pressed->shown_in_hierarchy()
                         ? pressed->get<Button>()
                         : nullptr;
      if (button && button->enabled() && button->accepts_pointer()) {
        pointer.record(scene.engine().frame(), ScriptAction::Press, pressed->name());
        pointer.note_release_on_control();
        button->click();
      } else {
        pointer.record(scene.engine().frame(), ScriptAction::Tap, {});
      }
    }
  }
}

bool dispatch_back(Scene& scene, PointerInput& pointer) {
  Button* answer = nullptr;
  GameObject* owner = nullptr;
  scene.visit([&](GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    auto* button = o.get<Button>();
    if (button && button->answers_back && button->enabled() && button->accepts_pointer()) {
      answer = button;
      owner = &o;
    }
  });
  if (!answer) return false;
  pointer.record(scene.engine().frame(), ScriptAction::Press, owner->name());
  answer->click();
  return true;
}

void cancel_press(Scene& scene, PointerInput& pointer) {
  const uint64_t pressed_id = std::exchange(pointer.pressed_control_id, 0);
  GameObject* pressed = pressed_id ? scene.find_by_id(pressed_id) : nullptr;
  if (!pressed) return;
  if (auto* button = pressed->get<Button>()) button->set_pressed(false);
}

}  // namespace eng

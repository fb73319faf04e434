/*
 * Finds a target for each pointer event, then handles it as a press or a release. The press leaves
 * its target's id in PointerInput and the release takes it back, so the two may come in separate
 * calls. Pointer-down triggers fire on the press, buttons click on the release.
 */
#include "engine/ui/ui_dispatch.hpp"

#include <iostream>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/hit_test.hpp"

namespace eng {

namespace {

GameObject* shown_control_named(Scene& scene, const std::string& name) {
  GameObject* hit = nullptr;
  scene.visit([&](GameObject& o) {
    if (!hit && o.name() == name && o.shown_in_hierarchy() && is_control(o)) hit = &o;
  });
  return hit;
}

Vec2 centre_of(const GameObject& o) {
  const Vec3 p = o.position();
  return {p.x, p.y};
}

}  // namespace

void dispatch_pointer_events(Scene& scene, PointerInput& pointer,
                             std::vector<PointerEvent> events) {
  for (auto& event : events) {
    GameObject* target = nullptr;
    Vec2 where = event.position;
    if (!event.control.empty()) {
      // Found by name without a hit test, so a control covered by a card still gets the event.
      target = shown_control_named(scene, event.control);
      if (target) {
        where = centre_of(*target);
      } else if (event.kind == PointerEvent::Kind::Press) {
        scene.engine().warnings() << "nestward: warning: frame " << scene.engine().frame()
                                  << ": control '" << event.control
                                  << "' is not shown; the press lands on nothing\n";
      }
    } else if (!event.away) {
      target = topmost_control_at(scene, where);
    }

    if (event.kind == PointerEvent::Kind::Press) {
      pointer.note_press(where);
      // 0 stands for a press on no control.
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
      // The pressed look ends wherever the release lands; a control no longer found is skipped.
      if (pressed) {
        if (auto* button = pressed->get<Button>()) button->set_pressed(false);
      }
      // Pressing one button and releasing on another, or hiding it in between, clicks neither.
      auto* button = pressed && pressed == target && pressed->shown_in_hierarchy()
                         ? pressed->get<Button>()
                         : nullptr;
      if (button && button->enabled() && button->accepts_pointer()) {
        pointer.record(scene.engine().frame(), ScriptAction::Press, pressed->name());
        button->click();
      } else {
        // Releasing a trigger that has no button also ends here, so its Down is followed by a Tap.
        pointer.record(scene.engine().frame(), ScriptAction::Tap, {});
      }
    }
  }
}

}  // namespace eng

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

// A control: a press and release on the same shown, accepts_pointer button runs its operation.
// It fills its UiRect, greyed while switched off or not accepting the pointer, and while pressed
// darker and 2 px lower, its children with it.
class Button : public Visual {
 public:
  Button() = default;
  Button(Component* target, std::string operation)
      : target(target), operation(std::move(operation)) {}
  Component* target = nullptr;
  std::string operation;
  Color color{90, 160, 230, 255};
  Color disabled_color{120, 120, 128, 160};
  Color pressed_color{60, 110, 170, 255};
  float corner_radius = 16.0f;
  DrawingRef icon;  // optional picture drawn on the button face
  // "Back" (Escape) may press it: only controls that close something and lose nothing.
  bool answers_back = false;
  // Objects a click shows or hides after the operation ran, the way a dialog closes itself.
  std::vector<std::pair<GameObject*, bool>> shown_on_click;
  // Operations a click runs before its own, such as a click sound shared by many controls.
  std::vector<std::pair<Component*, std::string>> also_calls;

  bool accepts_pointer() const { return m_accepts_pointer; }
  void set_accepts_pointer(bool value) { m_accepts_pointer = value; }
  bool pressed() const { return m_pressed; }
  void set_pressed(bool value) { m_pressed = value; }
  void click() {
    for (auto& [component, name] : also_calls) component->call(name);
    if (target && !operation.empty()) target->call(operation);
    for (auto& [object, shown] : shown_on_click) object->set_shown(shown);
  }
  bool wants_frame() const override { return false; }
  void draw(DrawTarget& target, const DrawPlace& place) const override;
  bool drawn_while_off() const override { return true; }
  Vec2 children_offset() const override;

 private:
  bool looks_pressed() const;

  bool m_accepts_pointer = true;
  bool m_pressed = false;
};

// Fires its operation when the pointer goes down on it.
class PointerDownTrigger : public Component {
 public:
  PointerDownTrigger() = default;
  PointerDownTrigger(Component* target, std::string operation)
      : target(target), operation(std::move(operation)) {}
  Component* target = nullptr;
  std::string operation;
  void fire() {
    if (target) target->call(operation);
  }
  bool wants_frame() const override { return false; }
};

}  // namespace eng

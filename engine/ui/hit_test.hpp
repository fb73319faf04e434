#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.hpp"

namespace eng {

class GameObject;
class Scene;

// The canvases that draw, topmost first, as they stand: asking many points of one picture walks
// the scene once.
class CanvasStack {
 public:
  explicit CanvasStack(const Scene& scene);
  // Only the canvases under these roots, in their order. `controls`, when given, receives the
  // shown controls met on the way, each with whether a canvas draws it.
  explicit CanvasStack(std::span<GameObject* const> roots,
                       std::vector<std::pair<GameObject*, bool>>* controls = nullptr);
  // What a finger at `point` touches: the topmost control or pointer-blocking card, or none.
  GameObject* topmost_at(Vec2 point) const;

 private:
  std::vector<GameObject*> m_top_first;
};

// The control a finger at `point` (canvas pixels) lands on: the topmost shown control under it in
// drawing order (canvases by sort order, each subtree depth first), or none when an element that
// blocks the pointer is drawn over it. Buttons and pointer-down triggers are controls.
GameObject* topmost_control_at(const Scene& scene, Vec2 point);
// What a finger at `point` touches: the topmost control or pointer-blocking card, or none.
GameObject* topmost_at(const Scene& scene, Vec2 point);
// What a finger on the centre of `control` touches: the control itself or what covers it. A
// control on no canvas is drawn by nothing, so nothing covers it (scenes of component tests).
GameObject* touched_by_finger_on(const Scene& scene, GameObject& control);

bool is_control(const GameObject& object);
// Whether a control would act on a press now: an enabled button that takes the pointer, or an
// enabled pointer-down trigger.
bool takes_presses(const GameObject& control);
bool drawn_by_a_canvas(const GameObject& object);
Vec2 centre_of(const GameObject& object);
// Every shown control that a finger on its own centre touches, in scene order (those on no canvas
// included: nothing draws over them).
std::vector<GameObject*> controls_touched_at_centre(const Scene& scene);
// The same among these roots' subtrees only.
std::vector<GameObject*> controls_touched_at_centre(std::span<GameObject* const> roots);
// Whether anything under `root`, shown or not, is a canvas or a control: the rest of a scene (its
// world, spawned eggs and effects) is never touched by a finger.
bool holds_canvas_or_control(const GameObject& root);
// The first shown control of that name, nullptr for none.
GameObject* shown_control_named(const Scene& scene, std::string_view name);

}  // namespace eng

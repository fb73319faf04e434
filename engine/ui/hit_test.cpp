/*
 * Finds which object takes a press at a point. A CanvasStack is built by walking the roots once,
 * collecting enabled canvases and sorting them topmost first; each query then searches those
 * subtrees from the last drawn element back to the first. The free functions put questions to such
 * a stack: the ones taking a Scene and a point build a new one per call, while
 * controls_touched_at_centre shares one among all its controls. The stack keeps plain pointers and
 * the order found at construction, so it should not outlive a change to the scene.
 */
#include "engine/ui/hit_test.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

bool is_control(const GameObject& o) {
  return o.get<Button>() != nullptr || o.get<PointerDownTrigger>() != nullptr;
}

bool takes_presses(const GameObject& control) {
  const auto* button = control.get<Button>();
  const auto* trigger = control.get<PointerDownTrigger>();
  // A disabled button with an enabled trigger on the same object still takes presses.
  return (button && button->enabled() && button->accepts_pointer()) ||
         (trigger && trigger->enabled());
}

namespace {

// The canvases that draw, in drawing order: the same rule the renderer's draw list follows; and,
// when asked, the shown controls met on the way, each with whether a canvas draws it.
struct CanvasFinder {
  std::vector<std::pair<CanvasPlace, GameObject*>> found;
  std::vector<std::pair<GameObject*, bool>>* controls = nullptr;
  size_t index = 0;
  void walk(GameObject& o, bool on_canvas) {
    if (o.destroyed() || !o.shown_in_hierarchy()) return;
    // Numbered before the children and across roots, so of two canvases with equal sort order the
    // one met later is drawn on top.
    const size_t here = index++;
    if (const auto* canvas = o.get<Canvas>()) {
      // Set even for a disabled canvas. Its controls then count as on a canvas that is never
      // searched, so they are not mistaken for controls that nothing can cover.
      on_canvas = true;
      if (canvas->enabled()) found.emplace_back(CanvasPlace{canvas->sort_order, here}, &o);
    }
    if (controls && is_control(o)) controls->emplace_back(&o, on_canvas);
    for (const auto& child : o.children()) walk(*child, on_canvas);
  }
};

// Walks a canvas subtree from the last element drawn to the first: children after their parent,
// later siblings after earlier ones. True once the press is decided: `hit` is then the control
// or the card that takes it.
bool decide_from_top(GameObject& o, bool is_root, Vec2 point, GameObject*& hit) {
  if (o.destroyed() || !o.shown_in_hierarchy()) return false;
  if (!is_root && o.get<Canvas>()) return false;  // a nested canvas is asked in its own turn
  // Children are asked before the parent's own rect and even when the point lies outside it, since
  // they may extend beyond it.
  for (size_t i = o.children().size(); i-- > 0;)
    if (decide_from_top(*o.children()[i], false, point, hit)) return true;
  const auto* rect = o.get<UiRect>();
  if (!rect || !rect->contains(point)) return false;
  // A control stops the search even if it is switched off, so a press never falls through to what
  // lies beneath; takes_presses is a separate question.
  if (!is_control(o) && !rect->blocks_pointer) return false;
  hit = &o;
  return true;
}

}  // namespace

namespace {

std::vector<GameObject*> roots_of(const Scene& scene) {
  std::vector<GameObject*> roots;
  roots.reserve(scene.roots().size());
  for (const auto& root : scene.roots()) roots.push_back(root.get());
  return roots;
}

}  // namespace

CanvasStack::CanvasStack(const Scene& scene) : CanvasStack(roots_of(scene)) {}

CanvasStack::CanvasStack(std::span<GameObject* const> roots,
                         std::vector<std::pair<GameObject*, bool>>* controls) {
  CanvasFinder finder;
  finder.controls = controls;
  for (auto* root : roots) finder.walk(*root, false);
  // Sort orders 0, 5, 0 at indexes 0, 3, 7 are drawn as 0, 7, 3, so m_top_first lists 3, 7, 0.
  std::stable_sort(finder.found.begin(), finder.found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  m_top_first.reserve(finder.found.size());
  for (auto it = finder.found.rbegin(); it != finder.found.rend(); ++it)
    m_top_first.push_back(it->second);
}

GameObject* CanvasStack::topmost_at(Vec2 point) const {
  GameObject* hit = nullptr;
  for (auto* canvas : m_top_first)
    if (decide_from_top(*canvas, true, point, hit)) return hit;
  return nullptr;
}

GameObject* topmost_at(const Scene& scene, Vec2 point) {
  return CanvasStack(scene).topmost_at(point);
}

std::vector<GameObject*> controls_touched_at_centre(std::span<GameObject* const> roots) {
  std::vector<std::pair<GameObject*, bool>> shown;
  // The constructor fills `shown` during its walk, so the list must be read only after this line.
  const CanvasStack canvases(roots, &shown);
  std::vector<GameObject*> touched;
  for (const auto& [control, on_canvas] : shown)
    if (!on_canvas || canvases.topmost_at(centre_of(*control)) == control)
      touched.push_back(control);
  return touched;
}

std::vector<GameObject*> controls_touched_at_centre(const Scene& scene) {
  return controls_touched_at_centre(roots_of(scene));
}

// Hidden objects count too, so showing or hiding something does not change the answer.
bool holds_canvas_or_control(const GameObject& root) {
  if (root.get<Canvas>() || is_control(root)) return true;
  for (const auto& child : root.children())
    if (holds_canvas_or_control(*child)) return true;
  return false;
}

GameObject* topmost_control_at(const Scene& scene, Vec2 point) {
  GameObject* top = topmost_at(scene, point);
  // A blocking card on top gives nullptr, not the control beneath it.
  return top && is_control(*top) ? top : nullptr;
}

GameObject* touched_by_finger_on(const Scene& scene, GameObject& control) {
  // Like the walk in CanvasFinder, this counts a disabled canvas as a canvas.
  if (!drawn_by_a_canvas(control)) return &control;
  return topmost_at(scene, centre_of(control));
}

bool drawn_by_a_canvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->get<Canvas>()) return true;
  return false;
}

Vec2 centre_of(const GameObject& object) {
  const Vec3 p = object.position();
  return {p.x, p.y};
}

GameObject* shown_control_named(const Scene& scene, std::string_view name) {
  GameObject* hit = nullptr;
  scene.visit([&](GameObject& o) {
    // The visit runs on after a match, so `!hit` is what keeps the first one.
    if (!hit && o.name() == name && o.shown_in_hierarchy() && !o.destroyed() && is_control(o))
      hit = &o;
  });
  return hit;
}

}  // namespace eng

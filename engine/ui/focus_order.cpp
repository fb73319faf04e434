/*
 * Turns the scene's reachable controls into rows and moves the focus through them.
 * controls_in_rows filters with reachable_by_finger, sorts by height and cuts the result into
 * rows; move_focus works from those rows alone. Nothing is remembered between calls, and the rows
 * hold plain pointers, so rebuild them after the scene changes.
 */
#include "engine/ui/focus_order.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

bool reachable_by_finger(const Scene& scene, GameObject& control) {
  if (control.destroyed() || !control.shown_in_hierarchy()) return false;
  return takes_presses(control) && touched_by_finger_on(scene, control) == &control;
}

namespace {

float height_of(const GameObject& o) {
  const auto* rect = o.get<UiRect>();
  return rect ? rect->height : 0.0f;
}

}  // namespace

std::vector<std::vector<GameObject*>> controls_in_rows(const Scene& scene) {
  std::vector<GameObject*> reachable;
  scene.visit([&](GameObject& o) {
    if (is_control(o) && reachable_by_finger(scene, o)) reachable.push_back(&o);
  });
  std::stable_sort(
      reachable.begin(), reachable.end(),
      [](const GameObject* a, const GameObject* b) { return a->position().y < b->position().y; });
  std::vector<std::vector<GameObject*>> rows;
  for (GameObject* control : reachable) {
    // Measured from the row's first control, not the last one added, so a staircase cannot chain
    // into one row: with a first height of 80, centres at 100 and 130 share a row, but 145 starts
    // another (45 > 40).
    if (rows.empty() || control->position().y - rows.back().front()->position().y >
                            height_of(*rows.back().front()) / 2) {
      rows.emplace_back();
    }
    rows.back().push_back(control);
  }
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const GameObject* a, const GameObject* b) {
      return a->position().x < b->position().x;
    });
  }
  return rows;
}

GameObject* move_focus(const std::vector<std::vector<GameObject*>>& rows, const GameObject* from,
                       FocusMove move) {
  std::vector<GameObject*> order;
  for (const auto& row : rows) order.insert(order.end(), row.begin(), row.end());
  if (order.empty()) return nullptr;
  const bool forward =
      move == FocusMove::Next || move == FocusMove::Right || move == FocusMove::Down;
  const auto at = std::find(order.begin(), order.end(), from);
  // Also taken when `from` is set but has dropped out of the rows, such as a control hidden since.
  if (at == order.end()) return forward ? order.front() : order.back();

  if (move == FocusMove::Up || move == FocusMove::Down) {
    // The search needs no bounds check: `from` was found in `order`, built from these same rows.
    size_t row = 0;
    while (std::find(rows[row].begin(), rows[row].end(), from) == rows[row].end()) ++row;
    if ((move == FocusMove::Up && row == 0) || (move == FocusMove::Down && row + 1 == rows.size()))
      return *at;
    const auto& next_row = rows[move == FocusMove::Up ? row - 1 : row + 1];
    const float x = from->position().x;
    // Needs a non-empty row, which controls_in_rows guarantees; at equal distance the left control
    // wins.
    return *std::min_element(next_row.begin(), next_row.end(),
                             [x](const GameObject* a, const GameObject* b) {
                               return std::abs(a->position().x - x) < std::abs(b->position().x - x);
                             });
  }
  const auto index = static_cast<size_t>(at - order.begin());
  const size_t count = order.size();
  // Adding count first keeps the unsigned index from wrapping below zero: from 0 of 5, back gives
  // 4.
  return order[forward ? (index + 1) % count : (index + count - 1) % count];
}

}  // namespace eng

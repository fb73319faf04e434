/*
 * Runs a component's named operations now or later and hands its routines to the scene's
 * scheduler. Delays become due frames counted from the current one, and a due call comes back
 * through call() by name.
 */
#include "engine/core/component.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace eng {

Scene& Component::scene() const {
  return m_object->scene();
}

void Component::set_enabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // A component not yet attached has no scene to tell.
  if (m_object) m_object->scene().on_hierarchy_changed();
  on_enabled_changed();
}

void Component::register_operation(std::string name, std::function<void()> operation) {
  m_operations[std::move(name)] = std::move(operation);
}

bool Component::has_operation(std::string_view name) const {
  return m_operations.find(std::string(name)) != m_operations.end();
}

void Component::call(std::string_view name) {
  auto found = m_operations.find(std::string(name));
  if (found == m_operations.end()) {
    throw std::logic_error("no operation named '" + std::string(name) + "'");
  }
  auto operation = found->second;  // the operation may register others
  operation();
}

void Component::call_later(std::string_view name, float seconds) {
  if (!has_operation(name))
    throw std::logic_error("no operation named '" + std::string(name) + "'");
  // At frame 100, 0.3 s gives due frame 118.
  scene().scheduler().add_call(this, std::string(name),
                               scene().frame() + seconds_to_frames(seconds));
}

void Component::start_routine(Routine routine) {
  // The first step has already run, so it may have failed or finished; neither is scheduled.
  routine.rethrow_if_failed();
  if (routine.done()) return;
  // Read before the move empties the routine.
  const int64_t due = scene().frame() + routine.wait_frames();
  scene().scheduler().add_routine(this, std::move(routine), due);
}

}  // namespace eng

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/routine.hpp"

namespace eng {

class GameObject;
class Scene;

// A behaviour attached to a GameObject. The engine calls the hooks at fixed moments of a frame.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void on_create() {}
  virtual void on_frame() {}
  // Contact and overlap notices come after the physics step, in the order the step found them, to
  // every component of the collider's own object, switched on or not. A handler may set flags,
  // show, hide, spawn and destroy objects and call later; bodies it moves move at the next step.
  // Hiding an object here takes it out of the world at once, so it changes who hears the rest of
  // the step: the notices still queued for it (or its children) are dropped, on both sides.
  virtual void on_contact(GameObject& /*other*/) {}
  virtual void on_overlap(GameObject& /*other*/) {}
  virtual void on_quit() {}
  // Whether on_frame does anything; components that only hold data (sprites, labels, colliders)
  // say false so the frame loop never visits them.
  virtual bool wants_frame() const { return true; }

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled);

  GameObject& object() const { return *m_object; }
  bool has_object() const { return m_object != nullptr; }
  // The scene offers the frame, the random source, the warnings and the loader; the platform's
  // services are found through the accessors their layers define (store_of, pointer_of, ...).
  Scene& scene() const;

  // Named operations: what controls and delayed calls run, by name.
  void register_operation(std::string name, std::function<void()> operation);
  bool has_operation(std::string_view name) const;
  // Runs the operation now; an unknown name is a programming error and throws.
  void call(std::string_view name);
  // Runs the named operation of this component after `seconds`, also while its object is hidden.
  void call_later(std::string_view name, float seconds);
  // Starts a routine; its first step has already run, the scheduler resumes the rest.
  void start_routine(Routine routine);

 protected:
  virtual void on_enabled_changed() {}

 private:
  friend class GameObject;
  GameObject* m_object = nullptr;
  bool m_enabled = true;
  std::unordered_map<std::string, std::function<void()>> m_operations;
};

}  // namespace eng

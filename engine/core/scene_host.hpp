#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace eng {

class Engine;
class GameObject;
class Random;

// The services a run offers its scenes' components, found by type (a sound source finds the
// audio system here). The core only keeps them; it knows none of them.
class Services {
 public:
  template <class T>
  void provide(T& service) {
    m_found[std::type_index(typeid(T))] = &service;
  }
  template <class T>
  T* find() const {
    auto found = m_found.find(std::type_index(typeid(T)));
    return found == m_found.end() ? nullptr : static_cast<T*>(found->second);
  }

 private:
  std::unordered_map<std::type_index, void*> m_found;
};

// What a scene needs from whatever runs it (the runtime's engine), so the core depends on nothing
// above it.
class SceneHost {
 public:
  virtual int64_t frame() const = 0;  // logic frames since the run started
  virtual Random& random() = 0;
  virtual std::ostream& warnings() const = 0;
  virtual Services& services() = 0;
  // What game components reach the platform through; only the runtime's header defines it.
  virtual Engine& engine() = 0;

 protected:
  ~SceneHost() = default;
};

// Keeps its own state about a scene's objects (the physics world's bodies and fixtures) and is
// told what changes.
class SceneWatcher {
 public:
  // A subtree is complete and its creation steps are about to run.
  virtual void on_subtree_ready(GameObject& root) = 0;
  // The object leaves the scene for good.
  virtual void on_object_gone(GameObject& object) = 0;
  // The object was moved by the game (only objects that asked: see GameObject::watch_moves).
  virtual void on_object_moved(GameObject& object) = 0;

 protected:
  ~SceneWatcher() = default;
};

}  // namespace eng

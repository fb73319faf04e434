#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/scene_loader.hpp"

namespace eng {

class GameObject;
class Random;

// The services a run offers its scenes' components, found by the type of the interface they
// were offered as (a sound source finds the audio system here, a component the saved keys). The
// core only keeps them; it knows none of them, so each layer that defines one also offers the
// accessor that finds it (store_of, pointer_of, audio_of, device_of).
class Services {
 public:
  template <class T>
  void provide(T& service) {
    for (auto& [key, found] : m_found) {
      if (key == key_of<T>()) {
        found = &service;
        return;
      }
    }
    m_found.emplace_back(key_of<T>(), &service);
  }
  template <class T>
  T* find() const {
    for (const auto& [key, found] : m_found)
      if (key == key_of<T>()) return static_cast<T*>(found);
    return nullptr;
  }
  // For a service no component can do without: missing, it is a programming error and throws.
  template <class T>
  T& get() const {
    if (T* found = find<T>()) return *found;
    throw std::logic_error("this run offers its scenes no such service");
  }

 private:
  using Key = const void*;
  // One address per interface type, the same in every translation unit.
  template <class T>
  static inline char s_key = 0;  // written never; its address is the key
  template <class T>
  static Key key_of() {
    return &s_key<T>;
  }
  // A handful of services: a short list beats a hash.
  std::vector<std::pair<Key, void*>> m_found;
};

// What a scene needs from whatever runs it (the runtime's engine), so the core depends on nothing
// above it.
class SceneHost {
 public:
  virtual int64_t frame() const = 0;  // logic frames since the run started
  virtual Random& random() = 0;
  virtual std::ostream& warnings() const = 0;
  virtual Services& services() = 0;
  virtual SceneLoader& loader() = 0;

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

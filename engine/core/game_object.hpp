#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace eng {

class Scene;

// A node of the scene tree: name, tag, shown flag, position and rotation, components, children.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, GameObject* parent);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return m_name; }
  void set_name(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void set_tag(std::string tag) { m_tag = std::move(tag); }

  // Shown in the hierarchy: it and all its ancestors are shown.
  bool shown() const { return m_shown; }
  bool shown_in_hierarchy() const { return m_shown_in_hierarchy; }
  void set_shown(bool shown);

  GameObject* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
  GameObject& add_child(std::string name);
  GameObject* find_child(std::string_view name) const;

  // World position; children follow their parent.
  Vec3 position() const;
  void set_position(Vec3 world);
  void set_position(float x, float y) { set_position(Vec3{x, y, position().z}); }
  Vec3 local_position() const { return m_local; }
  void set_local_position(Vec3 local);
  // Moves it without telling the watcher: for the watcher itself, putting an object where its
  // body went.
  void set_local_position_quietly(Vec3 local) { m_local = local; }
  float rotation() const { return m_rotation; }
  void set_rotation(float degrees) { m_rotation = degrees; }
  void rotate(float degrees) { m_rotation += degrees; }
  Vec2 scale() const { return m_scale; }
  void set_scale(Vec2 scale) { m_scale = scale; }

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : m_components) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  Scene& scene() const { return *m_scene; }
  bool destroyed() const { return m_destroyed; }
  uint64_t id() const { return m_id; }

  // Whether the scene's watcher hears of moves the game makes (a physics body follows them).
  bool moves_watched() const { return m_moves_watched; }
  void watch_moves(bool watched) { m_moves_watched = watched; }

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);
  void refresh_shown(bool parent_shown);
  void mark_destroyed();

  Scene* m_scene;
  std::string m_name;
  std::string m_tag;
  GameObject* m_parent;
  bool m_shown = true;
  bool m_shown_in_hierarchy = true;
  bool m_destroyed = false;
  Vec3 m_local;
  float m_rotation = 0.0f;
  Vec2 m_scale{1.0f, 1.0f};
  bool m_moves_watched = false;
  uint64_t m_id = 0;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace eng

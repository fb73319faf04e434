/*
 * Implements a tree of nodes that own their components and children. Visibility is cached and
 * pushed down to descendants when it changes, while world position is summed up the parent chain
 * on demand. The scene is told of visibility changes, watched moves and new components.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/scene.hpp"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : m_scene(&scene), m_name(std::move(name)), m_parent(parent) {
  m_shown_in_hierarchy = parent ? parent->shown_in_hierarchy() : true;
}

GameObject::~GameObject() {
  // Children first (their colliders may hang on this object's body), then components newest first.
  m_children.clear();
  while (!m_components.empty()) m_components.pop_back();
}

void GameObject::set_shown(bool shown) {
  if (m_shown == shown) return;
  m_shown = shown;
  refresh_shown(m_parent ? m_parent->shown_in_hierarchy() : true);
  m_scene->on_hierarchy_changed();
}

void GameObject::refresh_shown(bool parent_shown) {
  const bool now = parent_shown && m_shown;
  // Descendants depend on this node only through this result, so an unchanged one ends the walk.
  if (now == m_shown_in_hierarchy) return;
  m_shown_in_hierarchy = now;
  for (auto& child : m_children) child->refresh_shown(now);
}

GameObject& GameObject::add_child(std::string name) {
  return m_scene->create(std::move(name), this);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (const auto& child : m_children) {
    // Children marked destroyed can still be in the list, so they are passed over.
    if (!child->m_destroyed && child->m_name == name) return child.get();
  }
  return nullptr;
}

Vec3 GameObject::position() const {
  Vec3 world = m_local;
  // Only offsets add up: local (1, 0) under a parent at (5, 2) gives (6, 2), whatever the parent's
  // rotation or scale.
  for (const GameObject* p = m_parent; p; p = p->m_parent) world = world + p->m_local;
  return world;
}

void GameObject::set_position(Vec3 world) {
  set_local_position(m_parent ? world - m_parent->position() : world);
}

void GameObject::set_local_position(Vec3 local) {
  m_local = local;
  if (m_moves_watched) m_scene->on_object_moved(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->m_object = this;
  // Taken before the move below empties the pointer.
  Component& ref = *component;
  m_components.push_back(std::move(component));
  m_scene->on_component_added(ref);
}

void GameObject::mark_destroyed() {
  m_destroyed = true;
  for (auto& child : m_children) child->mark_destroyed();
}

}  // namespace eng

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_host.hpp"
#include "engine/core/scheduler.hpp"

namespace eng {

// A template builds a fresh object tree for spawning: the returned root is placed in the scene.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  Scene(SceneHost& host, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return m_name; }
  Scheduler& scheduler() { return m_scheduler; }
  int64_t frame() const { return m_host->frame(); }
  // The run's frame when this scene was loaded.
  int64_t start_frame() const { return m_start_frame; }
  Random& random() const { return m_host->random(); }
  std::ostream& warnings() const { return m_host->warnings(); }
  Services& services() const { return m_host->services(); }
  // Asks whatever runs the scene for another (or a fresh copy of this one).
  SceneLoader& loader() const { return m_host->loader(); }
  // The one watcher of the scene's objects (the runtime's physics world for this scene).
  void set_watcher(SceneWatcher* watcher) { m_watcher = watcher; }

  // Authoring: objects made while the scene is being built; creation steps run once it is complete.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

  // Tells the watcher, then runs the creation steps of everything authored so far, depth first.
  void finish_loading();
  bool loaded() const { return m_loaded; }

  // A fresh copy of the template at the position, with no rotation; its creation steps run now.
  GameObject& spawn(const Template& what, Vec3 position);
  // Destroyed objects vanish from queries at once and are removed at the end of the frame.
  void destroy(GameObject& object, float delay_seconds = 0.0f);

  GameObject* find_with_tag(std::string_view tag) const;  // first shown object with the tag
  GameObject* find(std::string_view name) const;          // first object with the name
  GameObject* find_by_id(uint64_t id) const {
    auto found = m_objects_by_id.find(id);
    return found == m_objects_by_id.end() || found->second->destroyed() ? nullptr : found->second;
  }
  void visit(const std::function<void(GameObject&)>& fn) const;
  size_t object_count() const { return m_live_objects; }
  // Copies of the template spawned since this scene was loaded.
  int64_t spawn_count(std::string_view template_name) const;
  const std::unordered_map<std::string, int64_t>& spawn_counts() const { return m_spawn_counts; }

  // Frame steps, called by the Engine in its frame order.
  void run_frame_steps();
  void run_due(int64_t frame) { m_scheduler.run_due(frame); }
  void flush_destroys();
  void run_quit_steps();

  // Book-keeping hooks used by GameObject.
  void on_component_added(Component& component);
  void on_hierarchy_changed() { ++m_hierarchy_version; }
  void on_object_moved(GameObject& object) {
    if (m_watcher) m_watcher->on_object_moved(object);
  }
  uint64_t hierarchy_version() const { return m_hierarchy_version; }

 private:
  void create_components(GameObject& root);
  void register_subtree(GameObject& root);
  void forget_subtree(GameObject& object);

  SceneHost* m_host;
  std::string m_name;
  int64_t m_start_frame;
  SceneWatcher* m_watcher = nullptr;
  Scheduler m_scheduler;
  std::vector<std::unique_ptr<GameObject>> m_roots;
  std::vector<Component*> m_tickers;  // authoring order; null once destroyed
  std::vector<GameObject*> m_pending_destroy;
  std::unordered_map<std::string, int64_t> m_spawn_counts;
  uint64_t m_hierarchy_version = 0;
  size_t m_live_objects = 0;
  uint64_t m_next_object_id = 1;
  std::unordered_map<uint64_t, GameObject*> m_objects_by_id;
  bool m_loaded = false;
};

}  // namespace eng

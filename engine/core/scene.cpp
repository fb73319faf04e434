/*
 * Owns the tree of game objects and drives their components through creation, frame, removal and
 * quit steps. Objects made by create() wait for finish_loading(), which lists their components in
 * m_tickers before running creation steps; after that, spawn() does the same for one template
 * copy. destroy() with no delay only marks and queues, and flush_destroys() does the removal
 * later. Ownership lies in m_roots and each object's m_children, while m_tickers, m_objects_by_id
 * and m_pending_destroy hold raw pointers into that tree.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/base/scope_exit.hpp"

namespace eng {

Scene::Scene(SceneHost& host, std::string name)
    : m_host(&host), m_name(std::move(name)), m_start_frame(host.frame()) {}

Scene::~Scene() {
  // The raw pointers go before the components they point to. Clearing the roots here, rather than
  // leaving it to member destruction, lets the objects die while the scheduler and the id map
  // still exist.
  m_tickers.clear();
  m_roots.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), parent);
  GameObject& ref = *object;
  ref.m_id = m_next_object_id++;
  // The raw pointer stays valid when the unique_ptr moves into its owner's list, because only the
  // pointer moves and not the object.
  m_objects_by_id[ref.m_id] = &ref;
  ++m_live_objects;
  if (parent) {
    parent->m_children.push_back(std::move(object));
  } else {
    m_roots.push_back(std::move(object));
  }
  on_hierarchy_changed();
  return ref;
}

void Scene::on_component_added(Component& component) {
  // Components added after loading (by spawn or by a component) join the frame loop at once;
  // those authored before loading join in authoring order in finish_loading().
  if (m_loaded && component.wants_frame()) m_tickers.push_back(&component);
  on_hierarchy_changed();
}

// Parent before children, and components in the order they were added: this fixes the order in
// which on_frame() runs.
void Scene::register_subtree(GameObject& root) {
  for (const auto& c : root.components())
    if (c->wants_frame()) m_tickers.push_back(c.get());
  for (const auto& child : root.children()) register_subtree(*child);
}

void Scene::create_components(GameObject& root) {
  // Index loops: a creation step may add children or components.
  for (size_t i = 0; i < root.components().size(); ++i) root.components()[i]->on_create();
  for (size_t i = 0; i < root.children().size(); ++i) create_components(*root.children()[i]);
}

void Scene::finish_loading() {
  if (m_loaded) return;
  for (const auto& root : m_roots) register_subtree(*root);
  // Set after registering, so nothing is listed twice, and before the creation steps, so a
  // component added by on_create() is listed by on_component_added().
  m_loaded = true;
  // The watcher hears of all roots before the first creation step runs, so a step may rely on
  // objects under a later root being known to it.
  if (m_watcher)
    for (const auto& root : m_roots) m_watcher->on_subtree_ready(*root);
  for (size_t i = 0; i < m_roots.size(); ++i) create_components(*m_roots[i]);
}

GameObject& Scene::spawn(const Template& what, Vec3 position) {
  if (!what.build) throw std::logic_error("spawn of an empty template");
  const bool was_loaded = m_loaded;
  GameObject* built = nullptr;
  {
    // The template's components join the frame loop in authoring order below, not as added.
    m_loaded = false;
    const ScopeExit restore([&] { m_loaded = was_loaded; });
    built = &create(what.name);
    what.build(*built);
  }
  GameObject& root = *built;
  // Placed after build, so a rotation or position that the template gives its own root is
  // replaced.
  root.set_rotation(0.0f);
  root.set_local_position(position);
  if (!was_loaded) return root;  // still authoring: finish_loading() creates it with the rest
  register_subtree(root);
  ++m_spawn_counts[what.name];
  if (m_watcher) m_watcher->on_subtree_ready(root);
  create_components(root);
  return root;
}

// An unknown name counts as 0. Copies made while the scene is still being authored are not
// counted, since spawn() returns before the increment.
int64_t Scene::spawn_count(std::string_view template_name) const {
  auto found = m_spawn_counts.find(std::string(template_name));
  return found == m_spawn_counts.end() ? 0 : found->second;
}

void Scene::destroy(GameObject& object, float delay_seconds) {
  if (object.destroyed()) return;
  const int64_t delay = seconds_to_frames(delay_seconds);
  if (delay > 0) {
    // The task keeps the id, not the pointer, because the object may be removed before the delay
    // ends; the lookup then misses and nothing happens. The owner is the scene, so forgetting the
    // object's components does not cancel the task.
    const uint64_t id = object.id();
    m_scheduler.add_task(
        this,
        [this, id] {
          auto found = m_objects_by_id.find(id);
          if (found != m_objects_by_id.end()) destroy(*found->second);
        },
        frame() + delay);
    return;
  }
  object.mark_destroyed();
  m_pending_destroy.push_back(&object);
  on_hierarchy_changed();
}

// Removes each reference the scene and scheduler hold to the subtree, children first, and must run
// while the objects still exist. Ticker slots are set to null here and swept out together at the
// end of flush_destroys().
void Scene::forget_subtree(GameObject& object) {
  for (const auto& child : object.children()) forget_subtree(*child);
  for (const auto& c : object.components()) {
    m_scheduler.forget(c.get());
    std::replace(m_tickers.begin(), m_tickers.end(), c.get(), static_cast<Component*>(nullptr));
  }
  m_objects_by_id.erase(object.id());
  if (m_watcher) m_watcher->on_object_gone(object);
  --m_live_objects;
}

void Scene::flush_destroys() {
  if (m_pending_destroy.empty()) return;
  // Taking the list first means a destroy requested during the removal lands in m_pending_destroy
  // for the next flush instead of changing the list being walked.
  auto pending = std::move(m_pending_destroy);
  m_pending_destroy.clear();
  for (GameObject* object : pending) {
    // A parent destroyed earlier in this batch already took this one with it.
    if (m_objects_by_id.find(object->id()) == m_objects_by_id.end()) continue;
    // Erasing the unique_ptr below frees the object and its children, so the bookkeeping has to be
    // undone first.
    forget_subtree(*object);
    auto& siblings = object->parent() ? object->parent()->m_children : m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == object; });
    if (it != siblings.end()) siblings.erase(it);
  }
  std::erase(m_tickers, nullptr);
  on_hierarchy_changed();
}

void Scene::run_frame_steps() {
  // Components added during this pass start next frame.
  const size_t count = m_tickers.size();
  // Indexed, because on_frame() may add a component and the push_back can reallocate m_tickers. A
  // disabled or hidden component keeps its slot and is merely passed over, so it continues in the
  // same place later.
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_tickers[i];
    if (c && c->enabled() && c->object().shown_in_hierarchy() && !c->object().destroyed()) {
      c->on_frame();
    }
  }
}

void Scene::run_quit_steps() {
  visit([](GameObject& o) {
    for (const auto& c : o.components()) c->on_quit();
  });
}

namespace {

// Depth first over live objects; `fn` returns true to stop. `shown_only` skips hidden subtrees.
template <class Fn>
bool walk(const std::vector<std::unique_ptr<GameObject>>& objects, bool shown_only, Fn& fn) {
  // Index loop: a visitor may add children.
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject& o = *objects[i];
    // Skipping an object skips its whole subtree, so children of a destroyed object are not
    // reached even though they carry no mark of their own.
    if (o.destroyed() || (shown_only && !o.shown_in_hierarchy())) continue;
    if (fn(o) || walk(o.children(), shown_only, fn)) return true;
  }
  return false;
}

}  // namespace

void Scene::visit(const std::function<void(GameObject&)>& fn) const {
  auto each = [&](GameObject& o) {
    fn(o);
    return false;
  };
  walk(m_roots, false, each);
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& o) {
    if (o.tag() != tag) return false;
    found = &o;
    return true;
  };
  walk(m_roots, true, match);
  return found;
}

// Also finds hidden objects, unlike find_with_tag(). With duplicates the first in depth-first
// order wins: a match under the first root beats the second root itself.
GameObject* Scene::find(std::string_view name) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& o) {
    if (o.name() != name) return false;
    found = &o;
    return true;
  };
  walk(m_roots, false, match);
  return found;
}

}  // namespace eng

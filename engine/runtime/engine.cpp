#include "engine/runtime/engine.hpp"

#include <iostream>
#include <stdexcept>

#include "engine/base/scope_exit.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "engine/store/save_store.hpp"

namespace eng {

Engine::Engine(SaveStore& store, AudioBackend& audio, Device& device, uint64_t seed)
    : m_store(&store), m_device(&device), m_audio(audio), m_random(seed), m_warnings(&std::cerr) {
  // What components reach the platform through, each by the interface its own layer defines.
  m_services.provide<KeyStore>(store);
  m_services.provide<PointerFrame>(m_pointer);
  m_services.provide(m_audio);
  m_services.provide(device);
  // The controls' dispatch reads which controls the game just brought into reach.
  m_services.provide(m_uncover_guard);
}

Engine::~Engine() {
  drop_scene();
}

int64_t Engine::spawn_total(std::string_view template_name) const {
  auto found = m_spawn_totals.find(template_name);
  const int64_t before = found == m_spawn_totals.end() ? 0 : found->second;
  return before + (m_scene ? m_scene->spawn_count(template_name) : 0);
}

void Engine::drop_scene() {
  // The scene counts its own spawns; the run's totals keep them once it goes.
  if (m_scene)
    for (const auto& [name, count] : m_scene->spawn_counts()) m_spawn_totals[name] += count;
  m_physics.reset();
  m_scene.reset();  // the old scene's delayed calls and routines end with it
}

void Engine::register_scene(std::string name, SceneBuilder builder) {
  m_builders[std::move(name)] = std::move(builder);
}

bool Engine::has_scene(std::string_view name) const {
  return m_builders.find(name) != m_builders.end();
}

void Engine::load_scene(std::string_view name) {
  if (!has_scene(name)) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
  if (m_in_frame) {
    m_requested_scene = std::string(name);
  } else {
    load_now(std::string(name));
  }
}

void Engine::load_now(const std::string& name) {
  auto builder = m_builders.at(name);
  if (m_on_scene_loading) m_on_scene_loading(name);
  drop_scene();
  m_scene = std::make_unique<Scene>(*this, name);
  m_physics = std::make_unique<PhysicsWorld>();
  m_scene->set_watcher(m_physics.get());
  m_scene_start_frame = m_frame;
  // Object ids belong to the scene being replaced.
  m_pointer.pressed_control_id = 0;
  m_pointer.focused_control_id = 0;
  m_uncover_guard.forget();
  builder(*m_scene);
  m_scene->finish_loading();
  if (m_on_scene_loaded) m_on_scene_loaded(*m_scene);
}

void Engine::request_pause() {
  if (m_scene && (!m_pause_rule || m_pause_rule())) m_paused = true;
}

std::optional<PauseSwitchLook> Engine::pause_switch_look() const {
  if (!m_paused || !m_pause_switch) return std::nullopt;
  return m_pause_switch->look();
}

void Engine::hold_paused() {
  bool resume = m_pointer.take_back();
  for (const auto& event : m_pointer.take_events()) {
    if (m_pause_switch && m_pause_switch->take(event)) continue;
    if (event.kind == PointerEvent::Kind::Release) resume = true;
  }
  if (!resume) return;
  m_paused = false;
  if (m_pause_switch) m_pause_switch->forget();
  // A press that began before the pause must not run its control when play goes on.
  cancel_press(*m_scene, m_pointer);
}

void Engine::step_frame() {
  if (!m_scene) throw std::logic_error("step_frame with no active scene");
  if (m_paused) return hold_paused();
  m_in_frame = true;
  {
    // A throwing component must not leave the engine inside a frame: every later load would wait.
    const ScopeExit leave_frame([this] { m_in_frame = false; });
    run_frame(*m_scene);
  }
  if (m_requested_scene) {
    auto name = std::move(*m_requested_scene);
    m_requested_scene.reset();
    load_now(name);
  }
}

void Engine::run_frame(Scene& scene) {
  m_pointer.begin_frame();
  // "Back" closes what answers it; with nothing to close it pauses, and the paused frame is not
  // run.
  if (m_pointer.take_back() && !dispatch_back(scene, m_pointer)) {
    request_pause();
    if (m_paused) return;
  }
  dispatch_pointer_events(scene, m_pointer, m_pointer.take_events(), !m_tap_rule || m_tap_rule());
  m_uncover_guard.note_players_doing(scene);

  m_physics->step(kFrameTime, scene.hierarchy_version());
  m_physics->deliver_notices();

  scene.run_frame_steps();
  scene.run_due(m_frame);

  scene.flush_destroys();
  m_uncover_guard.note_own_doing(scene, m_frame);
  keep_focus_reachable(scene, m_pointer);
  m_store->commit();
  ++m_frame;
}

void Engine::quit() {
  if (m_quit_done) return;
  m_quit_done = true;
  if (m_scene) m_scene->run_quit_steps();
  m_store->commit();
}

}  // namespace eng

#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_system.hpp"
#include "engine/base/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/runtime/pause_switch.hpp"
#include "engine/runtime/uncover_guard.hpp"

namespace eng {

class SaveStore;
class Device;
class PhysicsWorld;

using SceneBuilder = std::function<void(Scene&)>;

// Owns the active scene, its physics world and the services components reach the platform
// through, and runs the fixed frame: input, physics, per-frame steps, due calls and routines, end
// of frame.
class Engine final : public SceneHost, public SceneLoader {
 public:
  Engine(SaveStore& store, AudioBackend& audio, Device& device, uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void register_scene(std::string name, SceneBuilder builder);
  bool has_scene(std::string_view name) const;
  // Outside a frame the load happens at once; inside one it happens at the end of the frame.
  void load_scene(std::string_view name) override;
  Scene* active_scene() const { return m_scene.get(); }
  // The active scene's physics world; a scene's builder sets its gravity there (none by default).
  PhysicsWorld& physics() const { return *m_physics; }

  void step_frame();
  int64_t frame() const override { return m_frame; }
  // Frames counted in the active scene since it was loaded.
  int64_t scene_frame() const { return m_frame - m_scene_start_frame; }

  SaveStore& store() const { return *m_store; }
  AudioSystem& audio() { return m_audio; }
  Device& device() const { return *m_device; }
  PointerInput& pointer() { return m_pointer; }
  // Which controls came into reach by themselves a moment ago and take no press yet.
  const UncoverGuard& uncover_guard() const { return m_uncover_guard; }
  Random& random() override { return m_random; }
  Services& services() override { return m_services; }
  SceneLoader& loader() override { return *this; }
  // Where the engine says what it could not do (defaults to stderr).
  std::ostream& warnings() const override { return *m_warnings; }
  void set_warnings(std::ostream& out) { m_warnings = &out; }

  // Copies of each template spawned since the engine started, across scene loads.
  int64_t spawn_total(std::string_view template_name) const;

  // The player stepped away (the window lost focus or was minimised, Escape, a hidden browser
  // tab): play holds until a tap. While held no logic frame runs and nothing is recorded, and the
  // tap that resumes reaches nothing. Ignored where the pause rule says there is nothing to hold.
  void request_pause();
  bool paused() const { return m_paused; }
  // Whether a pause is worth holding right now (say, only while a run is moving). Unset: always.
  void set_pause_rule(std::function<bool()> rule) { m_pause_rule = std::move(rule); }
  // Whether a tap plays the game right now (a run waits for or takes taps): the Up key is then a
  // tap, otherwise it moves the focus among the controls. Unset: always.
  void set_tap_rule(std::function<bool()> rule) { m_tap_rule = std::move(rule); }
  // A switch the pause card carries (none by default); it outlives scene loads.
  void set_pause_switch(std::optional<PauseSwitch> control) { m_pause_switch = std::move(control); }
  // How the card's switch looks, while play is held and there is one.
  std::optional<PauseSwitchLook> pause_switch_look() const;

  void request_quit() { m_quit_requested = true; }
  bool quit_requested() const { return m_quit_requested; }
  // Application quit: every component's quit step, then the store commits.
  void quit();

  // Called as each scene load begins, before the scene is built: the flags and saved keys are as
  // its creation steps will find them.
  void set_scene_loading_hook(std::function<void(std::string_view)> hook) {
    m_on_scene_loading = std::move(hook);
  }
  // Called after each scene load (tests and tools hook in here).
  void set_scene_loaded_hook(std::function<void(Scene&)> hook) {
    m_on_scene_loaded = std::move(hook);
  }

 private:
  void load_now(const std::string& name);
  void drop_scene();
  void run_frame(Scene& scene);
  // A held frame: waits for the tap (or "back") that ends the pause, swallowing it.
  void hold_paused();

  SaveStore* m_store;
  Device* m_device;
  AudioSystem m_audio;
  PointerInput m_pointer;
  UncoverGuard m_uncover_guard;
  Random m_random;
  Services m_services;
  std::ostream* m_warnings;
  std::map<std::string, SceneBuilder, std::less<>> m_builders;
  std::map<std::string, int64_t, std::less<>> m_spawn_totals;
  // The world goes before the scene: dropping it whole spares every body and fixture its own
  // removal from the broad-phase, and leaves the components nothing to detach from.
  std::unique_ptr<Scene> m_scene;
  std::unique_ptr<PhysicsWorld> m_physics;
  std::optional<std::string> m_requested_scene;
  std::function<void(std::string_view)> m_on_scene_loading;
  std::function<void(Scene&)> m_on_scene_loaded;
  std::function<bool()> m_pause_rule;
  std::function<bool()> m_tap_rule;
  std::optional<PauseSwitch> m_pause_switch;
  int64_t m_frame = 0;
  int64_t m_scene_start_frame = 0;
  bool m_in_frame = false;
  bool m_quit_requested = false;
  bool m_paused = false;
  bool m_quit_done = false;
};

}  // namespace eng

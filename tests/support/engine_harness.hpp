#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"

namespace test_support {

// An engine with an in-memory store, silent audio and a counting device, for driving small scenes.
struct EngineHarness {
  std::unique_ptr<eng::SaveStore> store = eng::SaveStore::open_in_memory();
  eng::NullAudioBackend audio;
  std::ostringstream warnings;
  eng::Device device{warnings};
  eng::Engine engine{*store, audio, device};
  // Small worlds fall the way the game's does.
  eng::Vec2 gravity{0.0f, -20.0f};
  EngineHarness() { engine.set_warnings(warnings); }

  // Registers the builder under `name` and loads it (creation steps run).
  eng::Scene& load(std::function<void(eng::Scene&)> builder, const std::string& name = "Test") {
    engine.register_scene(name, [this, builder = std::move(builder)](eng::Scene& s) {
      engine.physics().set_gravity(gravity);
      builder(s);
    });
    engine.load_scene(name);
    return scene();
  }
  eng::Scene& scene() { return *engine.active_scene(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step_frame();
  }
  void step_seconds(float seconds) { step(static_cast<int>(eng::seconds_to_frames(seconds))); }
  void tap() { engine.pointer().tap_away(); }
  void press(const std::string& control) { engine.pointer().press_control(control); }
};

}  // namespace test_support

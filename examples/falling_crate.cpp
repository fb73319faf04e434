// The engine alone, headless: a crate falls onto a floor, and a component on it says when it
// lands. Read this before the game: one scene, one component, one body, the fixed frame.
#include <iostream>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/scene.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"

// A behaviour: the engine calls its hooks at fixed moments of each frame (1/60 s).
class LandingReport : public eng::Component {
 public:
  int64_t landed_on_frame = -1;
  void on_contact(eng::GameObject& other) override {
    if (landed_on_frame < 0) landed_on_frame = scene().frame();
    std::cout << object().name() << " landed on " << other.name() << " at frame " << landed_on_frame
              << "\n";
  }
};

int main() {
  auto store = eng::SaveStore::open_in_memory();  // the saved keys, kept in memory here
  eng::NullAudioBackend audio;
  eng::Device device(std::cerr);
  eng::Engine engine(*store, audio, device);

  LandingReport* report = nullptr;
  engine.register_scene("crate", [&](eng::Scene& scene) {
    engine.physics().set_gravity({0.0f, -10.0f});  // m/s²
    auto& floor = scene.create("Floor");           // a collider alone gets a static body
    floor.add<eng::BoxCollider>(10.0f, 0.5f);
    auto& crate = scene.create("Crate");
    crate.set_position({0.0f, 5.0f, 0.0f});  // 5 m up
    crate.add<eng::RigidBody>(eng::BodyType::Dynamic);
    crate.add<eng::BoxCollider>(1.0f, 1.0f);
    report = &crate.add<LandingReport>();
  });
  engine.load_scene("crate");
  for (int frame = 0; frame < 120; ++frame) engine.step_frame();  // two seconds
  return report->landed_on_frame > 0 ? 0 : 1;
}

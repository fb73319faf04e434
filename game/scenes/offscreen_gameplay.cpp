/*
 * Registers the gameplay scene on a private engine without loading it, so `player()` stays null
 * until `load()` has built the scene and searched it for the bird.
 */
#include "game/scenes/offscreen_gameplay.hpp"

#include "engine/core/game_object.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"

namespace nestward {

OffscreenGameplay::OffscreenGameplay(std::shared_ptr<const SceneResources> resources)
    : m_resources(std::move(resources)), m_store(eng::SaveStore::open_in_memory()) {
  m_engine = std::make_unique<eng::Engine>(*m_store, m_audio, m_device);
  m_engine->set_warnings(m_quiet);
  const auto held = m_resources;
  m_engine->register_scene(names::gameplay_scene,
                           [held, engine = m_engine.get()](eng::Scene& scene) {
                             build_gameplay_scene(scene, engine->physics(), *held);
                           });
}

OffscreenGameplay::~OffscreenGameplay() = default;

void OffscreenGameplay::load() {
  m_engine->load_scene(names::gameplay_scene);
  // Cleared first, because the search below takes a tagged object only while this is null; an old
  // pointer would block it on a reload.
  m_player = nullptr;
  m_engine->active_scene()->visit([&](eng::GameObject& o) {
    if (!m_player && o.tag() == tags::Player) m_player = &o;
  });
}

}  // namespace nestward

#pragma once

#include <memory>
#include <sstream>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"

namespace nestward {

struct SceneResources;

// "GamePlay" with no window, sound or file: a save in memory, an audio backend that only counts,
// a device that only counts, warnings kept to itself. What the level tools play their trials on
// and what a ghost's replay runs in. Like every game it uses the run flags of the thread it runs
// on, and `resources` must not be in use by another thread meanwhile (its art cache is shared).
class OffscreenGameplay {
 public:
  explicit OffscreenGameplay(std::shared_ptr<const SceneResources> resources);
  OffscreenGameplay(const OffscreenGameplay&) = delete;
  OffscreenGameplay& operator=(const OffscreenGameplay&) = delete;
  ~OffscreenGameplay();

  eng::SaveStore& store() { return *m_store; }
  const eng::SaveStore& store() const { return *m_store; }
  eng::Engine& engine() { return *m_engine; }
  const eng::Engine& engine() const { return *m_engine; }
  // Loads "GamePlay" on the save and flags as they are now.
  void load();
  // The player's bird of the scene loaded, shown or not.
  eng::GameObject* player() const { return m_player; }

 private:
  std::shared_ptr<const SceneResources> m_resources;
  std::unique_ptr<eng::SaveStore> m_store;
  eng::NullAudioBackend m_audio;
  std::ostringstream m_quiet;
  eng::Device m_device{m_quiet};
  std::unique_ptr<eng::Engine> m_engine;
  eng::GameObject* m_player = nullptr;
};

}  // namespace nestward

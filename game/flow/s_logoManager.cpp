#include "game/flow/s_logoManager.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"

namespace nestward {

s_logoManager::s_logoManager() {
  register_operation("activeSound", [this] { activeSound(); });
  register_operation("loadScene", [this] { loadScene(); });
}

void s_logoManager::on_create() {
  // Whatever the last session left, the game opens on its menu.
  eng::store_of(*this).set_int(keys::isRestart, 0);
  eng::store_of(*this).set_int(keys::plus50coin, 0);
  // The saved mute holds from the first frame: the jingle must not play over it. Only an exact
  // 1 means muted, as on the sound switch.
  eng::audio_of(*this).set_master_volume(eng::store_of(*this).get_int(keys::muted) == 1 ? 0.0f
                                                                                        : 1.0f);
  call_later("activeSound", 0.5f);
}

void s_logoManager::activeSound() {
  vorrimo_txt->object().get<eng::AudioSource>()->set_enabled(true);
  canvesAnim->object().get<eng::FrameMotion>()->set_enabled(true);
  call_later("loadScene", 4.0f);
}

void s_logoManager::loadScene() {
  scene().loader().load_scene(names::gameplay_scene);
}

}  // namespace nestward

#include "game/flow/s_logoManager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"

namespace nestward {

s_logoManager::s_logoManager() {
  register_operation("activeSound", [this] { activeSound(); });
  register_operation("loadScene", [this] { loadScene(); });
}

void s_logoManager::on_create() {
  // Whatever the last session left, the game opens on its menu.
  engine().store().set_int(keys::isRestart, 0);
  engine().store().set_int(keys::plus50coin, 0);
  // The saved mute holds from the first frame: the jingle must not play over it. Only an exact
  // 1 means muted, as on the sound switch.
  engine().audio().set_master_volume(engine().store().get_int(keys::muted) == 1 ? 0.0f : 1.0f);
  call_later("activeSound", 0.5f);
}

void s_logoManager::activeSound() {
  vorrimo_txt->object().get<eng::AudioSource>()->set_enabled(true);
  canvesAnim->object().get<eng::Animator>()->set_enabled(true);
  call_later("loadScene", 4.0f);
}

void s_logoManager::loadScene() {
  engine().load_scene(names::gameplay_scene);
}

}  // namespace nestward

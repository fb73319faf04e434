#include "game/bird/s_eggsManager.hpp"

#include "game/bird/egg_follow.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {
// Sits a little behind the bird so the column leans into the run.
constexpr float kBehindBird = -0.07f;
}  // namespace

void s_eggsManager::on_create() {
  birds = scene().find_with_tag(tags::Player);
}

void s_eggsManager::on_frame() {
  egg_follow::follow(object(), *birds, kBehindBird);
}

void s_eggsManager::on_contact(eng::GameObject& other) {
  egg_follow::touch(*this, particalSystem_dieEffect, other);
}

}  // namespace nestward

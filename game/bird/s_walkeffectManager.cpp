/*
 * Contacts choose whether the effect shows; the frame step hides it while isDead is raised.
 */
#include "game/bird/s_walkeffectManager.hpp"

#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

namespace {
using Bird = flags::s_birdMovement_shared;
}  // namespace

void s_walkeffectManager::on_frame() {
  if (Bird::isDead) walkEffect->set_shown(false);
}

void s_walkeffectManager::on_contact(eng::GameObject& other) {
  // Otherwise a ground contact after death could show it again until the next frame.
  if (Bird::isDead) return;
  walkEffect->set_shown(other.tag() == tags::Ground);
}

}  // namespace nestward

#include "game/settings/s_teachingSteps.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "game/state/view_indices.hpp"

namespace nestward {

namespace {

using Bird = flags::s_birdMovement_shared;

}  // namespace

s_teachingSteps::s_teachingSteps() {
  register_operation("isTeached", [this] { isTeached(); });
}

void s_teachingSteps::on_create() {
  // This also lifts the egg block that a win leaves behind, so the gate is in every level.
  const bool taught = eng::store_of(*this).get_int(keys::isTeacheing) != 0;
  Bird::isFinish_Started = !taught;
  object().get<eng::BoxCollider>()->set_enabled(!taught);
}

void s_teachingSteps::on_overlap(eng::GameObject& other) {
  if (other.tag() != tags::Player) return;
  // Read again: once confirmed in this scene, the gate stays on but no longer halts the bird.
  if (eng::store_of(*this).get_int(keys::isTeacheing) != 0) return;
  Bird::isDead = true;
  teaching[kTutorialPanel]->set_shown(true);
}

void s_teachingSteps::isTeached() {
  Bird::isFinish_Started = false;
  eng::store_of(*this).set_int(keys::isTeacheing, 1);
  teaching[kTutorialPanel]->set_shown(false);
  if (birdHolds.last_hold_gone()) Bird::isDead = false;
}

}  // namespace nestward

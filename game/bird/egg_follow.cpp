/*
 * Moves an egg with the bird and answers its contacts by tag. The owning component calls follow
 * from its frame step and touch from its contact handler. A finish hit also raises the bird's
 * shared flags, which other components read on their own steps.
 */
#include "game/bird/egg_follow.hpp"

#include <string>

#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::egg_follow {

namespace {
using Bird = flags::s_birdMovement_shared;
constexpr float kBrokenEggSeconds = 1.0f;

void break_egg(eng::Component& follower, const eng::Template& break_effect) {
  eng::GameObject& egg = follower.object();
  egg.set_shown(false);
  follower.scene().spawn(break_effect, egg.position());
  follower.scene().destroy(egg, kBrokenEggSeconds);
}
}  // namespace

void follow(eng::GameObject& egg, const eng::GameObject& bird, float x_offset) {
  egg.set_position(eng::Vec3{bird.position().x + x_offset, egg.position().y, 0.0f});
}

void touch(eng::Component& follower, const eng::Template& break_effect,
           const eng::GameObject& other) {
  const std::string& tag = other.tag();
  // Switched off, the follower stops following but still hears later contacts.
  if (tag == tags::Ground1) follower.set_enabled(false);
  if (tag == tags::Finish) {
    // s_gameManager clears isHited on its next step, plays the hit sound once and, if it still
    // finds the bird, schedules the restart page; isDead stops the bird's own step early.
    Bird::isHited = true;
    Bird::isDead = true;
    break_egg(follower, break_effect);
  }
  if (tag == tags::Finish_2) break_egg(follower, break_effect);
  if (tag == tags::Delete) follower.scene().destroy(follower.object());
}

}  // namespace nestward::egg_follow

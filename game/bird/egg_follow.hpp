#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

// What both kinds of egg do; they differ only in how far behind the bird they keep.
namespace nestward::egg_follow {

// The egg takes the bird's x (shifted by x_offset) and keeps its own y; its depth goes to 0.
void follow(eng::GameObject& egg, const eng::GameObject& bird, float x_offset);

// A wall leaves the egg behind, the finish gate halts the run and breaks it, spikes break it and
// the remover takes it at once.
void touch(eng::Component& follower, const eng::Template& break_effect,
           const eng::GameObject& other);

}  // namespace nestward::egg_follow

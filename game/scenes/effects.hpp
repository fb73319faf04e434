#pragma once

#include "engine/base/drawing.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

// The game's effects: templates the components spawn and objects they show and hide.
namespace nestward::effects {

eng::Template egg_break();                // shards where an egg breaks
eng::Template letter_pickup();            // a sparkle and a token that flies on with the bird
eng::Template landing_payout(int coins);  // "+30" rising over the bird where a landing paid
eng::Template win_burst();                // confetti over the screen (canvas space)
eng::Template purchase_burst();           // coins in the shop (canvas space)
eng::Template gift_burst();               // the present bursting open (canvas space)
// The gift burst's stars, in canvas pixels: they never draw further than kGiftBurstReach from the
// present.
inline constexpr float kGiftBurstTopSpeed = 190.0f;  // per second
inline constexpr float kGiftBurstLifetime = 0.9f;    // seconds
inline constexpr float kGiftBurstSize = 26.0f;
inline constexpr float kGiftBurstReach =
    kGiftBurstTopSpeed * kGiftBurstLifetime + kGiftBurstSize / 2;

void add_death_burst(eng::GameObject& object);  // plays each time it is shown
void add_hit_flash(eng::GameObject& object);    // a red wash while shown
void add_walk_dust(eng::GameObject& object);
void add_speed_lines(eng::GameObject& object);
void add_bonus_glow(eng::GameObject& object);

eng::DrawingRef ui_egg_picture();

}  // namespace nestward::effects

#pragma once

#include <cstdint>

// Saved keys, tags and looked-up names, written exactly as the saves and scenes spell them.
namespace nestward::keys {

inline constexpr const char* level = "level";
inline constexpr const char* isRestart = "isRestart";
inline constexpr const char* rated = "rated";
// The text starts with a plus sign, which a C++ name cannot, so constant and key differ.
inline constexpr const char* plus50coin = "+50coin";
inline constexpr const char* coins = "coins";
inline constexpr const char* highscore = "highscore";
inline constexpr const char* muted = "muted";
inline constexpr const char* vibrate = "vibrate";
inline constexpr const char* buyBird1 = "buyBird1";
inline constexpr const char* buyBird2 = "buyBird2";
inline constexpr const char* buyBird3 = "buyBird3";
// The free bird's key; it counts as owned at the value 22.
inline constexpr const char* buyBird22 = "buyBird22";
inline constexpr const char* buyBird4 = "buyBird4";
inline constexpr const char* SANTA = "SANTA";
// Holds a bird's code, which differs from its shop slot from slot 5 on.
inline constexpr const char* selectBird = "selectBird";
// A string that grows letter by letter from "Z" to "ZOMBIE", unlike the integer ownership keys.
inline constexpr const char* ZOMBIE = "ZOMBIE";
inline constexpr const char* gift = "gift";
inline constexpr const char* show_gift = "show_gift";
// Nonzero once the tutorial has been confirmed.
inline constexpr const char* isTeacheing = "isTeacheing";

// Values with a meaning of their own.
inline constexpr const char* gift_got = "GOT THE GIFT";
inline constexpr const char* show_gift_show = "show";
inline constexpr const char* show_gift_dontshow = "dontshow";
inline constexpr int32_t rated_ask = 1;       // "rated": show the rating prompt
inline constexpr int32_t rated_answered = 3;  // "rated": answered, the prompt stays hidden

}  // namespace nestward::keys

namespace nestward::tags {

inline constexpr const char* Player = "Player";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Ground1 = "Ground1";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Finish_2 = "Finish_2";
inline constexpr const char* Eggs = "Eggs";
inline constexpr const char* Delete = "Delete";
inline constexpr const char* letters[6] = {"Z", "O", "M", "B", "I", "E"};

}  // namespace nestward::tags

namespace nestward::names {

inline constexpr const char* egg_outlet = "Eggs wayOut";
inline constexpr const char* gameplay_scene = "GamePlay";
inline constexpr const char* splash_scene = "splash";
// Built by the gameplay scene; the run recorder, which watches from outside the scene, tells by it
// that a bird is held at the tutorial's gate rather than halted.
inline constexpr const char* tutorial_panel = "Tutorial panel";

}  // namespace nestward::names

#pragma once

#include "engine/audio/audio_clip.hpp"

namespace nestward {

// Every sound the game plays, each synthesised when it is first played; the game ships no sample
// files.
struct GameSounds {
  eng::ClipRef egg, letter, death, win, click, shake, reward, shop_purchase, selection, splash;
  eng::ClipRef refused, star_pop, coin, coin_tick;
};

// Makes all clips afresh; nothing is cached between calls.
GameSounds make_game_sounds();

}  // namespace nestward

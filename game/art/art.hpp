#pragma once

#include <string>
#include <string_view>

#include "engine/base/drawing.hpp"

// The game's pictures, drawn by code. World pictures are in metres, y up; UI pictures are in
// canvas pixels, y down; every picture is centred on (0,0). Each call builds a fresh drawing, so
// callers keep the result rather than asking again every frame.
namespace nestward::art {

inline constexpr int kBirdCount = 8;
inline constexpr int kLevelTints = 8;

// --- Characters (metres) ---
// Slot 0..7 of the shop, facing right, about 1 m wide around the 0.8 m body box; a slot outside
// 0..7 draws slot 0 so a bad index still shows a bird.
eng::DrawingRef bird(int slot);
std::string_view bird_name(int slot);
eng::DrawingRef egg();        // 0.6 m tall
eng::DrawingRef egg_shard();  // about 0.16 m, for break bursts
// The ghost racing the player: a pale bird and egg of the same sizes, a few flat shapes each.
eng::DrawingRef ghost_bird();
eng::DrawingRef ghost_egg();

// --- Terrain (metres): each block fills exactly w x h ---
eng::DrawingRef floor_block(float w, float h);  // safe: soil under a grass strip
eng::DrawingRef block_top(float w, float h);    // safe: light wooden planks
eng::DrawingRef wall_block(float w, float h);   // deadly: dark brick under hazard stripes
eng::DrawingRef spikes(float w, float h);       // deadly: a row of metal spikes pointing up
eng::DrawingRef finish_gate(float h);           // 1 m wide checkered arch, h tall
eng::DrawingRef tutorial_gate(float h);         // 0.8 m wide dotted light column with a hand

// --- Signposts (metres) ---
// What a signpost before an obstacle says: stack up over a wall, keep low under a ceiling, keep
// tapping over spikes, hop onto a block, mind the gap, land before the flag.
enum class Sign { Stack, Low, Spikes, Block, Gap, Land };
// A wooden post with a plank board, 1.3 m wide and kSignpostHeight tall.
inline constexpr float kSignpostHeight = 1.65f;
eng::DrawingRef signpost(Sign sign);

// --- Pickups (metres) ---
eng::DrawingRef letter_token(char c);  // 0.7 m glowing token; letters A-Z, anything else '?'
eng::DrawingRef coin(float radius);
eng::DrawingRef star(float radius, bool filled);
eng::DrawingRef refusal_mark();  // 0.52 m red "no" sign with a white cross
// Gold block digits for coins paid where they are earned ("+30"), 0.39 m a character, 0.5 m tall.
eng::DrawingRef payout(const std::string& words);

// --- Parallax backgrounds (pixels): 1280 x 720 tiles whose left and right edges meet ---
eng::DrawingRef sky(int level = 0);  // level 0..7 picks a time of day; other values wrap
eng::DrawingRef far_hills(int level = 0);
eng::DrawingRef near_hills(int level = 0);
eng::DrawingRef clouds(int level = 0);

// --- UI icons (pixels) ---
eng::DrawingRef icon_sound(bool on);      // 100 px round button
eng::DrawingRef icon_vibration(bool on);  // 100 px round button
eng::DrawingRef icon_shop();              // 100 px round button
eng::DrawingRef icon_play();              // 160 px round button
eng::DrawingRef icon_restart();           // 100 px round button
eng::DrawingRef icon_home();              // 100 px round button
eng::DrawingRef icon_next();              // 100 px round button
eng::DrawingRef icon_trash();             // 100 px round button
eng::DrawingRef icon_facebook_like();     // 100 px round button, a plain thumbs-up
eng::DrawingRef icon_gift_box();          // 220 px
eng::DrawingRef icon_lock();              // 80 px
eng::DrawingRef icon_coin();              // 64 px
eng::DrawingRef icon_star(bool filled);   // 64 px
eng::DrawingRef panel(float w, float h);  // rounded translucent card filling w x h
eng::DrawingRef logo();                   // 500 x 300 splash picture
eng::DrawingRef app_icon();               // 256 x 256, the rounded card of the desktop and the page
// The same picture on a square sky reaching every edge, for launchers that cut icons to their
// own shape.
eng::DrawingRef app_icon_full_bleed();  // 256 x 256

}  // namespace nestward::art

#pragma once

#include "game/art/kit.hpp"

// Pieces that more than one art file draws (the logo reuses a bird and eggs, the icons reuse the
// coin and star). All in y-up units; kit::place mirrors them into pixels.
namespace nestward::art::parts {

kit::Shapes bird(int slot);                   // metres, about 1 m wide
kit::Shapes egg();                            // metres, 0.6 m tall
kit::Shapes coin(float radius);               // exactly 2r across
kit::Shapes star(float radius, bool filled);  // inside a circle of radius r, a tip up
// A 5 x 7 block letter, digit or '+' of cell size `cell`, centred on `centre`; other characters
// draw '?'.
void glyph(kit::Shapes& out, char c, kit::Vec2 centre, float cell, kit::Color color);

}  // namespace nestward::art::parts

#pragma once

#include <SDL.h>

#include "engine/base/color.hpp"

namespace eng {

// Washes a whole XRGB8888 picture in a translucent colour, pixel for pixel what SDL's software
// renderer makes of a blended rectangle, in a loop the compiler turns into vector code (SDL's own
// goes a pixel at a time). False, changing nothing, for any other pixel format.
bool blend_fill(SDL_Surface* picture, Color color);

}  // namespace eng

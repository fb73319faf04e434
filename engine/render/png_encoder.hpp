#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace eng {

// The surface as PNG bytes in memory, so the caller can write them with checks of its own (SDL's
// file writer reports success even when the disk filled up halfway). Empty, with `error` set,
// when the encoder fails.
std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error);

}  // namespace eng

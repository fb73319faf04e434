#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace eng {

// PNGs of a surface through libpng: RGBA when its pixel format carries alpha, RGB otherwise, 8
// bits a channel. Both report a failure in `error` rather than throwing.

// The PNG's bytes in memory, so the caller can write them with checks of its own.
std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error);

// The PNG straight to `file`; a file that could not be written whole is removed again.
bool write_png(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace eng

#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/color.hpp"

namespace eng {

class OpaqueRuns;

// Every drawing call of one frame, in order, in the form SDL and the copies took it: what a
// benchmark replays to learn what the same picture costs without the engine around it. The
// surfaces and textures belong to the renderer and live as long as its caches keep them.
struct FrameRecording {
  struct Op {
    enum class Kind { Clear, Triangles, Texture, Rect, Tile, Wash };
    Kind kind;
    Color color{};                       // Clear, Rect, Wash
    bool blended = false;                // Triangles
    std::vector<SDL_Vertex> vertices{};  // Triangles, whole pixels
    SDL_Texture* texture = nullptr;      // Texture, with its alpha in color.a
    SDL_FRect area{};                    // Texture, Rect
    const SDL_Surface* tile = nullptr;   // Tile: copied at (x, 0), by its opaque runs if any
    const OpaqueRuns* runs = nullptr;
    int x = 0;
  };
  std::vector<Op> ops;
};

}  // namespace eng

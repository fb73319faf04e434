#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// The opaque pixels of a 32-bit picture with alpha whose every pixel is either opaque or wholly
// clear, as runs row by row. Copying the runs over another picture gives exactly the pixels an
// alpha blend gives (an opaque pixel replaces, a clear one leaves), a memcpy per run instead of a
// blend per pixel.
class OpaqueRuns {
 public:
  // Nothing when a pixel is partly see-through (or the picture is not ARGB8888).
  static std::optional<OpaqueRuns> of(const SDL_Surface* picture);
  // Copies `picture` (the one the runs were made of) onto `target` with its top left at (x, y),
  // clipped to the target. False, copying nothing, when the target's pixels are laid out
  // otherwise than the picture's.
  bool copy(const SDL_Surface* picture, SDL_Surface* target, int x, int y) const;

 private:
  struct Run {
    int from;
    int to;  // one past the last opaque pixel
  };
  std::vector<Run> m_runs;
  std::vector<size_t> m_row_start;  // row r's runs are m_runs[m_row_start[r] .. m_row_start[r+1])
};

}  // namespace eng

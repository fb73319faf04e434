/*
 * Finds the opaque stretches of each picture row once, so later draws copy whole stretches without
 * testing alpha. The runs of all rows lie in one list, and a second list marks where each row
 * begins in it.
 */
#include "engine/render/opaque_runs.hpp"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Pitch is in bytes and may include padding, so the step is made before the cast to pixels.
const uint32_t* row_of(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace

std::optional<OpaqueRuns> OpaqueRuns::of(const SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  OpaqueRuns runs;
  runs.m_row_start.reserve(static_cast<size_t>(picture->h) + 1);
  for (int y = 0; y < picture->h; ++y) {
    runs.m_row_start.push_back(runs.m_runs.size());
    const uint32_t* row = row_of(picture, y);
    int x = 0;
    while (x < picture->w) {
      const uint32_t alpha = row[x] >> 24;
      if (alpha != 0 && alpha != 255) return std::nullopt;
      if (alpha == 0) {
        ++x;
        continue;
      }
      // Alphas 0, 255, 255, 0, 255 give the runs [1, 3) and [4, 5).
      const int from = x;
      while (x < picture->w && (row[x] >> 24) == 255) ++x;
      runs.m_runs.push_back({from, x});
    }
  }
  // The extra end entry lets copy() read r + 1 for the last row too.
  runs.m_row_start.push_back(runs.m_runs.size());
  return runs;
}

bool OpaqueRuns::copy(const SDL_Surface* picture, SDL_Surface* target, int x, int y) const {
  const SDL_PixelFormat* to = target->format;
  const SDL_PixelFormat* from = picture->format;
  if (to->BytesPerPixel != 4 || to->Rmask != from->Rmask || to->Gmask != from->Gmask ||
      to->Bmask != from->Bmask)
    return false;
  const int first_row = std::max(0, -y);
  const int last_row = std::min(picture->h, target->h - y);  // one past
  for (int r = first_row; r < last_row; ++r) {
    const uint32_t* source = row_of(picture, r);
    auto* dest = const_cast<uint32_t*>(row_of(target, r + y));
    for (size_t i = m_row_start[static_cast<size_t>(r)];
         i < m_row_start[static_cast<size_t>(r) + 1]; ++i) {
      // Clips in picture columns: with x = -5, a run [2, 9) starts at 5 and lands on target column
      // 0. A run wholly outside is skipped below, before its negative length could wrap to a huge
      // size.
      const int begin = std::max(m_runs[i].from, -x);
      const int end = std::min(m_runs[i].to, target->w - x);
      if (begin < end)
        std::memcpy(dest + begin + x, source + begin, static_cast<size_t>(end - begin) * 4);
    }
  }
  return true;
}

}  // namespace eng

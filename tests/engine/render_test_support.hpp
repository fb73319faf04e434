#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/base/color.hpp"

namespace eng {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}
}  // namespace eng

namespace render_test {

// The fonts the build copies next to the game's assets (build/<dir>/assets/fonts), found from
// the test program's own place in the build tree.
inline std::filesystem::path font_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path().parent_path() / "assets" / "fonts";
    if (std::filesystem::exists(beside / "DejaVuSans.ttf", ec)) return beside;
  }
  return "/usr/share/fonts/truetype/dejavu";
}

// A pixel of a 32-bit surface in its own format.
inline eng::Color pixel(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
  eng::Color c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Same size and the same colour at every pixel (the padding byte of XRGB is not colour).
inline bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const eng::Color pa = pixel(a, x, y), pb = pixel(b, x, y);
      if (pa.r != pb.r || pa.g != pb.g || pa.b != pb.b) return false;
    }
  }
  return true;
}

// The mean difference of two same-sized pictures, per colour channel (0 to 255; 255 when their
// sizes differ).
// Over `area` (the whole picture when it is empty).
inline double mean_difference(const SDL_Surface* a, const SDL_Surface* b, SDL_Rect area = {}) {
  if (a->w != b->w || a->h != b->h || a->w == 0 || a->h == 0) return 255.0;
  if (area.w == 0) area = {0, 0, a->w, a->h};
  double sum = 0.0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const eng::Color pa = pixel(a, x, y), pb = pixel(b, x, y);
      sum += std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b);
    }
  }
  return sum / (3.0 * area.w * area.h);
}

}  // namespace render_test

#include "engine/render/blend_fill.hpp"

#include <cstdint>

namespace eng {

namespace {

// x / 255 for x in 0..255*255, without a division.
inline uint32_t div255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

bool blend_fill(SDL_Surface* picture, Color color) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_XRGB8888) return false;
  // SDL premultiplies the colour, then keeps (255 - a) / 255 of what is there.
  const uint32_t a = color.a;
  const uint32_t keep = 255 - a;
  const uint32_t r = div255(color.r * a), g = div255(color.g * a), b = div255(color.b * a);
  for (int y = 0; y < picture->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                            static_cast<ptrdiff_t>(y) * picture->pitch);
    for (int x = 0; x < picture->w; ++x) {
      const uint32_t p = row[x];
      const uint32_t pr = div255(keep * ((p >> 16) & 0xff)) + r;
      const uint32_t pg = div255(keep * ((p >> 8) & 0xff)) + g;
      const uint32_t pb = div255(keep * (p & 0xff)) + b;
      row[x] = (pr << 16) | (pg << 8) | pb;
    }
  }
  return true;
}

}  // namespace eng

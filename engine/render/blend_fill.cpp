#include "engine/render/blend_fill.hpp"

#include <cstdint>

namespace eng {

namespace {

// x / 255 for x in 0..255*255, without a division; every step fits in 16 bits.
inline uint16_t div255(uint16_t x) {
  return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

}  // namespace

bool blend_fill(SDL_Surface* picture, Color color) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_XRGB8888) return false;
  // SDL premultiplies the colour, then keeps (255 - a) / 255 of what is there; the padding byte
  // comes out 0. Byte by byte in memory order, so the loop runs on 16 channels at once.
  const auto a = static_cast<uint16_t>(color.a);
  const auto keep = static_cast<uint16_t>(255 - a);
  const uint8_t r = static_cast<uint8_t>(div255(static_cast<uint16_t>(color.r * a)));
  const uint8_t g = static_cast<uint8_t>(div255(static_cast<uint16_t>(color.g * a)));
  const uint8_t b = static_cast<uint8_t>(div255(static_cast<uint16_t>(color.b * a)));
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  const uint16_t kept[4] = {keep, keep, keep, 0};
  const uint8_t added[4] = {b, g, r, 0};
#else
  const uint16_t kept[4] = {0, keep, keep, keep};
  const uint8_t added[4] = {0, r, g, b};
#endif
  // Four pixels a block, the block's pattern spelled out, so the compiler sees one vector.
  constexpr int kBlock = 16;
  uint16_t kept_block[kBlock];
  uint8_t added_block[kBlock];
  for (int i = 0; i < kBlock; ++i) {
    kept_block[i] = kept[i % 4];
    added_block[i] = added[i % 4];
  }
  const int bytes = picture->w * 4;
  for (int y = 0; y < picture->h; ++y) {
    uint8_t* row =
        static_cast<uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
    int i = 0;
    for (; i + kBlock <= bytes; i += kBlock) {
      for (int j = 0; j < kBlock; ++j) {
        const auto scaled = static_cast<uint16_t>(kept_block[j] * row[i + j]);
        row[i + j] = static_cast<uint8_t>(div255(scaled) + added_block[j]);
      }
    }
    for (; i < bytes; ++i) {
      const auto scaled = static_cast<uint16_t>(kept[i % 4] * row[i]);
      row[i] = static_cast<uint8_t>(div255(scaled) + added[i % 4]);
    }
  }
  return true;
}

}  // namespace eng

/*
 * An 8-bit RGBA colour, opaque white by default, with exact equality.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color rgb(uint32_t hex, uint8_t alpha = 255) {
  // 0xff8000 gives 255, 128, 0; bits above the low 24 are dropped.
  return Color{static_cast<uint8_t>((hex >> 16) & 0xff), static_cast<uint8_t>((hex >> 8) & 0xff),
               static_cast<uint8_t>(hex & 0xff), alpha};
}

}  // namespace eng

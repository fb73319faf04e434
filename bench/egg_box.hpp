#pragma once

// Where the egg shows, for the programs that time a tap to its egg on screen
// (nestward_tap_photon, nestward_bare_tap): on level 7, in a 1280x720 window, the camera keeps
// the bird near x = 415 and a new egg is laid under it, at about (402-429, 545-570) in its first
// frame. Nothing else in that box has the lit shell's colour.
#include <cstdint>

namespace bench {

inline constexpr const char* kWindowTitle = "Nestward";

struct Box {
  int x, y, width, height;
  int enough;  // pixels of the shell's colour that mean the egg is shown (a new egg has ~500)
};
inline constexpr Box kEggBox{370, 480, 100, 120, 100};

// The lit shell (0xFFF1D0), give or take what smoothing does at its edges.
inline constexpr uint32_t kEggShell = 0xFFF1D0;
constexpr bool is_egg_shell(uint32_t rgb) {
  auto near = [](uint32_t a, uint32_t b) { return (a > b ? a - b : b - a) <= 8; };
  return near(rgb >> 16 & 0xFF, kEggShell >> 16 & 0xFF) &&
         near(rgb >> 8 & 0xFF, kEggShell >> 8 & 0xFF) && near(rgb & 0xFF, kEggShell & 0xFF);
}

}  // namespace bench

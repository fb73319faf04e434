// Any byte string must either parse into a consistent map or fail with a located error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/levels/level_map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nestward::LevelMap map = nestward::parse_level_map(text, "fuzz.txt");
    // Every box lies inside the map's bounds and is a whole number of cells.
    for (const nestward::LevelBox& b : map.boxes) {
      if (b.w <= 0 || b.h <= 0 || b.x - b.w / 2 < map.min_x || b.x + b.w / 2 > map.max_x ||
          b.y - b.h / 2 < map.min_y || b.y + b.h / 2 > map.max_y) {
        std::abort();
      }
    }
    if (map.start_x != nestward::kLevelStartCentreX) std::abort();
  } catch (const nestward::LevelMapError& e) {
    if (e.line < 1 || e.column < 1) std::abort();
  }
  return 0;
}

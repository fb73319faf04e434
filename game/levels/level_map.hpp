#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nestward {

// The solid kinds a map cell can be; every other cell is empty or a marker.
enum class TileKind { Floor, BlockTop, Wall, Spikes, Finish };

// A merged rectangle of equal solid cells: centre and size in metres.
struct LevelBox {
  TileKind kind;
  float x, y, w, h;

  bool operator==(const LevelBox&) const = default;
};

// A one-cell marker ('Z' 'O' 'M' 'B' 'I' 'E', the '?' gate, the 'S' start, a '!' signpost) at the
// cell centre.
struct LevelMarker {
  char symbol;
  float x, y;

  bool operator==(const LevelMarker&) const = default;
};

struct LevelMap {
  std::string name;  // file stem, e.g. "level3"
  std::vector<LevelBox> boxes;
  std::vector<LevelMarker> markers;                  // in text order: top line first, left to right
  float start_x = 0, start_y = 0;                    // centre of the 'S' cell
  float min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // outer edges of the grid
};

// A bad map, located by 1-based text line and column (line 0 when the file itself failed).
class LevelMapError : public std::runtime_error {
 public:
  LevelMapError(std::string file, int line, int column, const std::string& message);

  std::string file;
  int line;
  int column;
  std::string message;  // without the "file:line:column: " prefix
};

// Size of one map cell in metres, and the grid placement in the world.
inline constexpr float kLevelCellSize = 0.5f;
inline constexpr float kLevelBottomY = -4.0f;       // bottom edge of row 0
inline constexpr float kLevelStartCentreX = -2.0f;  // world x of the 'S' cell centre
inline constexpr int kLevelMaxColumns = 4096;
inline constexpr int kLevelMaxRows = 256;

LevelMap parse_level_map(std::string_view text, std::string_view file_name);
LevelMap load_level_map(const std::filesystem::path& path);

// What the game needs of the whole set: a tutorial gate '?' in every level, and each of the
// letters Z O M B I E in some level (or the zombie bird could never be won). `files[i]` is the
// file `levels[i]` came from. Throws LevelMapError naming the file.
void check_level_set(const std::vector<LevelMap>& levels,
                     const std::vector<std::filesystem::path>& files);

// The collider tag the game's components compare for each kind.
const char* tag_of(TileKind kind);

}  // namespace nestward

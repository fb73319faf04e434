/*
 * Turns the text of a level map into merged boxes, markers and world bounds, and checks a set of
 * loaded levels for what the game needs. Parsing has two phases that share the Parser's members.
 * The scan validates the text and records solid runs and markers by grid index; the build then
 * converts those indices to metres. The build must come second, because positions depend on the
 * total row count and on the column of 'S'. Bad input ends in a thrown LevelMapError, so no partly
 * built map is returned.
 */
#include "game/levels/level_map.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

namespace nestward {
namespace {

// What a map character stands for. One table lookup per cell keeps big maps cheap.
enum class Cell : std::uint8_t { Invalid, Empty, Marker, Floor, BlockTop, Wall, Spikes, Finish };

// Unlisted characters come out as Invalid only because that enumerator is zero, so it has to stay
// first in Cell.
constexpr std::array<Cell, 256> make_cell_table() {
  std::array<Cell, 256> table{};  // Invalid everywhere
  table['.'] = Cell::Empty;
  table['#'] = Cell::Floor;
  table['='] = Cell::BlockTop;
  table['W'] = Cell::Wall;
  table['^'] = Cell::Spikes;
  table['F'] = Cell::Finish;
  // Every letter of kLetters must be listed here too, or the scan would refuse it before
  // note_marker sees it.
  for (char c : {'Z', 'O', 'M', 'B', 'I', 'E', '?', 'S', '!'})
    table[static_cast<unsigned char>(c)] = Cell::Marker;
  return table;
}
constexpr std::array<Cell, 256> kCellTable = make_cell_table();

// A letter's index here is also its slot in m_letters, so a longer string needs a larger array
// there.
constexpr std::string_view kLetters = "ZOMBIE";

// A level is a few kilobytes; a giant file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Relies on the order of Cell: the solid kinds are Floor and everything declared after it.
bool is_solid(Cell c) {
  return c >= Cell::Floor;
}

TileKind kind_of(Cell c) {
  switch (c) {
    case Cell::BlockTop:
      return TileKind::BlockTop;
    case Cell::Wall:
      return TileKind::Wall;
    case Cell::Spikes:
      return TileKind::Spikes;
    case Cell::Finish:
      return TileKind::Finish;
    default:
      return TileKind::Floor;
  }
}

// Printable ASCII is quoted as it is; other bytes are shown in hex, so a byte 0xC3 reads "0xc3"
// and cannot garble the message.
std::string describe_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  if (c == ' ') return "space";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", u);
  return buf;
}

struct Position {
  int line = 0;
  int column = 0;
};

// A run of equal solid cells on one row, as found by the scan.
struct Run {
  int col0, len;
  Cell cell;
};

// A run growing upwards while the rows above repeat it exactly; `box` indexes its GridBox.
struct OpenRect {
  int col0, len;
  Cell cell;
  std::size_t box;
};

struct GridBox {
  // Here row0 counts upwards from the bottom row, unlike row_index in FoundMarker, which counts
  // down from the top.
  int row0, col0, len, height;
  Cell cell;
};

struct FoundMarker {
  char symbol;
  int row_index;  // text order: 0 is the top map line
  int col;
};

class Parser {
 public:
  // The views are kept without copying, so the caller's strings must outlive the parser.
  Parser(std::string_view text, std::string_view file) : m_text(text), m_file(file) {}

  LevelMap run() {
    scan_lines();
    check_complete();
    return build();
  }

 private:
  [[noreturn]] void fail(int line, int column, const std::string& message) const {
    throw LevelMapError(std::string(m_file), line, column, message);
  }

  void scan_lines() {
    int line_no = 0;
    std::optional<int> blank_inside;  // a blank line seen after the first row
    std::size_t pos = 0;
    while (pos < m_text.size()) {
      std::size_t end = m_text.find('\n', pos);
      if (end == std::string_view::npos) end = m_text.size();
      std::string_view line = m_text.substr(pos, end - pos);
      // On a last line without a newline this lands past the end of the text, which ends the loop.
      pos = end + 1;
      ++line_no;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Tested before the comment check, so a ';' line is held to the same limit.
      if (line.size() > static_cast<std::size_t>(kLevelMaxColumns)) {
        fail(line_no, kLevelMaxColumns + 1,
             "line is longer than " + std::to_string(kLevelMaxColumns) + " columns");
      }
      // Comment lines count for line numbers but not as rows, so one may stand between two rows
      // without splitting the map.
      if (!line.empty() && line.front() == ';') continue;
      if (line.empty()) {
        if (m_row_count > 0 && !blank_inside) blank_inside = line_no;
        continue;
      }
      if (blank_inside) fail(*blank_inside, 1, "blank line inside the map");
      scan_row(line, line_no);
    }
  }

  // One pass over the cells: validates them and collects solid runs and markers.
  void scan_row(std::string_view row, int line_no) {
    if (m_row_count == kLevelMaxRows) {
      fail(line_no, 1, "map has more than " + std::to_string(kLevelMaxRows) + " rows");
    }
    if (m_row_count == 0) {
      m_width = static_cast<int>(row.size());
      m_first_row_line = line_no;
    }
    // Recorded even for a row without solid cells, so that the entries stay in step with the row
    // indices.
    m_row_runs_begin.push_back(m_runs.size());
    const auto* p = reinterpret_cast<const unsigned char*>(row.data());
    // Only the columns shared with the first row are scanned, so a bad character there is reported
    // ahead of a wrong row length.
    const int n = std::min(static_cast<int>(row.size()), m_width);
    int i = 0;
    while (i < n) {
      const Cell cell = kCellTable[p[i]];
      if (cell == Cell::Empty) {
        ++i;
        while (i < n && p[i] == '.') ++i;
      } else if (is_solid(cell)) {
        const int col0 = i;
        ++i;
        while (i < n && kCellTable[p[i]] == cell) ++i;
        // A run ends where the kind changes: "..##=" gives a Floor run at column 2 of length 2 and
        // a BlockTop run at column 4 of length 1.
        m_runs.push_back({col0, i - col0, cell});
        m_has_finish = m_has_finish || cell == Cell::Finish;
      } else if (cell == Cell::Marker) {
        note_marker(static_cast<char>(p[i]), line_no, i);
        ++i;
      } else {
        if (p[i] == '\t') fail(line_no, i + 1, "tab in the map; use '.' for empty cells");
        fail(line_no, i + 1, "unknown map character " + describe_char(static_cast<char>(p[i])));
      }
    }
    // The error points to the first column that is missing or extra: with a width of 10, a row of
    // 8 fails at column 9 and a row of 12 at column 11.
    if (static_cast<int>(row.size()) != m_width) {
      const std::string expected = " (the first map row, line " + std::to_string(m_first_row_line) +
                                   ", has " + std::to_string(m_width) + ")";
      if (static_cast<int>(row.size()) < m_width) {
        fail(line_no, static_cast<int>(row.size()) + 1,
             "row ends after " + std::to_string(row.size()) + " columns" + expected);
      }
      fail(line_no, m_width + 1,
           "row is longer than the first row: " + std::to_string(row.size()) + " columns" +
               expected);
    }
    // Raised last, so that during the scan m_row_count is the index of the current row, which
    // note_marker stores.
    ++m_row_count;
  }

  // 'S' and the letters of kLetters may appear once per map; the other markers, such as '?' and
  // '!', may repeat.
  void note_marker(char c, int line_no, int col) {
    const int column = col + 1;
    if (c == 'S') {
      if (m_start) {
        fail(line_no, column,
             "second start 'S' (the first is at line " + std::to_string(m_start->line) +
                 ", column " + std::to_string(m_start->column) + ")");
      }
      m_start = Position{line_no, column};
      m_start_row_index = m_row_count;
      m_start_col = col;
    } else if (const auto k = kLetters.find(c); k != std::string_view::npos) {
      if (m_letters[k].line != 0) {
        fail(line_no, column,
             std::string("letter '") + c + "' appears twice (first at line " +
                 std::to_string(m_letters[k].line) + ", column " +
                 std::to_string(m_letters[k].column) + ")");
      }
      m_letters[k] = Position{line_no, column};
    }
    m_markers.push_back({c, m_row_count, col});
  }

  void check_complete() const {
    if (m_row_count == 0) fail(1, 1, "empty map: no map rows");
    if (!m_start) fail(m_first_row_line, 1, "no start 'S' in the map");
    if (!m_has_finish) fail(m_first_row_line, 1, "no finish gate 'F' in the map");
  }

  // Columns are placed relative to 'S', so the start has the same world x in every level. With 'S'
  // in column 3, column 3 begins at -2.25 and column 0 at -3.75.
  float column_left(int col) const {
    return static_cast<float>(col - m_start_col) * kLevelCellSize + kLevelStartCentreX -
           kLevelCellSize / 2;
  }
  float row_bottom(int row) const {
    return kLevelBottomY + kLevelCellSize * static_cast<float>(row);
  }
  // Turns a text row into a height row, and back again, as the flip is its own inverse: of 10
  // rows, text row 0 is height row 9.
  int row_of(int row_index) const { return m_row_count - 1 - row_index; }

  LevelMap build() {
    LevelMap map;
    map.name = std::filesystem::path(m_file).stem().string();

    map.markers.reserve(m_markers.size());
    for (const FoundMarker& m : m_markers) {
      map.markers.push_back({m.symbol, column_left(m.col) + kLevelCellSize / 2,
                             row_bottom(row_of(m.row_index)) + kLevelCellSize / 2});
    }
    map.start_x = column_left(m_start_col) + kLevelCellSize / 2;
    map.start_y = row_bottom(row_of(m_start_row_index)) + kLevelCellSize / 2;
    map.min_x = column_left(0);
    // m_width is one past the last column, so its left edge is the right edge of the grid; max_y
    // uses m_row_count the same way.
    map.max_x = column_left(m_width);
    map.min_y = row_bottom(0);
    map.max_y = row_bottom(m_row_count);

    // Greedy merge, bottom row first: a rectangle grows while the next row has the same run.
    // Boxes are created bottom row first and left to right, which is also their output order.
    m_row_runs_begin.push_back(m_runs.size());
    std::vector<GridBox> done;
    done.reserve(m_runs.size());
    // `open` holds the rectangles that reach the row below, `next` those that reach this row. Both
    // stay sorted by col0 because runs are scanned left to right, so one forward walk with `o`
    // finds the matches.
    std::vector<OpenRect> open, next;
    for (int r = 0; r < m_row_count; ++r) {
      const int index = row_of(r);
      next.clear();
      std::size_t o = 0;
      for (std::size_t k = m_row_runs_begin[index]; k < m_row_runs_begin[index + 1]; ++k) {
        const Run& run = m_runs[k];
        while (o < open.size() && open[o].col0 < run.col0) ++o;  // ends below this row
        // Start, length and kind must all agree. A wall three cells wide above one two cells wide
        // starts a new box, even though they overlap.
        if (o < open.size() && open[o].col0 == run.col0 && open[o].len == run.len &&
            open[o].cell == run.cell) {
          ++done[open[o].box].height;
          next.push_back(open[o++]);
        } else {
          // done.size() is read before the push below, so it is the index of the box about to be
          // added. Indices stay valid because `done` only grows.
          next.push_back({run.col0, run.len, run.cell, done.size()});
          done.push_back({r, run.col0, run.len, 1, run.cell});
        }
      }
      // Rectangles not carried into `next` end here, and their height is final.
      open.swap(next);
    }

    map.boxes.reserve(done.size());
    // A single wall column on rows 0 to 2 has height 3, so h is 1.5 and its centre y is -4 + 0.75
    // = -3.25.
    for (const GridBox& b : done) {
      const float w = kLevelCellSize * static_cast<float>(b.len);
      const float h = kLevelCellSize * static_cast<float>(b.height);
      map.boxes.push_back(
          {kind_of(b.cell), column_left(b.col0) + w / 2, row_bottom(b.row0) + h / 2, w, h});
    }
    return map;
  }

  std::string_view m_text;
  std::string_view m_file;
  int m_row_count = 0;
  int m_width = 0;
  int m_first_row_line = 1;
  std::vector<Run> m_runs;                    // every row's runs, top text line first
  std::vector<std::size_t> m_row_runs_begin;  // where each row's runs start in m_runs
  std::vector<FoundMarker> m_markers;
  std::optional<Position> m_start;
  int m_start_row_index = 0;
  int m_start_col = 0;
  std::array<Position, 6> m_letters{};
  bool m_has_finish = false;
};

std::string format_what(const std::string& file, int line, int column, const std::string& message) {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

}  // namespace

// The base class is built first, so format_what reads file_name before it is moved into the
// member.
LevelMapError::LevelMapError(std::string file_name, int line_no, int column_no,
                             const std::string& text)
    : std::runtime_error(format_what(file_name, line_no, column_no, text)),
      file(std::move(file_name)),
      line(line_no),
      column(column_no),
      message(text) {}

LevelMap parse_level_map(std::string_view text, std::string_view file_name) {
  return Parser(text, file_name).run();
}

LevelMap load_level_map(const std::filesystem::path& path) {
  const std::string file = path.string();
  // With an error code, a missing file is reported as a LevelMapError like other failures, not as
  // a filesystem exception.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw LevelMapError(file, 0, 0, "cannot read the level: " + ec.message());
  if (size > kMaxFileBytes) throw LevelMapError(file, 0, 0, "level file is larger than 16 MiB");
  // Binary mode keeps the bytes read equal to the file size; newline translation could make the
  // count below fall short.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw LevelMapError(file, 0, 0, std::string("cannot open the level: ") + std::strerror(errno));
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() != static_cast<std::streamsize>(text.size())) {
    throw LevelMapError(file, 0, 0, "cannot read the level: short read");
  }
  return parse_level_map(text, file);
}

// The gate is checked level by level, the letters over the whole set, so one level may hold
// several of them. `files` needs at least as many entries as `levels`.
void check_level_set(const std::vector<LevelMap>& levels,
                     const std::vector<std::filesystem::path>& files) {
  std::string letters_found;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    bool gate = false;
    for (const LevelMarker& m : levels[i].markers) {
      gate = gate || m.symbol == '?';
      if (kLetters.find(m.symbol) != std::string_view::npos) letters_found += m.symbol;
    }
    if (!gate) {
      throw LevelMapError(files[i].string(), 0, 0,
                          "no tutorial gate '?' in the map; every level needs one");
    }
  }
  // Stops at the first missing letter in the order of kLetters; an empty set of levels therefore
  // fails on 'Z'.
  for (const char letter : kLetters) {
    if (letters_found.find(letter) != std::string::npos) continue;
    std::string looked;
    for (const auto& f : files) looked += (looked.empty() ? "" : ", ") + f.filename().string();
    const std::string folder = files.empty() ? std::string() : files.front().parent_path().string();
    throw LevelMapError(folder, 0, 0,
                        std::string("no level holds the letter '") + letter +
                            "', so the zombie bird could never be won (looked in " + looked + ")");
  }
}

const char* tag_of(TileKind kind) {
  switch (kind) {
    case TileKind::Floor:
    case TileKind::BlockTop:
      return "Ground";
    case TileKind::Wall:
      return "Ground1";
    case TileKind::Spikes:
      return "Finish_2";
    case TileKind::Finish:
      return "Finish";
  }
  // Reached only by a value outside the enumerators, since the switch returns for each of them.
  return "Ground";
}

}  // namespace nestward

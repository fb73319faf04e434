/*
 * Feeds small text maps to parse_level_map and compares the resulting LevelMap (bounds, start,
 * markers, merged boxes) with hand-computed world coordinates. Cells are 0.5 units wide and high,
 * the bottom edge of the map lies at y = -4, and x is counted from the column of S, whose centre
 * is x = -2. Most tests parse a map and filter its boxes by kind through boxes_of. The
 * parameterised suite runs a table of malformed maps through one body that checks where the error
 * is reported. The last tests read from disk through load_level_map.
 */
#include "game/levels/level_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>

namespace nestward {
namespace {

// Bottom line is row 0; S sits in column 0, so column c has its left edge at c * 0.5 - 2.25.
constexpr const char* kSmallLevel =
    "; a small level\n"
    "..Z.......\n"
    "S...WW..F.\n"
    "##########\n";

// The boxes keep the order they have in the map, so callers can index the result and expect the
// lower rows first.
std::vector<LevelBox> boxes_of(const LevelMap& map, TileKind kind) {
  std::vector<LevelBox> out;
  std::copy_if(map.boxes.begin(), map.boxes.end(), std::back_inserter(out),
               [kind](const LevelBox& b) { return b.kind == kind; });
  return out;
}

TEST(LevelMap, PlacesCellsInTheWorld) {
  const LevelMap map = parse_level_map(kSmallLevel, "assets/levels/level3.txt");
  // The name is the file name without its folder and extension.
  EXPECT_EQ(map.name, "level3");
  EXPECT_FLOAT_EQ(map.start_x, -2.0f);
  // S is in row 1, so its centre is -4 + 1 * 0.5 + 0.25 = -3.25.
  EXPECT_FLOAT_EQ(map.start_y, -3.25f);
  EXPECT_FLOAT_EQ(map.min_x, -2.25f);
  // Ten columns of 0.5 span 5 units from the left edge: -2.25 + 5 = 2.75. Comment lines add no
  // height, so three rows end at -4 + 1.5 = -2.5.
  EXPECT_FLOAT_EQ(map.max_x, 2.75f);
  EXPECT_FLOAT_EQ(map.min_y, -4.0f);
  EXPECT_FLOAT_EQ(map.max_y, -2.5f);

  ASSERT_EQ(map.markers.size(), 2u);  // text order: the letter's line comes first
  EXPECT_EQ(map.markers[0], (LevelMarker{'Z', -1.0f, -2.75f}));
  EXPECT_EQ(map.markers[1], (LevelMarker{'S', -2.0f, -3.25f}));

  // Boxes start from the bottom row, while markers follow the text from the top. A box holds its
  // centre and then its full size: the two W cells in columns 4 and 5 span x from -0.25 to 0.75,
  // giving centre 0.25 and width 1.
  ASSERT_EQ(map.boxes.size(), 3u);
  EXPECT_EQ(map.boxes[0], (LevelBox{TileKind::Floor, 0.25f, -3.75f, 5.0f, 0.5f}));
  EXPECT_EQ(map.boxes[1], (LevelBox{TileKind::Wall, 0.25f, -3.25f, 1.0f, 0.5f}));
  EXPECT_EQ(map.boxes[2], (LevelBox{TileKind::Finish, 2.0f, -3.25f, 0.5f, 0.5f}));
}

TEST(LevelMap, XIsMeasuredFromTheStartColumn) {
  // S in column 4: x = 0 is the centre of column 8, four cells to its right.
  const LevelMap map = parse_level_map("....S...#F\n##########\n", "m.txt");
  EXPECT_FLOAT_EQ(map.start_x, -2.0f);
  // Four columns lie left of S, so the edge moves from -2.25 to -2.25 - 4 * 0.5 = -4.25.
  EXPECT_FLOAT_EQ(map.min_x, -4.25f);
  const auto floors = boxes_of(map, TileKind::Floor);
  ASSERT_EQ(floors.size(), 2u);
  EXPECT_FLOAT_EQ(floors[1].x, 0.0f);
}

TEST(LevelMap, MergesRunsIntoRectangles) {
  // A wall column is one box; an L of floor is two; stacked runs of different kinds stay apart.
  const LevelMap map = parse_level_map(
      "#..W...^\n"
      "#..W...=\n"
      "#S.W..F#\n"
      "########\n",
      "m.txt");
  const auto walls = boxes_of(map, TileKind::Wall);
  ASSERT_EQ(walls.size(), 1u);
  // S is in column 1 here, so column 3 has its centre at -2 + 2 * 0.5 = -1. The wall fills rows 1
  // to 3, from y = -3.5 to -2, which gives centre -2.75 and height 1.5.
  EXPECT_EQ(walls[0], (LevelBox{TileKind::Wall, -1.0f, -2.75f, 0.5f, 1.5f}));

  const auto floors = boxes_of(map, TileKind::Floor);
  // The bottom row takes the corner cell of the L, so the left column begins at row 1. The third
  // box is the single cell under the block top.
  ASSERT_EQ(floors.size(), 3u);
  EXPECT_EQ(floors[0], (LevelBox{TileKind::Floor, -0.75f, -3.75f, 4.0f, 0.5f}));  // bottom row
  EXPECT_EQ(floors[1], (LevelBox{TileKind::Floor, -2.5f, -2.75f, 0.5f, 1.5f}));   // left column
  EXPECT_EQ(floors[2], (LevelBox{TileKind::Floor, 1.0f, -3.25f, 0.5f, 0.5f}));

  EXPECT_EQ(boxes_of(map, TileKind::BlockTop).size(), 1u);
  EXPECT_EQ(boxes_of(map, TileKind::Spikes).size(), 1u);
  // One wall, three floors, one block top, one spikes box and one finish.
  EXPECT_EQ(map.boxes.size(), 7u);
}

// The two lower runs cover columns 1 to 4 and merge into one box of height 1. The top run starts
// at column 2, so it stays a box of its own although it rests on the others and is of the same
// kind.
TEST(LevelMap, RunsOfDifferentLengthDoNotStack) {
  const LevelMap map = parse_level_map("S.###F\n.####.\n.####.\n", "m.txt");
  const auto floors = boxes_of(map, TileKind::Floor);
  ASSERT_EQ(floors.size(), 2u);
  EXPECT_EQ(floors[0], (LevelBox{TileKind::Floor, -0.75f, -3.5f, 2.0f, 1.0f}));
  EXPECT_EQ(floors[1], (LevelBox{TileKind::Floor, -0.5f, -2.75f, 1.5f, 0.5f}));
}

TEST(LevelMap, AcceptsCrlfCommentsAndSurroundingBlankLines) {
  const LevelMap map =
      parse_level_map("; legend\r\n\r\nS..F\r\n; between rows\r\n####\r\n\r\n", "m.txt");
  EXPECT_EQ(map.boxes.size(), 2u);
  // Only the two map rows count towards the height: -4 + 2 * 0.5 = -3. The comment between them
  // leaves no gap.
  EXPECT_FLOAT_EQ(map.max_y, -3.0f);
}

// The start S is kept as a marker too, besides setting start_x and start_y, and the order is that
// of the text.
TEST(LevelMap, EveryMarkerKindIsKept) {
  const LevelMap map = parse_level_map("ZOMBIE?S!.F\n###########\n", "m.txt");
  std::string symbols;
  for (const LevelMarker& m : map.markers) symbols += m.symbol;
  EXPECT_EQ(symbols, "ZOMBIE?S!");
}

TEST(LevelMap, TagsMatchTheGameRules) {
  EXPECT_STREQ(tag_of(TileKind::Floor), "Ground");
  EXPECT_STREQ(tag_of(TileKind::BlockTop), "Ground");
  EXPECT_STREQ(tag_of(TileKind::Wall), "Ground1");
  EXPECT_STREQ(tag_of(TileKind::Spikes), "Finish_2");
  EXPECT_STREQ(tag_of(TileKind::Finish), "Finish");
}

// One malformed map and the place where its error must be reported. Lines and columns count from
// 1, and lines include comments and blank ones.
struct BadMap {
  // Used in failure messages and, with other characters replaced, as the test's name, so it must
  // stay unique in the table after that replacement.
  const char* what;
  std::string text;
  int line;
  int column;
  // A fragment that must occur in the message, so the rest of the wording can change freely.
  const char* message_part;
};

class LevelMapErrors : public ::testing::TestWithParam<BadMap> {};

TEST_P(LevelMapErrors, ReportsLineAndColumn) {
  const BadMap& bad = GetParam();
  // An exception of another type is not caught here and fails the test through the framework.
  try {
    parse_level_map(bad.text, "levels/bad.txt");
    FAIL() << "no error for " << bad.what;
  } catch (const LevelMapError& e) {
    EXPECT_EQ(e.file, "levels/bad.txt");
    EXPECT_EQ(e.line, bad.line) << e.what();
    EXPECT_EQ(e.column, bad.column) << e.what();
    EXPECT_NE(e.message.find(bad.message_part), std::string::npos) << e.what();
    // The message field holds the bare text; what() puts file, line and column in front of it.
    EXPECT_EQ(std::string(e.what()), "levels/bad.txt:" + std::to_string(bad.line) + ":" +
                                         std::to_string(bad.column) + ": " + e.message);
  }
}

std::string rows(int count, const std::string& row) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelMapErrors,
    ::testing::Values(
        BadMap{"unknown", "S.x.F\n", 1, 3, "unknown map character 'x'"},
        BadMap{"unknown after comments", "; c\nS..F\n..x.\n", 3, 3, "'x'"},
        BadMap{"space", "S. .F\n", 1, 3, "space"}, BadMap{"high byte", "S\xff.F\n", 1, 2, "0xff"},
        BadMap{"tab", "S.\t.F\n", 1, 3, "tab"},
        BadMap{"short row", "S..F\n...\n", 2, 4, "ends after 3 columns"},
        BadMap{"long row", "S..F\n.....\n", 2, 5, "longer"},
        BadMap{"long row with a bad cell past the end", "S..F\n....x\n", 2, 5, "longer"},
        BadMap{"no start", "...F\n####\n", 1, 1, "no start"},
        BadMap{"no start, rows after comments", "; c\n...F\n", 2, 1, "no start"},
        BadMap{"two starts", "S.S.F\n", 1, 3, "first is at line 1, column 1"},
        BadMap{"letter twice", "SZ..F\n..Z..\n", 2, 3, "letter 'Z' appears twice"},
        BadMap{"empty", "", 1, 1, "empty map"},
        BadMap{"only comments", "; legend\n\n", 1, 1, "empty map"},
        BadMap{"no finish", "S...\n####\n", 1, 1, "no finish"},
        BadMap{"blank line inside", "S..F\n\n####\n", 2, 1, "blank line"},
        BadMap{"line too long", "S" + std::string(4096, '.') + "\n", 1, 4097, "4096"},
        BadMap{"comment too long", ";" + std::string(4096, '.') + "\n", 1, 4097, "4096"},
        BadMap{"too many rows", "S.F\n" + rows(256, "..."), 257, 1, "256 rows"}),
    [](const ::testing::TestParamInfo<BadMap>& info) {
      // Test names may hold only letters, digits and underscores, so "short row" becomes
      // "short_row". The cast matters because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

TEST(LevelMap, LargestMapIsAccepted) {
  // Exactly 4096 columns (1 + 4094 + 1) and 256 rows (1 + 255). The 255 equal floor rows must
  // merge into one box.
  std::string text = "S" + std::string(4094, '.') + "F\n" + rows(255, std::string(4096, '#'));
  const LevelMap map = parse_level_map(text, "big.txt");
  EXPECT_EQ(map.boxes.size(), 2u);  // the floor block and the gate
}

TEST(LevelMap, MissingFileIsReportedWithItsName) {
  try {
    load_level_map("/nonexistent/level9.txt");
    FAIL();
  } catch (const LevelMapError& e) {
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/level9.txt: ", 0), 0u) << e.what();
  }
}

// The shipped levels must load, each with one start and at least one finish gate.
TEST(LevelMap, ShippedLevelsLoad) {
  const std::filesystem::path dir = std::filesystem::path(NESTWARD_SOURCE_DIR) / "assets/levels";
  // The skip also leaves the test body, so the iterator below is not built on a missing folder,
  // which would throw.
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no levels yet";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    // A level that fails to load is reported and the loop goes on, so one run lists each broken
    // file.
    EXPECT_NO_THROW({
      const LevelMap map = load_level_map(entry.path());
      EXPECT_FALSE(boxes_of(map, TileKind::Finish).empty());
    });
  }
}

}  // namespace
}  // namespace nestward

// A signpost says what the first obstacle to its right asks of the bird.
#include "game/scenes/signposts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using nestward::art::Sign;

TEST(Signposts, EachNamesTheObstacleAheadOfIt) {
  // A capped wall, a ceiling, a block, spikes, a gap in the floor and the gate, a sign before
  // each; nothing lies ahead of the map's end.
  const auto map = nestward::parse_level_map(
      "................WWWW..............................\n"
      "..........==......................................\n"
      "..........WW................====..................\n"
      "..S...!...WW..!.........!...====.!..^^.!......!FF.\n"
      "##########################################...#####\n",
      "signs.txt");
  std::vector<std::optional<Sign>> signs;
  for (const auto& m : map.markers)
    if (m.symbol == '!') signs.push_back(nestward::sign_ahead(map, m.x));
  EXPECT_EQ(signs, (std::vector<std::optional<Sign>>{Sign::Stack, Sign::Low, Sign::Block,
                                                     Sign::Spikes, Sign::Gap, Sign::Land}));
  EXPECT_EQ(nestward::sign_ahead(map, map.max_x), std::nullopt);
}

}  // namespace

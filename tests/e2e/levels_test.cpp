// Every level played through the real binary: its solution wins with three paid landings and the
// win panel's next-level control moves the save on; its three losing scripts lose the way they
// say. The scripts live in assets/levels and are made by nestward_level_solver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "file_bytes.hpp"
#include "game/levels/level_map.hpp"

namespace {

namespace fs = std::filesystem;
using nestward::LevelBox;
using nestward::LevelMap;
using nestward::TileKind;
using nlohmann::json;
using test_support::read_text;
using test_support::TempDir;
using ::testing::Contains;
using ::testing::Not;

constexpr int kLevels = 8;

// The control the win panel of each level offers; the names lag the level numbers.
constexpr std::array<const char*, kLevels> kNextLevelControl = {
    "nextLevel",    "nextLevel2",   "nextLevel3",   "nextLevel4",
    "nextLevel5_6", "nextLevel6_7", "nextLevel7_8", "restartLevels"};

fs::path level_file(int level, const std::string& suffix) {
  return test_support::source_path("assets/levels/level" + std::to_string(level) + suffix);
}

// The frame count the solver wrote in the script's "# frames: N" comment.
int64_t script_frames(const fs::path& script) {
  std::istringstream lines(read_text(script));
  const std::string marker = "# frames:";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(marker)) return std::stoll(line.substr(marker.size()));
  }
  ADD_FAILURE() << script << " has no '# frames:' comment";
  return 0;
}

// The save every level script is made for: in play at once, tutorial done, gift taken.
void seed_level(const fs::path& dir, int level) {
  test_support::seed_save(dir, {{"level", level}, {"isRestart", 1}, {"isTeacheing", 1}},
                          {{"gift", "GOT THE GIFT"}});
}

json play_level(const fs::path& dir, int level, const fs::path& script, int64_t frames) {
  seed_level(dir, level);
  const auto report = dir / "report.json";
  const auto run = test_support::run_nestward(
      {"--headless", "--scene", "GamePlay", "--frames", std::to_string(frames), "--save-dir",
       dir.string(), "--script", script.string(), "--report", report.string()});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  if (run.exit_code != 0 || !fs::exists(report)) return json::object();
  return test_support::read_json(report);
}

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsWithThreeStarsAndTheNextLevelControlAdvancesTheSave) {
  const int level = GetParam();
  const auto solution = level_file(level, ".solution");
  const int64_t frames = script_frames(solution);
  const std::string next_control = kNextLevelControl[level];

  TempDir won;
  const json report = play_level(won.path, level, solution, frames);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report["flags"]["s_birdMovement.isFinish_Started"], true);
  EXPECT_EQ(report["flags"]["s_birdMovement.isDead"], true);
  EXPECT_GE(report["prefs"]["coins"], 90) << "fewer than three paid landings";
  EXPECT_THAT(report["controls"], Contains(next_control));
  // Every touch of the finish is a win; the feet touch it once.
  EXPECT_EQ(report["counts"]["vibrations"], 1);

  // The same win, then the panel's control: the save moves to the next level and the fresh
  // scene opens straight in play on it, which is what "isRestart" = 1 asks of it. The quit
  // that ends the run writes "isRestart" back to 0, so its effect is what can be seen here.
  TempDir advanced;
  const auto script = advanced.path / "win-then-next.script";
  std::ofstream(script) << read_text(solution) << "\n"
                        << frames << " press " << next_control << "\n";
  const json after = play_level(advanced.path, level, script, frames + 30);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after["prefs"]["level"], (level + 1) % kLevels);
  EXPECT_EQ(after["flags"]["s_birdMovement.isFinish_Started"], false);
  EXPECT_EQ(after["player"]["shown"], true);
  // Leaving level 0 announces the gift and leaving levels 2 and 5 asks for a rating: that
  // dialog is up over the play panel, and the HUD waits under it.
  const char* dialog = level == 0 ? "exit_giftpage#3" : level == 2 || level == 5 ? "later" : "";
  if (*dialog) {
    EXPECT_THAT(after["controls"], Contains(dialog));
    EXPECT_THAT(after["covered_controls"], Contains("Restart_level"));
  } else {
    EXPECT_THAT(after["controls"], Contains("Restart_level"));
  }
  EXPECT_THAT(after["controls"], Not(Contains("clickedTostart"))) << "opened on the menu";
  EXPECT_THAT(after["controls"], Not(Contains(next_control)));

  std::ostringstream warnings;
  const auto saved = eng::SaveStore::open(advanced.path, warnings);
  const auto saved_level = saved->find("level");
  ASSERT_TRUE(saved_level.has_value());
  EXPECT_EQ(*saved_level, (eng::PrefValue{eng::PrefType::Int, (level + 1) % kLevels}));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// The bird stands on the floor when a run begins, so a restart's first touch of the floor is not a
// landing: restarting over and over after an egg has been laid pays nothing.
TEST(LevelStart, RestartsAfterAnEarlyEggPayNoLanding) {
  TempDir dir;
  const auto script = dir.path / "restarts.script";
  {
    std::ofstream out(script);
    out << "0 tap\n60 tap\n";  // the run starts; the second tap lays an egg
    for (int i = 0; i < 20; ++i) {
      const int frame = 120 + 10 * i;
      out << frame << " press Restart_level\n" << frame + 1 << " tap\n";
    }
  }
  const json report = play_level(dir.path, 0, script, 400);
  ASSERT_FALSE(report.empty());
  EXPECT_GE(report["counts"]["eggs_laid"], 1);
  EXPECT_EQ(report["prefs"].value("coins", 0), 0);
  EXPECT_EQ(report["player"]["shown"], true);
}

// The losing scripts.
enum class Loss { Wall, Spikes, Finish };

struct LossCase {
  int level;
  Loss loss;
};

const char* loss_name(Loss loss) {
  switch (loss) {
    case Loss::Wall:
      return "wall";
    case Loss::Spikes:
      return "spikes";
    case Loss::Finish:
      return "finish";
  }
  return "";
}

float left_edge(const LevelBox& b) {
  return b.x - b.w / 2;
}
float right_edge(const LevelBox& b) {
  return b.x + b.w / 2;
}

const LevelBox* leftmost(const LevelMap& map, bool (*wanted)(const LevelMap&, const LevelBox&)) {
  const LevelBox* first = nullptr;
  for (const auto& b : map.boxes) {
    if (wanted(map, b) && (!first || left_edge(b) < left_edge(*first))) first = &b;
  }
  return first;
}

// The floor the bird starts on: a level may end on raised ground, which is floor too.
float floor_top(const LevelMap& map) {
  return map.start_y - 0.25f;
}

// What a bird walking on the floor runs into: a wall or block reaching down near the floor.
bool blocks_the_floor(const LevelMap& map, const LevelBox& b) {
  const bool solid = b.kind == TileKind::Wall || b.kind == TileKind::BlockTop;
  return solid && b.y - b.h / 2 < floor_top(map) + 0.5f;
}

bool is_spikes(const LevelMap&, const LevelBox& b) {
  return b.kind == TileKind::Spikes;
}
bool is_finish(const LevelMap&, const LevelBox& b) {
  return b.kind == TileKind::Finish;
}

void PrintTo(const LossCase& c, std::ostream* out) {
  *out << "level " << c.level << " lose-" << loss_name(c.loss);
}

class LevelLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(LevelLoss, LosesTheWayItsScriptSays) {
  const auto [level, loss] = GetParam();
  const auto script = level_file(level, std::string(".lose-") + loss_name(loss) + ".script");
  ASSERT_TRUE(fs::exists(script)) << script;
  const LevelMap map = nestward::load_level_map(level_file(level, ".txt"));

  TempDir dir;
  // A halt is watched for ten seconds more: the bird has to stay where it came to rest.
  const int64_t frames = script_frames(script) + (loss == Loss::Finish ? 600 : 0);
  const json report = play_level(dir.path, level, script, frames);
  ASSERT_FALSE(report.empty());
  const json& flags = report["flags"];
  const json& player = report["player"];
  EXPECT_EQ(flags["s_birdMovement.isDead"], true);
  EXPECT_EQ(flags["s_birdMovement.isFinish_Started"], false);
  EXPECT_THAT(report["controls"], Not(Contains(kNextLevelControl[level])));
  ASSERT_TRUE(player["x"].is_number());
  const float x = player["x"];

  switch (loss) {
    case Loss::Wall: {
      EXPECT_EQ(player["shown"], false);
      EXPECT_EQ(report["counts"]["eggs_laid"], 0);
      const LevelBox* wall = leftmost(map, blocks_the_floor);
      ASSERT_NE(wall, nullptr);
      EXPECT_LE(x, left_edge(*wall)) << "the bird should have died at the first wall";
      EXPECT_GE(x, left_edge(*wall) - 1.0f);
      break;
    }
    case Loss::Spikes: {
      EXPECT_EQ(player["shown"], false);
      const LevelBox* strip = leftmost(map, is_spikes);
      ASSERT_NE(strip, nullptr);
      EXPECT_GE(x, left_edge(*strip));
      EXPECT_LE(x, right_edge(*strip));
      break;
    }
    case Loss::Finish: {
      // Halted by an egg at the gate, not killed: the bird is still there, just short of a win.
      EXPECT_EQ(player["shown"], true);
      const LevelBox* gate = leftmost(map, is_finish);
      ASSERT_NE(gate, nullptr);
      EXPECT_GE(x, left_edge(*gate) - 2.0f) << "halted far from the finish gate";
      // At rest before the gate, standing on the floor or on what is left of its eggs: not
      // glided on past the finish, off the end of the map and below the floor.
      EXPECT_LT(x, left_edge(*gate)) << "came to rest past the gate";
      EXPECT_GE(player["y"].get<float>(), floor_top(map));
      EXPECT_GT(report["counts"]["eggs_laid"], 0);
      break;
    }
  }
}

// Every level loses on its first wall and at the gate; a level with spike strips on its first one.
std::vector<LossCase> every_loss() {
  std::vector<LossCase> cases;
  for (int level = 0; level < kLevels; ++level) {
    const LevelMap map = nestward::load_level_map(level_file(level, ".txt"));
    for (Loss loss : {Loss::Wall, Loss::Spikes, Loss::Finish}) {
      if (loss == Loss::Spikes && !leftmost(map, is_spikes)) continue;
      cases.push_back({level, loss});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLoss, ::testing::ValuesIn(every_loss()),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level) + "_" +
                                  loss_name(info.param.loss);
                         });

}  // namespace

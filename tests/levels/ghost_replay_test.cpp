// The ghost's path: a kept win replayed in a world of its own, on a thread of its own or in
// slices between the game's frames, never touching the game's own run flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "cli_runner.hpp"
#include "engine/input/input_script.hpp"
#include "game/replays/ghost_planner.hpp"
#include "game/replays/run_record.hpp"
#include "game/replays/run_recorder.hpp"
#include "game/state/flag_table.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"
#include "tools/level_game.hpp"

namespace {

using namespace nestward;
using replays::GhostEnd;
using replays::GhostPlanner;

std::vector<uint32_t> solution_taps(int level) {
  std::vector<uint32_t> taps;
  const auto script =
      test_support::source_path("assets/levels/level" + std::to_string(level) + ".solution");
  for (const auto& e : eng::load_input_script(script))
    if (e.action == eng::ScriptAction::Tap) taps.push_back(static_cast<uint32_t>(e.frame));
  return taps;
}

// The level's winning script played as a player's run and kept as the game keeps it.
replays::RunRecord solution_run(const level_tools::Resources& resources, int level) {
  level_tools::LevelGame game(resources, level);
  replays::RunRecorder recorder(0);
  // The game is built, but nothing a recorder reads at a load has changed yet.
  recorder.scene_loading(game.store(), names::gameplay_scene);
  const auto taps = solution_taps(level);
  size_t next = 0;
  while (game.frame() < 60 * 120) {
    bool tap = false;
    for (; next < taps.size() && taps[next] <= game.frame(); ++next) tap = true;
    if (tap) game.tap();
    game.step();
    if (auto run = recorder.frame_done(game.engine())) {
      EXPECT_TRUE(run->outcome.won()) << "level " << level << "'s solution";
      return *run;
    }
  }
  ADD_FAILURE() << "level " << level << "'s solution never ended";
  return {};
}

// Every run flag of this thread, as the report names them.
std::vector<std::pair<std::string, std::variant<bool, int32_t>>> flag_values() {
  std::vector<std::pair<std::string, std::variant<bool, int32_t>>> values;
  for (const auto& flag : flags::all_flags()) values.emplace_back(flag.name, flag.value);
  return values;
}

}  // namespace

TEST(GhostReplay, AThreadAndSlicesPlayTheSameWinToTheEndItsRecordSays) {
  const auto resources = level_tools::load_resources(test_support::source_path("assets"));
  const auto run = solution_run(resources, 1);
  flags::reset_to_process_start();

  GhostPlanner threaded(resources, GhostPlanner::Pace::OwnThread, true);
  const auto a = threaded.path_for(run);
  threaded.before_reading();
  ASSERT_EQ(a->end(), GhostEnd::AsRecorded);

  // The game's flags as a run in progress has them; slices must hand them back untouched.
  flags::s_birdMovement_shared::isStarted = true;
  flags::s_buttomBird_shared::coins_Earned = 77;
  const auto game_flags = flag_values();
  GhostPlanner sliced(resources, GhostPlanner::Pace::InSlices, false);
  const auto b = sliced.path_for(run);
  EXPECT_EQ(flag_values(), game_flags);
  int slices = 0;
  while (b->end() == GhostEnd::Running && slices < 10000) {
    std::this_thread::sleep_for(GhostPlanner::kSliceSpacing);  // the next display frame
    sliced.before_reading();
    EXPECT_EQ(flag_values(), game_flags);
    ++slices;
  }
  ASSERT_EQ(b->end(), GhostEnd::AsRecorded);
  EXPECT_GT(slices, 2) << "a whole level is more than a slice or two";

  ASSERT_EQ(a->size(), b->size());
  EXPECT_EQ(a->started_at(), b->started_at());
  ASSERT_TRUE(a->started_at());
  for (int64_t i = 0; i < a->size(); ++i) {
    const auto fa = *a->frame(i), fb = *b->frame(i);
    ASSERT_EQ(fa.bird, fb.bird) << "frame " << i;
    ASSERT_EQ(fa.eggs, fb.eggs) << "frame " << i;
  }
  // It ran, stacked eggs and won where the record says.
  const auto last = *a->frame(a->size() - 1);
  EXPECT_NEAR(last.bird.x, run.outcome.distance, 1.0f);
  EXPECT_TRUE(last.bird_shown);
  int64_t most_eggs = 0;
  for (int64_t i = 0; i < a->size(); ++i)
    most_eggs = std::max<int64_t>(most_eggs, static_cast<int64_t>(a->frame(i)->eggs.size()));
  EXPECT_GE(most_eggs, 2);
  flags::reset_to_process_start();
}

// A kept run whose replay ends otherwise than its record says is not that run: it is never shown.
TEST(GhostReplay, ARunThatDoesNotReplayToItsRecordedEndIsNoGhost) {
  const auto resources = level_tools::load_resources(test_support::source_path("assets"));
  const auto kept = solution_run(resources, 2);
  struct Case {
    const char* what;
    std::function<void(replays::RunRecord&)> change;
  };
  const Case cases[] = {
      {"a coin more than it earned", [](replays::RunRecord& r) { r.outcome.coins += 1; }},
      {"its last taps lost", [](replays::RunRecord& r) { r.taps.resize(r.taps.size() / 2); }},
      {"a later end", [](replays::RunRecord& r) { r.outcome.end_frame += 30; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = kept;
    c.change(run);
    GhostPlanner planner(resources, GhostPlanner::Pace::OwnThread, true);
    const auto path = planner.path_for(run);
    planner.before_reading();
    EXPECT_EQ(path->end(), GhostEnd::Differed);
  }
}

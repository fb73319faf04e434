#pragma once

// A level's kept win racing beside the benchmarks' bird, with the services the game offers its
// scenes: kept runs in memory and a planner that replays the win into the ghost's path.
#include <memory>
#include <sstream>
#include <stdexcept>

#include "bench/headless_game.hpp"
#include "game/replays/ghost_planner.hpp"
#include "game/replays/run_record.hpp"
#include "game/replays/run_recorder.hpp"
#include "game/scenes/scene_resources.hpp"

namespace bench {

// The level's winning script, played and kept as the game keeps a player's run.
inline nestward::replays::RunRecord kept_win(HeadlessGame& game, int level) {
  nestward::replays::RunRecorder recorder(0);
  game.engine().set_scene_loading_hook(
      [&](std::string_view name) { recorder.scene_loading(game.store(), name); });
  LevelRun run(game, level);
  run.restart();
  std::optional<nestward::replays::RunRecord> kept;
  for (int frame = 0; frame < 60 * 120 && !kept; ++frame) {
    run.step();
    kept = recorder.frame_done(game.engine());
  }
  game.engine().set_scene_loading_hook(nullptr);
  if (!kept || !kept->outcome.won()) throw std::runtime_error("the level's script no longer wins");
  return *kept;
}

inline std::shared_ptr<const nestward::SceneResources> scene_resources() {
  return std::make_shared<const nestward::SceneResources>(
      nestward::load_scene_resources(build_assets()));
}

struct GhostRace {
  using Pace = nestward::replays::GhostPlanner::Pace;
  std::unique_ptr<nestward::replays::RunsDb> runs;
  std::unique_ptr<nestward::replays::GhostPlanner> planner;

  // The ghost's path is complete before the first frame that shows it, as in a headless run.
  GhostRace(HeadlessGame& game, int level)
      : runs(nestward::replays::RunsDb::open_in_memory(0)),
        planner(std::make_unique<nestward::replays::GhostPlanner>(scene_resources(),
                                                                  Pace::OwnThread, true)) {
    runs->offer(kept_win(game, level));
    game.engine().services().provide(*runs);
    game.engine().services().provide(*planner);
  }
};

}  // namespace bench

#pragma once

// One headless game of "GamePlay" on one level, for the level tools and the level tests: no
// window, no audio, no file. Each thread may run its own games at once (the run flags are per
// thread); a thread keeps one SceneResources for all its games, since its art cache is not shared.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/scenes/offscreen_gameplay.hpp"
#include "game/scenes/scene_resources.hpp"

namespace nestward::level_tools {

using Resources = std::shared_ptr<const SceneResources>;

Resources load_resources(const std::filesystem::path& asset_dir);
// The same resources with one layout replaced, for a trial on a map made on the spot.
Resources with_level(const SceneResources& base, int level, LevelMap map);

// The save every level script is made for: in play at once, tutorial done, gift taken.
class LevelGame {
 public:
  LevelGame(Resources resources, int level);

  void tap();  // a release away from any control, seen by the next frame
  void step();
  int64_t frame() const { return m_game.engine().frame(); }
  eng::Engine& engine() { return m_game.engine(); }
  eng::SaveStore& store() { return m_game.store(); }

  eng::GameObject* bird() const;  // the player bird while it is shown, else null
  eng::GameObject* player() const { return m_game.player(); }  // shown or not
  bool dead() const;                                           // the bird was killed
  bool halted() const;  // out of play: dead, won or stopped at the gate
  bool won() const;     // the feet reached the finish
  int32_t coins() const;
  int64_t eggs() const;

 private:
  OffscreenGameplay m_game;
};

enum class RunEnd { Won, Died, Halted, Unfinished };

struct RunResult {
  RunEnd end = RunEnd::Unfinished;
  int64_t frames = 0;
  int32_t coins = 0;
  int64_t eggs = 0;
  float x = 0.0f;  // where the bird was at the end
  float y = 0.0f;
  float furthest_x = 0.0f;  // the furthest the bird got while it was shown
};

// Plays taps at the given frames (ascending) until the run ends. A bird halted by an egg at the
// gate can still drop onto it, so a halt waits `settle_frames` for a late win before it counts.
// With `stuck_frames`, a bird held that long in one place ends the run (see play_chosen).
RunResult play_taps(Resources resources, int level, const std::vector<int64_t>& taps,
                    int64_t frame_limit = 60 * 120, int settle_frames = 120,
                    std::optional<int> stuck_frames = std::nullopt);

// The same with taps chosen as the run goes: asked before each frame, with the frame about to be
// played and the bird's x, whether a release falls in it. A bird that is shown and running but
// gets no further for `stuck_frames` ends the run as unfinished (a bird held in a gap).
using TapChooser = std::function<bool(int64_t frame, float x)>;
RunResult play_chosen(Resources resources, int level, const TapChooser& tap_now,
                      int64_t frame_limit = 60 * 120, int settle_frames = 120,
                      int stuck_frames = 60 * 4);

}  // namespace nestward::level_tools

namespace nestward::level_tools {

// Where the level's pieces lie, read back from the merged boxes.
float floor_top(const LevelMap& map);
// Walls and blocks standing on the floor: what a bird running on the floor runs into.
std::vector<LevelBox> floor_walls(const LevelMap& map);

// A bird meeting one wall of a level on a column of `eggs` eggs, alone on a flat floor at the
// level's speed: the wall's columns as the level has them (with anything above them), nothing
// else. Over `Stalled` the bird neither died nor got past the face within 2 s of reaching it.
enum class WallOutcome { Passed, Died, Stalled, NeverReached };
struct WallTrial {
  LevelBox wall;
  int64_t eggs = 0;  // laid, which the height limit can cut short of the taps
  WallOutcome outcome = WallOutcome::NeverReached;
  float x = 0.0f, y = 0.0f;  // the bird at the end of the trial
};
// A trial map from its rows (top line first, each as wide): the level's letters out of reach on
// the top line, and the start, a tutorial gate and the finish on the ground `floor_rows` up.
LevelMap flat_trial_map(const LevelMap& level, std::vector<std::string> lines, int floor_rows,
                        const std::string& name);
// Every wall of the level, on every column from no egg to as many as the height limit allows.
std::vector<WallTrial> wall_trials(const SceneResources& resources, int level);
const char* outcome_name(WallOutcome outcome);

}  // namespace nestward::level_tools

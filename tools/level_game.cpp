/*
 * Plays headless games on one level and reports how they end. A LevelGame prepares the thread's
 * run flags and the save, loads the scene, then moves on one frame per step(); play_taps and
 * play_chosen drive it with scripted or chosen releases. The second half cuts a single wall out of
 * a level, rebuilds it as text on a flat floor, parses that into a new map and plays it with one
 * more egg each time. Resources are shared read-only between games, while the run flags belong to
 * the thread, so games on one thread should run one after another.
 */
#include "tools/level_game.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::level_tools {

namespace {
using Flags = flags::s_birdMovement_shared;
}

Resources load_resources(const std::filesystem::path& asset_dir) {
  return std::make_shared<const SceneResources>(load_scene_resources(asset_dir));
}

// The base stays untouched, so games already holding it are not affected. A level outside the
// loaded range throws from at().
Resources with_level(const SceneResources& base, int level, LevelMap map) {
  auto copy = std::make_shared<SceneResources>(base);
  copy->levels.at(static_cast<size_t>(level)) = std::move(map);
  copy->art = std::make_shared<ArtCache>();  // its own: the copy may go to another thread
  return copy;
}

// The flags outlive a game, so they are reset first or the last run's death or win would show up
// here. The save values go in before load(), so that the scene starts from them.
LevelGame::LevelGame(Resources resources, int level) : m_game(std::move(resources)) {
  flags::reset_to_process_start();
  auto& store = m_game.store();
  store.set_int(keys::level, level);
  store.set_int(keys::isRestart, 1);
  store.set_int(keys::isTeacheing, 1);
  store.set_string(keys::gift, keys::gift_got);
  m_game.load();
}

void LevelGame::tap() {
  m_game.engine().pointer().tap_away();
}

void LevelGame::step() {
  m_game.engine().step_frame();
}

eng::GameObject* LevelGame::bird() const {
  eng::GameObject* bird = m_game.player();
  return bird && bird->shown_in_hierarchy() ? bird : nullptr;
}

// A missing player is not a death: then bird() is null and dead() is false as well.
bool LevelGame::dead() const {
  const eng::GameObject* bird = m_game.player();
  return bird && !bird->shown_in_hierarchy();
}

// Read from the thread's flags, not from this object: building another LevelGame on the same
// thread resets the answer.
bool LevelGame::halted() const {
  return Flags::isDead;
}

bool LevelGame::won() const {
  return Flags::isFinish_Started;
}

int32_t LevelGame::coins() const {
  return m_game.store().get_int(keys::coins);
}

int64_t LevelGame::eggs() const {
  return m_game.engine().spawn_total("egg");
}

// Without `stuck_frames` the frame limit stands in for it, so the stuck check cannot end a run
// before the limit does.
RunResult play_taps(Resources resources, int level, const std::vector<int64_t>& taps,
                    int64_t frame_limit, int settle_frames, std::optional<int> stuck_frames) {
  size_t next = 0;
  // Taps on one frame are one release: the pointer is released once a frame at most.
  return play_chosen(
      std::move(resources), level,
      [&](int64_t frame, float) {
        bool any = false;
        // Takes each tap that is due, including overdue ones. With taps 10, 10, 12, frame 10 moves
        // `next` from 0 to 2 and gives one release; frame 12 gives the other.
        while (next < taps.size() && taps[next] <= frame) {
          any = true;
          ++next;
        }
        return any;
      },
      frame_limit, settle_frames, stuck_frames.value_or(static_cast<int>(frame_limit)));
}

RunResult play_chosen(Resources resources, int level, const TapChooser& tap_now,
                      int64_t frame_limit, int settle_frames, int stuck_frames) {
  LevelGame game(std::move(resources), level);
  int64_t halted_at = -1;
  RunResult result;
  float furthest = game.player() ? game.player()->position().x : 0.0f;
  int64_t furthest_at = 0;
  while (game.frame() < frame_limit) {
    const float x = game.player() ? game.player()->position().x : 0.0f;
    if (tap_now(game.frame(), x)) game.tap();
    game.step();
    // Tested before death, so a frame on which both hold counts as a win.
    if (game.won()) {
      result.end = RunEnd::Won;
      break;
    }
    if (game.dead()) {
      result.end = RunEnd::Died;
      break;
    }
    // Progress is measured from the last recorded furthest point, so jitter does not restart the
    // stuck clock but slow movement adds up: from 10.00, an x of 10.04 changes nothing and 10.06
    // counts.
    if (auto* bird = game.bird(); bird && bird->position().x > furthest + 0.05f) {
      furthest = bird->position().x;
      furthest_at = game.frame();
    }
    // Keeps the first halted frame. Halted at 500 with 120 settle frames, the run ends at 620
    // unless a win or a death comes first.
    if (game.halted() && halted_at < 0) halted_at = game.frame();
    if (halted_at >= 0 && game.frame() - halted_at >= settle_frames) {
      result.end = RunEnd::Halted;
      break;
    }
    // Switched off once halted, so that a bird at rest gets its full settle time. The result stays
    // Unfinished.
    if (halted_at < 0 && game.frame() - furthest_at >= stuck_frames) break;
  }
  result.frames = game.frame();
  result.coins = game.coins();
  result.eggs = game.eggs();
  if (auto* bird = game.player()) {
    result.x = bird->position().x;
    result.y = bird->position().y;
  }
  result.furthest_x = furthest;
  return result;
}

}  // namespace nestward::level_tools

namespace nestward::level_tools {

namespace {

constexpr float kCell = kLevelCellSize;

// Rounds instead of truncating: float noise that makes 6 cells 5.9999 must not lose a cell.
int cells(float metres) {
  return static_cast<int>(std::lround(metres / kCell));
}

char char_of(TileKind kind) {
  switch (kind) {
    case TileKind::Floor:
      return '#';
    case TileKind::BlockTop:
      return '=';
    case TileKind::Wall:
      return 'W';
    case TileKind::Spikes:
      return '^';
    case TileKind::Finish:
      return 'F';
  }
  return '.';
}

// The map's solid cells as text rows, row 0 (the bottom) first.
std::vector<std::string> solid_rows(const LevelMap& map) {
  // Boxes must lie within the map's limits, since the cells are written by unchecked index. Where
  // boxes overlap, the later one wins.
  const int width = cells(map.max_x - map.min_x);
  const int height = cells(map.max_y - map.min_y);
  std::vector<std::string> rows(static_cast<size_t>(height), std::string(width, '.'));
  for (const auto& b : map.boxes) {
    const int c0 = cells(b.x - b.w / 2 - map.min_x);
    const int r0 = cells(b.y - b.h / 2 - map.min_y);
    for (int r = r0; r < r0 + cells(b.h); ++r)
      for (int c = c0; c < c0 + cells(b.w); ++c) rows[r][c] = char_of(b.kind);
  }
  return rows;
}

constexpr int kTrialStartColumn = 2;
constexpr int kTrialWallColumn = 31;  // x 12.25: room to stack the highest column first
constexpr int kTrialTail = 30;

}  // namespace

// `lines` must be non-empty, with more rows than `floor_rows` and enough columns for the fixed
// places below.
LevelMap flat_trial_map(const LevelMap& level, std::vector<std::string> lines, int floor_rows,
                        const std::string& name) {
  const int total = static_cast<int>(lines.front().size());
  // The scene looks for the level's letters; they hang out of reach.
  int column = total - 4;
  for (const auto& m : level.markers)
    if (std::string_view("ZOMBIE").find(m.symbol) != std::string_view::npos)
      lines.front()[column--] = m.symbol;
  std::string& ground = lines[lines.size() - 1 - static_cast<size_t>(floor_rows)];
  ground[kTrialStartColumn] = 'S';
  ground[kTrialStartColumn + 12] = '?';
  ground[total - 8] = 'F';
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return parse_level_map(text, name);
}

namespace {

// The trial map: flat floor, the start, a tutorial gate, the wall's columns, the finish.
LevelMap trial_map(const LevelMap& map, const LevelBox& wall) {
  const auto rows = solid_rows(map);
  const int c0 = cells(wall.x - wall.w / 2 - map.min_x);
  const int width = cells(wall.w);
  const int total = kTrialWallColumn + width + kTrialTail;
  const int floor_rows = cells(floor_top(map) - map.min_y);
  std::vector<std::string> lines;
  // `rows` is bottom first and the parser's text top first, hence the downward count. Floor rows
  // are filled solid across the whole width, so no hole of the level is carried over.
  for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r) {
    std::string line(total, r < floor_rows ? '#' : '.');
    if (r >= floor_rows) {
      for (int c = 0; c < width; ++c) line[kTrialWallColumn + c] = rows[r][c0 + c];
    }
    lines.push_back(std::move(line));
  }
  return flat_trial_map(map, std::move(lines), floor_rows, map.name + "-wall-trial");
}

}  // namespace

float floor_top(const LevelMap& map) {
  return map.start_y - kCell / 2;
}

std::vector<LevelBox> floor_walls(const LevelMap& map) {
  std::vector<LevelBox> walls;
  const float floor = floor_top(map);
  for (const auto& b : map.boxes) {
    const bool solid = b.kind == TileKind::Wall || b.kind == TileKind::BlockTop;
    // Comparing the bottom edge with the floor leaves out ceilings and raised blocks; the
    // tolerance absorbs float error.
    if (solid && std::abs(b.y - b.h / 2 - floor) < 0.01f) walls.push_back(b);
  }
  return walls;
}

const char* outcome_name(WallOutcome outcome) {
  switch (outcome) {
    case WallOutcome::Passed:
      return "passed";
    case WallOutcome::Died:
      return "died";
    case WallOutcome::Stalled:
      return "stalled";
    case WallOutcome::NeverReached:
      return "never reached";
  }
  return "";
}

std::vector<WallTrial> wall_trials(const SceneResources& resources, int level) {
  constexpr float kHalfBird = 0.4f;
  constexpr int64_t kCadence = 12;
  constexpr int64_t kVerdictFrames = 120;  // 2 s
  std::vector<WallTrial> trials;
  const LevelMap& map = resources.levels.at(static_cast<size_t>(level));
  for (const LevelBox& wall : floor_walls(map)) {
    const LevelMap trial = trial_map(map, wall);
    // The wall has a new x in the trial map, so its face is taken from there and not from `wall`.
    const LevelBox placed = floor_walls(trial).front();
    const float face = placed.x - placed.w / 2;
    const Resources trial_resources = with_level(resources, level, trial);
    // No real count equals -1, so the trial without eggs is kept.
    int64_t last_eggs = -1;
    for (int taps = 0;; ++taps) {
      LevelGame game(trial_resources, level);
      WallTrial result{wall};
      int done = 0;
      // Lets the first egg be laid without waiting out the cadence.
      int64_t last_tap = -kCadence;
      int64_t reached = -1;
      game.tap();  // the first release starts the run
      while (game.frame() < 60 * 30) {
        game.step();
        if (game.dead()) {
          result.outcome = WallOutcome::Died;
          break;
        }
        const auto p = game.player()->position();
        // Reached when the bird's front edge touches the face, passed when its rear edge is beyond
        // it: for a face at 12.0, from x 11.6 and past x 12.4.
        if (reached < 0 && p.x + kHalfBird >= face) reached = game.frame();
        if (reached >= 0 && p.x - kHalfBird > face) {
          result.outcome = WallOutcome::Passed;
          break;
        }
        if (reached >= 0 && game.frame() - reached > kVerdictFrames) {
          result.outcome = WallOutcome::Stalled;
          break;
        }
        // The starting release is not counted in `done`. Laying at frame 40 allows the next at 52,
        // then 64.
        if (done < taps && p.x > 0.05f && game.frame() - last_tap >= kCadence) {
          game.tap();
          last_tap = game.frame();
          ++done;
        }
      }
      const auto p = game.player()->position();
      result.x = p.x;
      result.y = p.y;
      result.eggs = game.eggs();
      if (result.eggs == last_eggs) break;  // the height limit: no taller column to try
      last_eggs = result.eggs;
      trials.push_back(result);
    }
  }
  return trials;
}

}  // namespace nestward::level_tools

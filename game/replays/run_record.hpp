#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A run of one level, kept so it can be watched again, raced as a ghost or shared as a code.
// Play is deterministic (fixed frame time, one physics step a frame), so a run is fully given by
// the state it started from and the frames of its taps.
namespace nestward::replays {

// Raised whenever a change to the game makes an old run play out differently on the same level
// maps (physics, bird or egg rules, the frame order). Kept runs and codes of another version are
// refused, not replayed into a wrong ending.
inline constexpr uint32_t kSimulationVersion = 1;

// What steers a run besides its taps, as it stood when the run's scene was loaded.
struct RunStart {
  int32_t level = 0;        // saved "level", 0..7
  int32_t bird = 0;         // saved "selectBird" code (0, 1, 2, 3, 4, 6, 7, 8)
  int32_t isTeacheing = 1;  // saved "isTeacheing": 0 shows the tutorial gate on the way
  bool needReward = false;  // the latch as the run found it (it is never lowered)
  // One-shot signals still pending at the load: each is consumed in the run's first frames.
  bool isHited = false;
  bool isUnder_delete = false;
  bool isWin = false;
  bool isFinish_Started = false;
  // Scene frame on which play began: 0 when the scene opened straight in play ("isRestart" 1),
  // otherwise the frame of the menu's start press, replayed as that press.
  uint32_t start_frame = 0;

  friend bool operator==(const RunStart&, const RunStart&) = default;
};

// How a run ended.
enum class RunEnd : uint8_t { Died = 0, Halted = 1, Won = 2 };

struct RunOutcome {
  RunEnd end = RunEnd::Died;
  float distance = 0;      // the bird's x when the run ended, metres
  int32_t coins = 0;       // coins the run earned (paid landings and bonus coins)
  uint32_t end_frame = 0;  // scene frame on which the run ended

  bool won() const { return end == RunEnd::Won; }
  friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};

struct RunRecord {
  uint32_t simulation_version = kSimulationVersion;
  uint64_t level_set = 0;  // level_set_digest() of the maps it was played on
  RunStart start;
  std::vector<uint32_t> taps;  // scene frames of the taps (press and release), ascending
  RunOutcome outcome;

  friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// Which of two wins of a level is kept: more coins, then fewer taps, then the earlier one stays.
bool better_win(const RunRecord& candidate, const RunRecord& kept);
// Which of two deaths (or halts) is kept: farther, then the earlier one stays.
bool farther_death(const RunRecord& candidate, const RunRecord& kept);

// A digest of the level maps' bytes (level0.txt .. level7.txt, in order): a run only replays on
// the maps it was played on.
uint64_t level_set_digest(const std::vector<std::string>& level_texts);
// The same, reading assets/levels/level0.txt .. level7.txt under `asset_dir` (throws
// std::runtime_error naming a file that cannot be read).
uint64_t level_set_digest(const std::filesystem::path& asset_dir);

// runs.db beside save.db: per level the best win and the farthest death, and the ghost switch.
// A file of its own with its own schema version, so the save and its fixed schema never change
// for it. Not thread-safe: the game loop owns it.
class RunsDb {
  struct Key {};
  struct Impl;

 public:
  // Opens or creates dir/runs.db for the build whose level maps have digest `level_set`. A file
  // that cannot be read as runs (damaged, not a database, another schema version) is renamed to
  // runs.db.corrupt-<unix time>, a warning naming it goes to `warnings`, and a fresh file starts.
  // Never touches save.db. When even a fresh file cannot be made, runs are kept in memory only
  // (with a warning): losing runs must not stop the game.
  static std::unique_ptr<RunsDb> open(const std::filesystem::path& dir, uint64_t level_set,
                                      std::ostream& warnings);
  // Kept in memory only; for tests, replays and the browser before its folder is ready.
  static std::unique_ptr<RunsDb> open_in_memory(uint64_t level_set);

  RunsDb(Key, std::unique_ptr<Impl> impl);
  RunsDb(const RunsDb&) = delete;
  RunsDb& operator=(const RunsDb&) = delete;
  ~RunsDb();

  // Offers a finished run: a win that beats the level's best win, or a death or halt farther than
  // its farthest death, replaces it (a kept run of another level set or simulation version always
  // gives way). Returns true if the run was kept. Runs of another level set or version are refused.
  bool offer(const RunRecord& run);

  // The level's kept best win, if one was played on this build's level maps and version.
  std::optional<RunRecord> best_win(int32_t level) const;
  // The level's kept farthest death or halt, on the same terms.
  std::optional<RunRecord> farthest_death(int32_t level) const;

  // The pause card's ghost switch; on until the player turns it off.
  bool ghost_shown() const;
  void set_ghost_shown(bool shown);

  // Empty for an in-memory db.
  const std::filesystem::path& path() const;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace nestward::replays

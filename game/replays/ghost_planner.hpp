#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "game/replays/ghost_path.hpp"
#include "game/replays/run_record.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {
struct SceneResources;
}

namespace nestward::replays {

class GhostRun;

// Replays kept runs into ghost paths before the player's run needs them, and keeps the latest
// path for the next load of the level (a restart races the same run again without replaying it).
// Offered to the game's scenes as a service; the game reads the paths on its own thread.
class GhostPlanner {
 public:
  enum class Pace {
    OwnThread,  // the replay runs on a thread of its own, with that thread's run flags
    InSlices,   // no threads to be had (the browser): a few frames at a time on the game's own
                // thread, between its frames, with the replay's flags swapped in for them
  };
  // `waits`: the game waits for a path to be complete before its first frame with a ghost, so
  // that every run of the same script and save shows the ghost on the same frames (headless).
  GhostPlanner(std::shared_ptr<const SceneResources> resources, Pace pace, bool waits);
  GhostPlanner(const GhostPlanner&) = delete;
  GhostPlanner& operator=(const GhostPlanner&) = delete;
  ~GhostPlanner();

  // The path of this run: the one kept if it is the same run, else a new one, whose replay
  // starts now (a replay still going for another run is given up).
  std::shared_ptr<const GhostPath> path_for(const RunRecord& run);
  // Before the game reads the path in a frame: in slices, plays the next few frames of the
  // replay; waiting, returns once the path is complete.
  void before_reading();

  Pace pace() const { return m_pace; }
  // The pause card's switch, as kept runs store it; read once a frame, so kept in memory here.
  bool shown() const { return m_shown; }
  void set_shown(bool shown) { m_shown = shown; }
  // How long one slice may take of the game's frame: it plays whole replay frames until this
  // is spent (at least one), so a slower machine gets its ghost later, not its frames late. The
  // replay's world is built in a slice of its own.
  static constexpr std::chrono::microseconds kSliceBudget{1500};
  // Slices start this far apart at the least: a page that fell behind plays several logic
  // frames in one display frame, and only the first of them gets a slice (so does the frame of
  // the scene's load, which gets none).
  static constexpr std::chrono::milliseconds kSliceSpacing{12};

 private:
  void stop();
  // One slice; with no budget, the whole rest of the replay.
  void play_slice(std::optional<std::chrono::microseconds> budget);

  std::shared_ptr<const SceneResources> m_resources;
  Pace m_pace;
  bool m_waits;
  bool m_shown = true;
  std::optional<RunRecord> m_run;
  std::shared_ptr<GhostPath> m_path;
  // Own thread.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  // In slices: the replay's world and flags between slices; its resources until it is built.
  std::shared_ptr<const SceneResources> m_slice_resources;
  std::chrono::steady_clock::time_point m_last_slice;
  std::unique_ptr<GhostRun> m_slices;
  flags::Snapshot m_slice_flags{};
};

}  // namespace nestward::replays

#pragma once

#include <memory>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "game/replays/ghost_path.hpp"
#include "game/replays/run_record.hpp"
#include "game/replays/run_recorder.hpp"
#include "game/scenes/offscreen_gameplay.hpp"

namespace nestward {
struct SceneResources;
}

namespace nestward::replays {

// A kept run played again in a world of its own (its own save in memory, engine, physics world
// and scene), frame by frame, noting where its bird and eggs were into a GhostPath. The world
// uses the run flags of the thread it is made and stepped on, as every game does: give it a
// thread of its own, or swap its flags in around each step.
class GhostRun {
 public:
  // `resources` must not be used by another thread while this run is (its art cache is not
  // shared): give it a copy of its own.
  GhostRun(std::shared_ptr<const SceneResources> resources, RunRecord run,
           std::shared_ptr<GhostPath> path);
  GhostRun(const GhostRun&) = delete;
  GhostRun& operator=(const GhostRun&) = delete;
  ~GhostRun();

  // Plays one more frame into the path; false once the path is finished.
  bool step();

 private:
  void note_frame(int64_t frame);

  RunRecord m_run;
  std::shared_ptr<GhostPath> m_path;
  OffscreenGameplay m_game;
  std::vector<eng::ScriptEvent> m_input;
  size_t m_next_input = 0;
  RunRecorder m_recorder;
  std::optional<int64_t> m_ended_at;
  bool m_started = false;
  bool m_done = false;
};

}  // namespace nestward::replays

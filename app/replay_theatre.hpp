#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/script_feed.hpp"
#include "engine/device/device.hpp"
#include "game/replays/run_record.hpp"
#include "game/replays/run_recorder.hpp"

namespace eng {
class AudioBackend;
class Engine;
class PointerInput;
class SaveStore;
class Text;
}  // namespace eng

namespace nestward {
struct SceneResources;
}

namespace nestward::app {

// One run played again in a game of its own: its own save in memory seeded with the run's start,
// the run flags set as the run found them, no device (nothing vibrates or opens), the run's taps
// as its only input, and a REPLAY banner. The flags are the thread's: whoever plays one beside
// the player's game takes a snapshot first and hands it back after.
class ReplayTheatre {
 public:
  // The player's sound and vibration switches, so a replay is heard as the game is.
  struct Settings {
    int32_t muted = 0;
    int32_t vibrate = 0;
  };

  ReplayTheatre(replays::RunRecord run, std::shared_ptr<const SceneResources> resources,
                uint64_t level_set, eng::AudioBackend& audio, Settings settings,
                std::ostream& warnings);
  ~ReplayTheatre();

  eng::Engine& engine() { return *m_engine; }
  const replays::RunRecord& run() const { return m_run; }

  // Before each of its frames. The player's own taps (on `player`, the pointer the window fills)
  // never reach it: one skips to the end.
  void before_frame(eng::PointerInput& player);
  void after_frame();

  // How the replayed run ended, once it has.
  const std::optional<replays::RunOutcome>& replayed() const { return m_replayed; }
  bool matches() const { return m_replayed && *m_replayed == m_run.outcome; }
  // Its ending has been on screen long enough, or it plainly will never come.
  bool over() const;
  // The report's "replay".
  nlohmann::json report_json() const;

 private:
  void skip_to_end();

  replays::RunRecord m_run;
  std::ostream& m_warnings;
  eng::Device m_device;
  std::unique_ptr<eng::SaveStore> m_store;
  std::unique_ptr<eng::Engine> m_engine;
  ScriptFeed m_script;
  replays::RunRecorder m_recorder;
  std::optional<replays::RunOutcome> m_replayed;
  int64_t m_end_seen_at = -1;
  bool m_skip_requested = false;
  eng::Text* m_banner_hint = nullptr;  // the REPLAY banner's line on the scene now loaded
};

}  // namespace nestward::app

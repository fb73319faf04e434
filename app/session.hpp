#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/output_guard.hpp"
#include "app/script_feed.hpp"
#include "engine/runtime/frame_driver.hpp"
#include "game/replays/ghost_planner.hpp"
#include "game/replays/replay_desk.hpp"
#include "game/replays/run_record.hpp"
#include "game/replays/run_recorder.hpp"
#include "game/state/shared_flags.hpp"

namespace eng {
class AudioBackend;
class Device;
class Engine;
class SaveStore;
}  // namespace eng

namespace nestward {
struct SceneResources;
}

namespace nestward::app {

class ReplayTheatre;

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the game could not go on (save locked, bad level, ...)
inline constexpr int kExitUsage = 2;    // the command line was wrong

// Why a run could not start or finish, with the exit code that says so.
struct RunFailure : std::runtime_error {
  RunFailure(const std::string& message, int exit_code)
      : std::runtime_error(message), code(exit_code) {}
  int code;
};

// The game as the command line asked for it, whoever drives its frames: the desktop loops,
// the browser calls step() from its frame callback.
class Session final : public replays::ReplayDesk {
 public:
  // Checks the options, reads the script and the level maps, and only then opens the save
  // (throws RunFailure). Warnings go to `warnings`.
  Session(const Options& options, std::filesystem::path asset_dir, std::ostream& warnings);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() override;

  // Builds the engine on these services and loads the first scene (throws RunFailure).
  void start(eng::AudioBackend& audio, eng::Device& device);
  // The kept runs beside the save (null with --replay, which keeps none).
  replays::RunsDb* runs() { return m_runs.get(); }
  // The game's engine; with --replay, the replay's.
  eng::Engine& engine();
  // Steps the logic frames with this run's scripted input and frame limit.
  eng::FrameDriver& driver() { return *m_driver; }
  // Calls `frames`, which steps the driver; a scripted press on a control no finger could reach
  // stops the run there (RunFailure), before the press does anything.
  void drive(const std::function<void()>& frames);
  // Quits the game and writes the recording, screenshot and report asked for, each whole or not
  // at all (throws RunFailure naming every output that failed); `screenshot_png` gives the last
  // frame as PNG bytes. A windowed run's frame statistics join the report.
  void finish(const std::function<std::string()>& screenshot_png,
              const nlohmann::json& frame_stats = nullptr);

  // How SHARE hands a run's code on where the platform has its own way (the browser's page):
  // returns what the card should say. Unset: the clipboard, or the code shown to copy by hand.
  std::function<std::string(const std::string& code)> share_handler;

  // The replay desk the game's WATCH, SHARE and best runs controls reach.
  bool has_last_run() const override;
  void watch_last_run() override;
  bool has_best_win(int32_t level) const override;
  void watch_best_win(int32_t level) override;
  std::string share_last_run() override;
  bool watching() const override;

 private:
  void before_frame();
  void after_frame();
  void start_watching();
  void end_watching();

  Options m_options;
  std::filesystem::path m_asset_dir;
  std::ostream& m_warnings;
  ScriptFeed m_script;
  std::shared_ptr<const nestward::SceneResources> m_resources;
  uint64_t m_level_set;
  // The shared run watched instead of the game (--replay).
  std::optional<replays::RunRecord> m_replay;
  OutputGuard m_guard;
  std::unique_ptr<eng::SaveStore> m_store;
  std::unique_ptr<replays::RunsDb> m_runs;
  std::array<bool, 8> m_best_kept{};
  replays::RunRecorder m_recorder;
  std::optional<replays::RunRecord> m_last_run;
  std::optional<replays::RunRecord> m_watch_request;
  flags::Snapshot m_player_flags{};
  eng::AudioBackend* m_audio = nullptr;
  eng::Device* m_device = nullptr;
  std::unique_ptr<replays::GhostPlanner> m_ghosts;
  std::unique_ptr<eng::Engine> m_engine;
  // A replay on screen: in the game's place (WATCH), or the whole run (--replay). Declared after
  // the engine so it goes first.
  std::unique_ptr<ReplayTheatre> m_theatre;
  int64_t m_replays_watched = 0;
  std::unique_ptr<eng::FrameDriver> m_driver;
  std::vector<eng::ScriptEvent> m_recorded;
};

// Where the game's assets are for this program, or RunFailure naming where it looked.
std::filesystem::path locate_assets(const char* argv0);

// One run of the game: opens the save, builds the engine and scenes, runs windowed or headless,
// and at the end writes the recording, screenshot and report it was asked for.
int run_game(const Options& options, const char* argv0, std::ostream& err);

}  // namespace nestward::app

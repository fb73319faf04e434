/*
 * Takes one run from the parsed options to its output files and exit code. run_game calls run,
 * which has the presenter build a Session, drives its frames and then calls finish to write what
 * was asked for. A session plays either the player's game on the save or, with --replay, a
 * ReplayTheatre with no save opened. In the player's game a theatre can also stand in for a while,
 * and the game waits meanwhile. Failures found along the way are thrown as RunFailure, which
 * carries the exit code back to run_game.
 */
#include "app/session.hpp"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/output_file.hpp"
#include "app/output_guard.hpp"
#include "app/paths.hpp"
#include "app/presenter.hpp"
#include "app/replay_source.hpp"
#include "app/replay_theatre.hpp"
#include "app/report.hpp"
#include "app/warning_stream.hpp"
#include "engine/base/warn.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "engine/store/save_store.hpp"
#include "game/levels/level_map.hpp"
#include "game/replays/replay_plan.hpp"
#include "game/replays/run_code.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::app {

namespace {

std::vector<eng::ScriptEvent> load_script(const Options& options) {
  if (!options.script) return {};
  try {
    return eng::load_input_script(*options.script);
  } catch (const eng::InputScriptError& e) {
    throw RunFailure(std::string("bad input script: ") + e.what(), kExitFailure);
  }
}

std::filesystem::path save_dir_of(const Options& options) {
  auto dir = options.save_dir ? *options.save_dir : default_save_dir();
  // An empty path joined to a file name would point into the working directory, so it is refused.
  if (dir.empty()) {
    throw RunFailure("cannot tell where to keep the save: set HOME or use --save-dir",
                     kExitFailure);
  }
  return dir;
}

std::unique_ptr<eng::SaveStore> open_store(const Options& options, std::ostream& warnings) {
  try {
    return eng::SaveStore::open(save_dir_of(options), warnings);
  } catch (const eng::StoreError& e) {
    // Turned into a RunFailure here because run_game reports a StoreError that reaches it as a
    // failed write, which would be the wrong message for a failed open.
    throw RunFailure(e.what(), kExitFailure);
  }
}

// An output that would write over the save, the script or another output: exit 2, and nothing
// is written.
void check_outputs(const OutputGuard& guard) {
  try {
    guard.check_all();
  } catch (const OutputClash& e) {
    throw RunFailure(e.what(), kExitUsage);
  }
}

// Everything the command line says is checked before the save is touched.
const Options& checked(const Options& options) {
  if (options.replay && options.script) {
    throw RunFailure("--replay plays the run's own taps; it takes no --script", kExitUsage);
  }
  // Naming the gameplay scene is let through, since a replay loads that one anyway.
  if (options.replay && options.scene && *options.scene != names::gameplay_scene) {
    throw RunFailure("--replay plays in \"GamePlay\"; leave --scene out", kExitUsage);
  }
  const std::string first_scene = options.scene ? *options.scene : names::splash_scene;
  if (!is_game_scene(first_scene)) {
    throw RunFailure(
        "no scene named '" + first_scene + "' (the scenes are \"splash\" and \"GamePlay\")",
        kExitUsage);
  }
  // save_dir_of can throw here as well, so a run with nowhere to keep a save is refused even when
  // it is a replay that would open none.
  check_outputs(OutputGuard(options, save_dir_of(options)));
  return options;
}

std::shared_ptr<const SceneResources> load_resources(const std::filesystem::path& assets) {
  try {
    return std::make_shared<const SceneResources>(load_scene_resources(assets));
  } catch (const LevelMapError& e) {
    throw RunFailure(std::string("bad level map: ") + e.what(), kExitFailure);
  }
}

uint64_t level_set_of(const std::filesystem::path& assets) {
  try {
    return replays::level_set_digest(assets);
  } catch (const std::runtime_error& e) {
    throw RunFailure(e.what(), kExitFailure);
  }
}

std::optional<replays::RunRecord> load_replay(const Options& options, uint64_t level_set) {
  if (!options.replay) return std::nullopt;
  // The text goes through code_in_text first, so a code can come with other text around it.
  // Decoding gives either a refusal or a record, and as the refusal throws, the std::get at the
  // end finds a record.
  const std::string text = read_replay_source(*options.replay);
  auto decoded = replays::decode_run_code(replays::code_in_text(text), level_set);
  if (const auto* refusal = std::get_if<replays::CodeRefusal>(&decoded)) {
    throw RunFailure("cannot replay: " + replays::code_refusal_text(*refusal), kExitFailure);
  }
  return std::get<replays::RunRecord>(std::move(decoded));
}

// The ghost's replay gets a thread of its own where there are threads. A headless run waits for
// it, so that the same script shows the ghost on the same frames every time.
std::unique_ptr<replays::GhostPlanner> ghost_planner(
    std::shared_ptr<const SceneResources> resources, bool headless) {
#ifdef __EMSCRIPTEN__
  constexpr auto pace = replays::GhostPlanner::Pace::InSlices;
#else
  constexpr auto pace = replays::GhostPlanner::Pace::OwnThread;
#endif
  return std::make_unique<replays::GhostPlanner>(std::move(resources), pace, headless);
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// m_asset_dir has to come before m_resources and m_level_set, and m_level_set before m_replay and
// m_recorder, because each later one is built from the earlier. checked() hands the options back
// so that its checks can run inside the list.
Session::Session(const Options& options, std::filesystem::path asset_dir, std::ostream& warnings)
    : m_options(checked(options)),
      m_asset_dir(std::move(asset_dir)),
      m_warnings(warnings),
      m_script(load_script(options)),
      m_resources(load_resources(m_asset_dir)),
      m_level_set(level_set_of(m_asset_dir)),
      m_replay(load_replay(options, m_level_set)),
      m_guard(options, save_dir_of(options)),
      m_recorder(m_level_set) {
  // A replay never reads or writes the player's save, nor the kept runs: it has a save of its own.
  if (m_replay) return;
  m_store = open_store(options, warnings);
  m_runs = replays::RunsDb::open(save_dir_of(options), m_level_set, warnings);
  // Notes once which levels have a kept win, so has_best_win answers without asking the database.
  // after_frame keeps the notes up to date.
  for (int level = 0; level < kLevelCount; ++level) {
    m_best_kept[static_cast<size_t>(level)] = m_runs->best_win(level).has_value();
  }
}

Session::~Session() = default;

// Gives the player's engine even while a theatre stands in for it. Only a --replay run has no
// m_engine, and there the theatre exists once start() has run, so start() must come before any
// call to this.
eng::Engine& Session::engine() {
  return m_engine ? *m_engine : m_theatre->engine();
}

// The addresses of audio and device are kept for later replays and for sharing, so both must
// outlive the session.
void Session::start(eng::AudioBackend& audio, eng::Device& device) {
  m_audio = &audio;
  m_device = &device;
  if (m_replay) {
    // The run is copied, because m_replay stays behind as the mark of a --replay run. The settings
    // are plain zeros, as no save is open to take the player's switches from.
    m_theatre = std::make_unique<ReplayTheatre>(*m_replay, m_resources, m_level_set, audio,
                                                ReplayTheatre::Settings{}, m_warnings);
    if (m_options.record) engine().pointer().recording = &m_recorded;
    m_driver = std::make_unique<eng::FrameDriver>(engine());
    m_driver->before_logic_frame = [this] { m_theatre->before_frame(engine().pointer()); };
    m_driver->after_logic_frame = [this] {
      m_theatre->after_frame();
      if (m_theatre->over()) engine().request_quit();
    };
    m_driver->frame_limit = m_options.frames;
    return;
  }
  m_engine = std::make_unique<eng::Engine>(*m_store, audio, device);
  m_engine->set_warnings(m_warnings);
  // The services, the pause switch and the loading hook are all in place before load_scene, so
  // that the first scene finds them.
  m_engine->services().provide<replays::ReplayDesk>(*this);
  register_game_scenes(*m_engine, m_resources);
  if (m_runs) {
    m_ghosts = ghost_planner(m_resources, m_options.headless);
    m_ghosts->set_shown(m_runs->ghost_shown());
    m_engine->services().provide(*m_runs);
    m_engine->services().provide(*m_ghosts);
    // The switch keeps plain pointers, so m_runs and m_ghosts must last as long as the engine may
    // call it. A change goes to the planner for this session and to the database, from which
    // set_shown above takes it at the next start.
    replays::RunsDb* runs = m_runs.get();
    replays::GhostPlanner* ghosts = m_ghosts.get();
    m_engine->set_pause_switch(eng::PauseSwitch(
        "ghost_onoff", "GHOST", [ghosts] { return ghosts->shown(); },
        [runs, ghosts](bool shown) {
          ghosts->set_shown(shown);
          runs->set_ghost_shown(shown);
        }));
  }
  const std::string first_scene = m_options.scene ? *m_options.scene : names::splash_scene;
  m_engine->set_scene_loading_hook(
      [this](std::string_view name) { m_recorder.scene_loading(*m_store, name); });

  if (m_options.record) m_engine->pointer().recording = &m_recorded;
  m_engine->load_scene(first_scene);

  m_driver = std::make_unique<eng::FrameDriver>(*m_engine);
  m_driver->before_logic_frame = [this] { before_frame(); };
  m_driver->after_logic_frame = [this] { after_frame(); };
  m_driver->frame_limit = m_options.frames;
}

void Session::before_frame() {
  // While a replay plays in the game's place the script waits with the game: its frames are the
  // game's own.
  if (m_theatre) return m_theatre->before_frame(m_engine->pointer());
  m_script.feed(m_engine->frame(), m_engine->pointer());
}

void Session::after_frame() {
  if (m_theatre) {
    m_theatre->after_frame();
    if (m_theatre->over()) end_watching();
    return;
  }
  // A request is only noted when it is made and is taken up here, after the logic frame, so the
  // flags and the stepped engine do not change in the middle of the player's frame.
  if (m_watch_request) return start_watching();
  auto run = m_recorder.frame_done(*m_engine);
  if (!run) return;
  m_last_run = *run;
  // offer() comes first in the test, so lost runs are offered too. Only a win it accepts sets the
  // note: a run that ended in death leaves m_best_kept as it was.
  if (m_runs && m_runs->offer(*run) && run->outcome.won()) {
    m_best_kept[static_cast<size_t>(run->start.level)] = true;
  }
}

// The request is reset because a moved-from optional still counts as set, and the replay would
// start again as soon as it ended. The snapshot must be taken before the theatre is built, since
// its constructor overwrites the thread's flags.
void Session::start_watching() {
  auto run = std::move(*m_watch_request);
  m_watch_request.reset();
  m_player_flags = flags::take_snapshot();
  const ReplayTheatre::Settings settings{m_store->get_int(keys::muted),
                                         m_store->get_int(keys::vibrate)};
  m_theatre = std::make_unique<ReplayTheatre>(std::move(run), m_resources, m_level_set, *m_audio,
                                              settings, m_warnings);
  m_driver->set_stand_in(&m_theatre->engine());
  ++m_replays_watched;
}

// The order matters: the driver lets go of the theatre's engine before that engine is destroyed,
// and the flags return only once the theatre is gone, so nothing it does on its way out can change
// them.
void Session::end_watching() {
  m_driver->set_stand_in(nullptr);
  m_theatre.reset();
  // The player's game goes on from where it waited, with its own flags.
  flags::restore(m_player_flags);
  // A press begun on the replay's last frame must not land on the game's card.
  m_engine->pointer().take_events();
}

bool Session::has_last_run() const {
  return m_last_run.has_value();
}

void Session::watch_last_run() {
  // A copy is requested, so the last run can be watched again or shared afterwards. While a
  // theatre is up the call does nothing.
  if (m_last_run && !m_theatre) m_watch_request = *m_last_run;
}

bool Session::has_best_win(int32_t level) const {
  // The range test comes before the index, so a level such as -1 gives false.
  return level >= 0 && level < kLevelCount && m_best_kept[static_cast<size_t>(level)];
}

void Session::watch_best_win(int32_t level) {
  if (m_theatre || !m_runs) return;
  if (auto run = m_runs->best_win(level)) m_watch_request = std::move(*run);
}

// Returns the line to show the player, empty when no run has ended yet. A share_handler, if set,
// decides the outcome alone. Without one the device's clipboard is tried, and if that fails the
// code itself goes into the line.
std::string Session::share_last_run() {
  if (!m_last_run) return {};
  const std::string code = replays::encode_run_code(*m_last_run);
  if (share_handler) return share_handler(code);
  if (m_device->copy_text(code))
    return "Code copied: a friend plays it with nestward --replay CODE";
  return "Copy this code by hand: " + code;
}

// True only for a replay inside the player's game: a --replay run has a theatre too, but no game
// waiting behind it.
bool Session::watching() const {
  return m_theatre != nullptr && !m_replay;
}

void Session::drive(const std::function<void()>& frames) {
  try {
    frames();
  } catch (const eng::ControlNotShown& e) {
    // The run stops before the press does anything, and without the quit step's writes, so the
    // save keeps what the frames before it left.
    const std::string where = m_options.script ? m_options.script->string() : std::string("script");
    std::string shown;
    for (const auto& name : e.reachable) shown += (shown.empty() ? "" : ", ") + name;
    // Puts the script's name and line first, as in "taps.txt:12: control 'play' is not shown on
    // frame 300". The reachable names are joined with commas, so two of them read "play, quit".
    throw RunFailure(where + ":" + std::to_string(e.script_line) + ": control '" + e.control +
                         "' is not shown on frame " + std::to_string(engine().frame()) +
                         ", so no finger can press it; " +
                         (shown.empty() ? "no control can be pressed then"
                                        : "the controls a finger can press then: " + shown),
                     kExitFailure);
  }
}

void Session::finish(const std::function<std::string()>& screenshot_png,
                     const nlohmann::json& frame_stats) {
  // A replay watched in the game's place ends with the game, handing the flags back first.
  if (m_theatre && !m_replay) end_watching();
  // Quitting comes before the outputs are made, so the report's saved keys include what the quit
  // step writes.
  engine().quit();
  // Checked again now that the save's files and every output as it is now can be looked at:
  // /dev/fd/4 was nothing before the save was opened.
  check_outputs(m_guard);
  // Each output is written whole or not at all; one that fails does not stop the others, and
  // every failure is told.
  std::vector<std::string> failures;
  auto attempt = [&](const std::optional<std::filesystem::path>& file, const char* what,
                     const std::function<std::string()>& make) {
    if (!file) return;
    // The file is looked at once more as it is opened, just before the bytes go in.
    const OutputCheck check = [&](const FileIdentity& target) {
      try {
        m_guard.check_written(*file, target);
      } catch (const OutputClash& e) {
        throw RunFailure(e.what(), kExitUsage);
      }
    };
    try {
      // make() runs before write_output_file is entered, so if it throws, the output file has not
      // been opened and keeps what it held.
      write_output_file(*file, make(), what, check);
    } catch (const RunFailure&) {
      // A clash found at this last look ends the run at once with the usage code instead of
      // joining the list. This handler has to stay ahead of the one for std::exception, which
      // would collect it as an ordinary failure.
      throw;
    } catch (const OutputError& e) {
      failures.push_back(e.what());
    } catch (const std::exception& e) {
      // Errors from making the bytes, such as a screenshot that cannot be had, do not say which
      // output they belong to, so its name and path are added.
      failures.push_back("cannot write " + std::string(what) + " to " + file->string() + ": " +
                         e.what());
    }
  };
  attempt(m_options.record, "the recording", [&] {
    return "# recorded by nestward; replay with --script\n" + eng::format_input_script(m_recorded);
  });
  attempt(m_options.screenshot, "the screenshot", screenshot_png);
  attempt(m_options.report, "the report", [&] {
    auto report = build_report(engine());
    if (m_replay) report["replay"] = m_theatre->report_json();
    if (!m_replay) {
      report["replays_watched"] = m_replays_watched;
      // The code SHARE would hand on: tools and the browser test replay it elsewhere.
      report["last_run_code"] =
          m_last_run ? nlohmann::json(replays::encode_run_code(*m_last_run)) : nlohmann::json();
    }
    // Null timings leave the key out, so its presence shows that the presenter had something to
    // tell.
    if (!frame_stats.is_null()) report[m_options.headless ? "headless" : "window"] = frame_stats;
    return report_text(report);
  });
  // A replay that goes wrong fails the run even when its outputs were written. Having an outcome
  // means it ended differently, and "above" is the warning ReplayTheatre::after_frame gave. Having
  // none means the frames stopped first, for instance at the frame limit.
  if (m_replay && !m_theatre->matches()) {
    failures.push_back(m_theatre->replayed()
                           ? "the replay did not end as its run did (see above)"
                           : "the replay stopped before its run's end, on frame " +
                                 std::to_string(engine().frame()));
  }
  if (failures.empty()) return;
  // run_game puts the program's name before the first failure only, so the later ones get it here
  // and each line of the message starts alike.
  std::string message = failures.front();
  for (size_t i = 1; i < failures.size(); ++i) {
    message += "\n" + std::string(kProgramName) + ": " + failures[i];
  }
  throw RunFailure(message, kExitFailure);
}

std::filesystem::path locate_assets(const char* argv0) {
  const auto assets = find_asset_dir(executable_path(argv0));
  if (assets.found) return *assets.found;
  std::string looked;
  for (const auto& dir : assets.looked_in) looked += "\n  " + dir.string();
  throw RunFailure("cannot find the game's assets (levels and fonts); looked in:" + looked,
                   kExitFailure);
}

namespace {

int run(const Options& options, const char* argv0, std::ostream& err) {
  WarningStream warnings(err);
  const auto assets = locate_assets(argv0);
  const auto presenter = make_presenter(options, assets, warnings);
  // Declared after the presenter, so the engine goes before the services it plays on.
  std::unique_ptr<Session> session;
  // The session is built inside open(), on the presenter's audio and device. The builder must have
  // run by the time open() returns, as the lines below use session without a check.
  presenter->open([&] {
    session = std::make_unique<Session>(options, assets, warnings);
    session->start(presenter->audio(), presenter->device());
    return Presenter::Game{session->engine(), session->driver()};
  });
  session->drive([&] { presenter->run(session->engine(), session->driver()); });
  // The timings are read before finish() begins, while the screenshot is only a callback: it is
  // taken after the quit step, and only when one was asked for.
  session->finish([&] { return presenter->screenshot(session->engine()); },
                  presenter->frame_stats());
  return kExitOk;
}

}  // namespace

// Turns what run throws into a message and an exit code. The handlers go from the particular to
// the general: a RunFailure brings its own code, and a StoreError is worded as a failed write
// because open_store has already converted its own.
int run_game(const Options& options, const char* argv0, std::ostream& err) {
  try {
    return run(options, argv0, err);
  } catch (const RunFailure& failure) {
    err << kProgramName << ": " << failure.what() << "\n";
    return failure.code;
  } catch (const eng::StoreError& e) {
    err << kProgramName << ": the save could not be written: " << e.what() << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << kProgramName << ": " << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace nestward::app

#include "app/session.hpp"

#include <fstream>
#include <memory>
#include <ostream>

#include "app/paths.hpp"
#include "app/presenter.hpp"
#include "app/report.hpp"
#include "app/warning_stream.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "engine/store/save_store.hpp"
#include "game/scenes/level_map.hpp"
#include "game/scenes/scene_registry.hpp"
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

std::unique_ptr<eng::SaveStore> open_store(const Options& options, std::ostream& warnings) {
  const auto dir = options.save_dir ? *options.save_dir : default_save_dir();
  if (dir.empty()) {
    throw RunFailure("cannot tell where to keep the save: set HOME or use --save-dir",
                     kExitFailure);
  }
  try {
    return eng::SaveStore::open(dir, warnings);
  } catch (const eng::StoreError& e) {
    throw RunFailure(e.what(), kExitFailure);
  }
}

void write_recording(const Options& options, const std::vector<eng::ScriptEvent>& recorded) {
  if (!options.record) return;
  std::ofstream out(*options.record);
  out << "# recorded by nestward; replay with --script\n" << eng::format_input_script(recorded);
  if (!out)
    throw RunFailure("cannot write the recording to " + options.record->string(), kExitFailure);
}

}  // namespace

Session::Session(const Options& options, std::filesystem::path asset_dir, std::ostream& warnings)
    : m_options(options),
      m_asset_dir(std::move(asset_dir)),
      m_warnings(warnings),
      m_script(load_script(options)),
      m_store(open_store(options, warnings)) {}

Session::~Session() = default;

void Session::start(eng::AudioBackend& audio, eng::Device& device) {
  m_engine = std::make_unique<eng::Engine>(*m_store, audio, device);
  m_engine->set_warnings(m_warnings);
  try {
    register_game_scenes(*m_engine, GameAssets{m_asset_dir});
  } catch (const LevelMapError& e) {
    throw RunFailure(std::string("bad level map: ") + e.what(), kExitFailure);
  }
  const std::string first_scene = m_options.scene ? *m_options.scene : names::splash_scene;
  if (!m_engine->has_scene(first_scene)) {
    throw RunFailure(
        "no scene named '" + first_scene + "' (the scenes are \"splash\" and \"GamePlay\")",
        kExitUsage);
  }

  if (m_options.record) m_engine->pointer().recording = &m_recorded;
  m_engine->load_scene(first_scene);

  m_driver = std::make_unique<eng::FrameDriver>(*m_engine);
  m_driver->before_logic_frame = [this] { m_script.feed(m_engine->frame(), m_engine->pointer()); };
  m_driver->frame_limit = m_options.frames;
}

void Session::drive(const std::function<void()>& frames) {
  try {
    frames();
  } catch (const eng::ControlNotShown& e) {
    // The run stops before the press does anything, and without the quit step's writes, so the
    // save keeps what the frames before it left.
    const std::string where = m_options.script ? m_options.script->string() : std::string("script");
    throw RunFailure(where + ":" + std::to_string(e.script_line) + ": control '" + e.control +
                         "' is not shown on frame " + std::to_string(m_engine->frame()) +
                         ", so no finger can press it",
                     kExitFailure);
  }
}

void Session::finish(const std::function<bool(const std::filesystem::path&)>& screenshot,
                     const nlohmann::json& frame_stats) {
  m_engine->quit();
  write_recording(m_options, m_recorded);
  if (m_options.screenshot && !screenshot(*m_options.screenshot)) {
    throw RunFailure("cannot write the screenshot to " + m_options.screenshot->string(),
                     kExitFailure);
  }
  if (m_options.report) {
    auto report = build_report(*m_engine);
    if (!frame_stats.is_null()) report["window"] = frame_stats;
    write_report(report, *m_options.report);
  }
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
  Session session(options, assets, warnings);
  const auto presenter = make_presenter(options, assets, warnings);
  session.start(presenter->audio(), presenter->device());
  session.drive([&] { presenter->run(session.engine(), session.driver()); });
  session.finish(
      [&](const std::filesystem::path& file) {
        return presenter->screenshot(session.engine(), file);
      },
      presenter->frame_stats());
  return kExitOk;
}

}  // namespace

int run_game(const Options& options, const char* argv0, std::ostream& /*out*/, std::ostream& err) {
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

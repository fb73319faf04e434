#include "app/session.hpp"

#include <fstream>
#include <memory>
#include <ostream>

#include "app/paths.hpp"
#include "app/presenter.hpp"
#include "app/report.hpp"
#include "app/script_feed.hpp"
#include "app/warning_stream.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/frame_driver.hpp"
#include "engine/store/save_store.hpp"
#include "engine/runtime/ui_dispatch.hpp"
#include "game/scenes/level_map.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/keys.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward::app {

namespace {

struct RunFailure {
  std::string message;
  int code;
};

std::vector<eng::ScriptEvent> load_script(const Options& options) {
  if (!options.script) return {};
  try {
    return eng::load_input_script(*options.script);
  } catch (const eng::InputScriptError& e) {
    throw RunFailure{std::string("bad input script: ") + e.what(), kExitFailure};
  }
}

std::unique_ptr<eng::SaveStore> open_store(const Options& options, std::ostream& warnings) {
  const auto dir = options.save_dir ? *options.save_dir : default_save_dir();
  if (dir.empty()) {
    throw RunFailure{"cannot tell where to keep the save: set HOME or use --save-dir",
                     kExitFailure};
  }
  try {
    return eng::SaveStore::open(dir, warnings);
  } catch (const eng::StoreError& e) {
    throw RunFailure{e.what(), kExitFailure};
  }
}

void write_recording(const Options& options, const std::vector<eng::ScriptEvent>& recorded) {
  if (!options.record) return;
  std::ofstream out(*options.record);
  out << "# recorded by nestward; replay with --script\n" << eng::format_input_script(recorded);
  if (!out)
    throw RunFailure{"cannot write the recording to " + options.record->string(), kExitFailure};
}

int run(const Options& options, const char* argv0, std::ostream& err) {
  WarningStream warnings(err);
  const auto assets = find_asset_dir(executable_path(argv0));
  if (!assets.found) {
    std::string looked;
    for (const auto& dir : assets.looked_in) looked += "\n  " + dir.string();
    throw RunFailure{"cannot find the game's assets (levels and fonts); looked in:" + looked,
                     kExitFailure};
  }
  ScriptFeed script(load_script(options));
  auto store = open_store(options, warnings);

  auto presenter = make_presenter(options, *assets.found, warnings);
  eng::Engine engine(*store, presenter->audio(), presenter->device());
  engine.set_warnings(warnings);
  try {
    register_game_scenes(engine, GameAssets{*assets.found});
  } catch (const LevelMapError& e) {
    throw RunFailure{std::string("bad level map: ") + e.what(), kExitFailure};
  }
  const std::string first_scene = options.scene ? *options.scene : names::splash_scene;
  if (!engine.has_scene(first_scene)) {
    throw RunFailure{
        "no scene named '" + first_scene + "' (the scenes are \"splash\" and \"GamePlay\")",
        kExitUsage};
  }

  // Only a moving run has anything to lose while the player is away.
  engine.set_pause_rule([] {
    return flags::s_birdMovement_shared::isStarted && !flags::s_birdMovement_shared::isDead;
  });

  std::vector<eng::ScriptEvent> recorded;
  if (options.record) engine.pointer().recording = &recorded;
  engine.load_scene(first_scene);

  eng::FrameDriver driver(engine);
  driver.before_logic_frame = [&] { script.feed(engine.frame(), engine.pointer()); };
  driver.frame_limit = options.frames;
  try {
    presenter->run(engine, driver);
  } catch (const eng::ControlNotShown& e) {
    // The run stops before the press does anything, and without the quit step's writes, so the
    // save keeps what the frames before it left.
    const std::string where = options.script ? options.script->string() : std::string("script");
    throw RunFailure{where + ":" + std::to_string(e.script_line) + ": control '" + e.control +
                         "' is not shown on frame " + std::to_string(engine.frame()) +
                         ", so no finger can press it",
                     kExitFailure};
  }

  engine.quit();
  write_recording(options, recorded);
  if (options.screenshot && !presenter->screenshot(engine, *options.screenshot)) {
    throw RunFailure{"cannot write the screenshot to " + options.screenshot->string(),
                     kExitFailure};
  }
  if (options.report) {
    auto report = build_report(engine);
    if (auto window = presenter->frame_stats(); !window.is_null()) report["window"] = window;
    write_report(report, *options.report);
  }
  return kExitOk;
}

}  // namespace

int run_game(const Options& options, const char* argv0, std::ostream& /*out*/, std::ostream& err) {
  try {
    return run(options, argv0, err);
  } catch (const RunFailure& failure) {
    err << kProgramName << ": " << failure.message << "\n";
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

// The browser's entry: main() reads the page's arguments and asks the page to load the save from
// IndexedDB; the page then calls nestward_start, and the browser drives every frame after that.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/paths.hpp"
#include "app/session.hpp"
#include "app/warning_stream.hpp"
#include "app/web/page.hpp"
#include "app/web/web_game.hpp"
#include "engine/base/warn.hpp"

namespace {

using namespace nestward;

// The running game and what it was started with: the page calls in through the C functions below
// (and the browser through its frame callback), so they live for the life of the page.
struct PageState {
  app::Options options;
  std::string argv0;
  web::PageWarnings page_lines;
  app::WarningStream warnings{page_lines.stream()};
  std::unique_ptr<web::WebGame> game;
  std::string report;  // the last text handed to the page
};

PageState& page_state() {
  static PageState state;
  return state;
}

EM_BOOL on_display_frame(double now_ms, void* /*unused*/) {
  PageState& state = page_state();
  try {
    return state.game && state.game->frame(now_ms) ? EM_TRUE : EM_FALSE;
  } catch (const std::exception& e) {
    web::page_failure(std::string("the game stopped: ") + e.what());
    return EM_FALSE;
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int nestward_start() {
  PageState& state = page_state();
  try {
    const auto assets = app::locate_assets(state.argv0.c_str());
    state.game = std::make_unique<web::WebGame>(state.options, assets, state.warnings);
  } catch (const std::exception& e) {
    web::page_failure(e.what());
    return app::kExitFailure;
  }
  web::page_started();
  emscripten_request_animation_frame_loop(on_display_frame, nullptr);
  return app::kExitOk;
}

EMSCRIPTEN_KEEPALIVE void nestward_pointer(int press, float x, float y) {
  if (auto& game = page_state().game) game->pointer(press != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void nestward_page_away() {
  if (auto& game = page_state().game) game->page_away();
}

EMSCRIPTEN_KEEPALIVE void nestward_page_back() {
  if (auto& game = page_state().game) game->page_back();
}

EMSCRIPTEN_KEEPALIVE int nestward_paused() {
  const auto& game = page_state().game;
  return game && game->paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void nestward_commit_save() {
  if (auto& game = page_state().game) game->commit_save();
}

// 1 when the save file alone now holds every commit; a failure is a warning.
EMSCRIPTEN_KEEPALIVE int nestward_fold_save() {
  auto& game = page_state().game;
  if (!game) return 0;
  try {
    game->fold_save();
    return 1;
  } catch (const std::exception& e) {
    eng::warn(page_state().warnings, e.what());
    return 0;
  }
}

// Commits that have written since the game started.
EMSCRIPTEN_KEEPALIVE double nestward_commits_written() {
  const auto& game = page_state().game;
  return game ? static_cast<double>(game->commits_written()) : 0.0;
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* nestward_report() {
  PageState& state = page_state();
  state.report = state.game ? state.game->report_json() : "null";
  return state.report.c_str();
}

// "x,y" in canvas space, or empty when no control of that name is shown. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* nestward_control_centre(const char* name) {
  PageState& state = page_state();
  state.report = state.game ? state.game->control_centre(name) : "";
  return state.report.c_str();
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* nestward_frame_times() {
  PageState& state = page_state();
  state.report = state.game ? state.game->frame_times_json() : "null";
  return state.report.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  PageState& state = page_state();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::parse_options(args);
  if (!parsed.options) {
    web::page_failure("bad page arguments: " + parsed.error);
    return app::kExitUsage;
  }
  state.options = *parsed.options;
  state.argv0 = argc > 0 ? argv[0] : "";
  // A shared run plays on a save of its own: the visitor's is not even loaded.
  if (state.options.replay) return nestward_start();
  const auto dir = state.options.save_dir ? *state.options.save_dir : app::default_save_dir();
  web::page_mount_save(dir.string());
  return app::kExitOk;
}

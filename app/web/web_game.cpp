/*
 * Runs one game session inside a browser page. The constructor picks how to draw and starts the
 * session; after that the page calls frame(), which steps the driver, and the driver calls back
 * into show() to draw. When the driver has finished, frame() ends the run through finish().
 * Pointer and visibility events arrive between frames and act on the same engine, with m_away and
 * the engine's pause together deciding when held sound may play on.
 */
#include "app/web/web_game.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <future>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/report.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/base/warn.hpp"
#include "engine/render/display_path.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/png_encoder.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"

namespace nestward::web {

namespace {

// An unknown value only earns a warning; the game still starts. An empty result leaves the path
// open, which the constructor treats like Gpu when it picks SDL's mode.
std::optional<eng::DisplayPath> forced_path(std::ostream& warnings) {
  const char* value = std::getenv("NESTWARD_DISPLAY");
  bool unknown = false;
  const auto forced = eng::forced_display_path(value, &unknown);
  if (unknown)
    eng::warn(warnings, "NESTWARD_DISPLAY is '", value,
              "', none of 'surface', 'texture' and 'gpu'; drawing with WebGL where a GPU runs it");
  return forced;
}

}  // namespace

// m_forced is read while m_sdl is being initialised, so the class must declare it first; members
// are initialised in declaration order, not in the order written here.
WebGame::WebGame(const app::Options& options, const std::filesystem::path& asset_dir,
                 std::ostream& warnings)
    : m_font_dir(asset_dir / "fonts"),
      m_warnings(&warnings),
      // SDL's video makes the WebGL context on the page's canvas; without it SDL starts only
      // its events and the game draws into its own surface, which the page shows.
      m_forced(forced_path(warnings)),
      m_sdl(eng::SdlContext::create(!m_forced || *m_forced == eng::DisplayPath::Gpu
                                        ? eng::SdlContext::Mode::Windowed
                                        : eng::SdlContext::Mode::Headless)),
      m_sound(
          [out = &warnings] {
            // This may run long after the constructor has returned, so it holds the stream's
            // address, and the stream must outlive the game.
            return std::unique_ptr<eng::AudioBackend>(eng::OpenALBackend::create(*out));
          },
          std::launch::deferred),
      m_device(warnings),
      m_session(options, asset_dir, warnings) {
  if (m_sdl->mode() == eng::SdlContext::Mode::Windowed)
    m_screen = WebScreen::open(warnings, m_font_dir, m_forced.has_value());
  // show() uses m_renderer unchecked when there is no screen, so it has to exist before the first
  // draw. With a screen it is not built until finish() needs a picture.
  if (!m_screen) canvas_renderer();
  m_session.share_handler = [](const std::string& code) {
    page_share_run(code);
    return std::string();  // the page says whether the link was copied
  };
  m_session.start(m_sound, m_device);
  m_session.driver().draw = [this](const eng::Scene& scene) { show(scene); };
}

// Returns whether the page should ask for another frame: false from the call that finishes the run
// onwards.
bool WebGame::frame(double now_ms) {
  if (m_finished) return false;
  // In the display frame after the first picture, which the browser has then put up.
  if (m_shown) m_sound.device();
  const int64_t frame_before = m_session.engine().frame();
  const int64_t commits_before = commits_written();
  // show() adds to these, so they start each frame at zero and sum up every draw made during the
  // step.
  m_draw_ms = m_show_ms = 0.0;
  const double started = emscripten_get_now();
  // The page's clock is in milliseconds and the driver's in seconds: 2500 becomes 2.5.
  m_session.drive([&] { m_session.driver().step(now_ms / 1000.0); });
  const double took = emscripten_get_now() - started;
  const int64_t steps = m_session.engine().frame() - frame_before;
  if ((steps != 0 || m_draw_ms > 0.0) && m_times.size() < kMostFrameTimes) {
    // Drawing happens inside the timed step, so logic is what remains: 9 ms taken with 3 drawing
    // and 2 showing leaves 4.
    m_times.push_back({static_cast<float>(took - m_draw_ms - m_show_ms),
                       static_cast<float>(m_draw_ms), static_cast<float>(m_show_ms),
                       static_cast<int>(steps)});
  }
  if (m_sound_held && !m_away && !paused()) hold_sound(false);  // the tap that played on
  // The copy to the browser's storage follows the frame's own commit, never one of its own.
  if (commits_written() != commits_before) page_committed();
  if (m_session.driver().finished()) finish();
  return !m_finished;
}

eng::Renderer& WebGame::canvas_renderer() {
  if (!m_renderer) m_renderer = eng::Renderer::create(*m_warnings, m_font_dir);
  return *m_renderer;
}

// Called by the driver from within frame(). The screen takes the pause state along with the scene,
// while the canvas renderer lays the pause overlay on top afterwards.
void WebGame::show(const eng::Scene& scene) {
  m_shown = true;
  const double started = emscripten_get_now();
  if (m_screen) {
    m_screen->draw(scene, m_session.engine().paused(), m_session.engine().pause_switch_look());
    const double drawn = emscripten_get_now();
    m_draw_ms += drawn - started;
    m_screen->present();
    page_frame_drawn();
    m_show_ms += emscripten_get_now() - drawn;
    return;
  }
  m_renderer->draw(scene);
  if (m_session.engine().paused())
    m_renderer->draw_pause_overlay(m_session.engine().pause_switch_look());
  const double drawn = emscripten_get_now();
  m_draw_ms += drawn - started;
  show_canvas(m_renderer->canvas());
  m_show_ms += emscripten_get_now() - drawn;
}

void WebGame::finish() {
  // Set before the outputs are written, so if writing them throws, later frame() calls return at
  // once instead of finishing again.
  m_finished = true;
  m_session.finish([&] {
    // The picture is drawn afresh on the canvas renderer, since a game drawn through m_screen has
    // left nothing there.
    eng::Renderer& canvas = canvas_renderer();
    if (m_session.engine().active_scene()) canvas.draw(*m_session.engine().active_scene());
    std::string error;
    auto png = eng::encode_png(canvas.canvas(), error);
    if (!png) throw std::runtime_error("the PNG encoder failed: " + error);
    return std::move(*png);
  });
  page_finished();
}

// Follows one press at a time, so the engine gets presses and releases strictly in turn: a second
// press while one is down is dropped, as is a release with no press before it.
void WebGame::pointer(bool press, float x, float y) {
  const eng::Vec2 p{x, y};
  eng::PointerInput& input = m_session.engine().pointer();
  if (press) {
    // A press on a bar beside the canvas lands on nothing; the release of a press always counts,
    // clamped to the edge, so a finger dragged off the canvas still lets go.
    if (m_down || !eng::on_canvas(p)) return;
    m_down = true;
    input.queue(eng::PointerEvent{eng::PointerEvent::Kind::Press, p, {}, false});
  } else {
    if (!m_down) return;
    m_down = false;
    input.queue(
        eng::PointerEvent{eng::PointerEvent::Kind::Release, eng::clamp_to_canvas(p), {}, false});
  }
}

void WebGame::page_away() {
  if (m_finished) return;
  m_away = true;
  m_session.engine().request_pause();
  hold_sound(true);
  // A browser may discard a hidden page without another call, so progress is committed now.
  commit_save();
  // A hidden page gets no frames until it is shown again; that time is not owed.
  m_session.driver().hold();
}

// If the game is still paused the sound stays held, and frame() lets it go once play resumes.
void WebGame::page_back() {
  m_away = false;
  if (!paused()) hold_sound(false);
}

bool WebGame::paused() {
  return m_session.engine().paused();
}

// Repeated requests for the same state stop here, so the backend hears only changes.
void WebGame::hold_sound(bool held) {
  if (held == m_sound_held) return;
  m_sound_held = held;
  m_session.engine().audio().backend().pause_all(held);
}

void WebGame::commit_save() {
  if (!m_finished) m_session.engine().store().commit();
}

void WebGame::fold_save() {
  // Commits first, so that the log being folded includes the latest changes.
  commit_save();
  m_session.engine().store().fold_log();
}

int64_t WebGame::commits_written() {
  return m_session.engine().store().commits_written();
}

std::string WebGame::report_json() {
  return app::build_report(m_session.engine()).dump();
}

// Gives "x,y" for the first shown object of that name that can be pressed, or an empty string when
// there is no scene or no match.
std::string WebGame::control_centre(const std::string& name) {
  std::string where;
  if (eng::Scene* scene = m_session.engine().active_scene()) {
    scene->visit([&](eng::GameObject& o) {
      // The visit goes on after a match, so a filled result is what makes it skip the rest.
      if (!where.empty() || o.name() != name || !o.shown_in_hierarchy()) return;
      if (!o.get<eng::Button>() && !o.get<eng::PointerDownTrigger>()) return;
      where = std::to_string(o.position().x) + "," + std::to_string(o.position().y);
    });
  }
  return where;
}

}  // namespace nestward::web

namespace nestward::web {

// The four arrays run in parallel: entry i of each belongs to the same recorded frame. Two frames
// of 1 and 0 steps give "steps":[1,0], and with none recorded the arrays are empty.
std::string WebGame::frame_times_json() const {
  std::ostringstream out;
  // The deduced member pointer lets one lambda print both the float times and the int steps.
  const auto list = [&](const char* name, auto FrameTime::*field) {
    out << '"' << name << "\":[";
    for (size_t i = 0; i < m_times.size(); ++i) out << (i ? "," : "") << m_times[i].*field;
    out << ']';
  };
  out << '{';
  list("logic", &FrameTime::logic_ms);
  out << ',';
  list("draw", &FrameTime::draw_ms);
  out << ',';
  list("show", &FrameTime::show_ms);
  out << ',';
  list("steps", &FrameTime::steps);
  out << '}';
  return out.str();
}

}  // namespace nestward::web

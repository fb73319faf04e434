#include "app/presenter.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "app/frame_stats.hpp"
#include "app/present_pacer.hpp"
#include "engine/audio/audio_opened_aside.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/base/warn.hpp"
#include "engine/device/device.hpp"
#include "engine/device/sdl_device.hpp"
#include "engine/render/png_encoder.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/window.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/frame_driver.hpp"
#include "engine/store/save_store.hpp"

namespace nestward::app {

namespace {

// Unix time in milliseconds: a benchmark that noted when it started the program reads the time
// to the first frame from it.
double unix_ms_now() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string draw_png(eng::Renderer* renderer, eng::Engine& engine) {
  if (!renderer) throw std::runtime_error("no renderer could be started");
  if (!engine.active_scene()) throw std::runtime_error("no scene is loaded");
  renderer->draw(*engine.active_scene());
  if (engine.paused()) renderer->draw_pause_overlay(engine.pause_switch_look());
  std::string error;
  auto png = eng::encode_png(renderer->canvas(), error);
  if (!png) throw std::runtime_error("the PNG encoder failed: " + error);
  return std::move(*png);
}

std::optional<eng::DisplayPath> forced_display_path(std::ostream& err) {
  const char* value = std::getenv("NESTWARD_DISPLAY");
  bool unknown = false;
  auto path = eng::forced_display_path(value, &unknown);
  if (unknown)
    eng::warn(err, "NESTWARD_DISPLAY is '", value,
              "', none of 'surface', 'texture' and 'gpu'; choosing by the machine");
  return path;
}

// The present pacer holds frames on the window surface unless NESTWARD_PACER=off: a benchmark
// compares the time from a tap to the egg on screen with and without it.
bool pacing_wanted(std::ostream& err) {
  const char* value = std::getenv("NESTWARD_PACER");
  if (value == nullptr || std::string_view(value) == "on") return true;
  if (std::string_view(value) == "off") return false;
  eng::warn(err, "NESTWARD_PACER is '", value, "', neither 'on' nor 'off'; pacing frames");
  return true;
}

// No window and no audio device: as fast as the machine allows, every sound and vibration only
// counted, links never opened.
class HeadlessPresenter final : public Presenter {
 public:
  HeadlessPresenter(std::filesystem::path font_dir, std::ostream& err)
      : m_font_dir(std::move(font_dir)),
        m_err(err),
        m_sdl(eng::SdlContext::create(eng::SdlContext::Mode::Headless)),
        m_device(err) {}

  eng::AudioBackend& audio() override { return m_audio; }
  eng::Device& device() override { return m_device; }
  void open(const BuildGame& build) override { build(); }

  void run(eng::Engine& engine, eng::FrameDriver& driver) override {
    // A made-up clock one logic frame further each call: one frame per step, as fast as it goes.
    int64_t calls = 0;
    driver.step(0.0);
    m_first_frame_unix_ms = unix_ms_now();
    while (!driver.finished()) {
      // SIGINT and SIGTERM reach us as a quit event; looking every few frames costs nothing.
      if (engine.frame() % 8 == 0 && m_sdl && m_sdl->quit_requested()) return;
      driver.step(static_cast<double>(++calls) / eng::kFramesPerSecond);
    }
  }

  // A headless report depends on nothing but the run's inputs, so that two runs can be compared;
  // a benchmark asks for the time through the environment.
  nlohmann::json frame_stats() const override {
    const char* wanted = std::getenv("NESTWARD_REPORT_TIMES");
    if (wanted == nullptr || std::string_view(wanted) != "1") return nullptr;
    return {{"first_frame_unix_ms", m_first_frame_unix_ms}};
  }

  std::string screenshot(eng::Engine& engine) override {
    if (!m_renderer) m_renderer = eng::Renderer::create(m_err, m_font_dir);
    return draw_png(m_renderer.get(), engine);
  }

 private:
  std::filesystem::path m_font_dir;
  std::ostream& m_err;
  std::unique_ptr<eng::SdlContext> m_sdl;
  eng::NullAudioBackend m_audio;
  eng::Device m_device;
  std::unique_ptr<eng::Renderer> m_renderer;
  double m_first_frame_unix_ms = 0;
};

// A real window at a steady 60 Hz logic step whatever the display rate; the game holds still
// while the window is minimised or loses focus, and shows the pause overlay when it comes back.
class WindowPresenter final : public Presenter {
 public:
  WindowPresenter(const Options& options, std::filesystem::path font_dir, std::ostream& err)
      : m_options(options),
        m_font_dir(std::move(font_dir)),
        m_err(err),
        m_audio([&err]() -> std::unique_ptr<eng::AudioBackend> {
          return eng::OpenALBackend::create(err);
        }),
        m_sdl(eng::SdlContext::create(eng::SdlContext::Mode::Windowed,
                                      eng::SdlContext::VideoStart::Later)),
        m_device(err),
        m_paced(pacing_wanted(err)) {}

  eng::AudioBackend& audio() override { return m_audio; }
  eng::Device& device() override { return m_device; }

  void open(const BuildGame& build) override {
    // The game is built and its first picture drawn before SDL's video starts, on this thread
    // alone. Built beside it on a second thread, it cost more than it saved: once a program has
    // a second thread, every character libX11 reads of the keyboard's compose table (the biggest
    // part of video's start-up) takes a lock, and the two threads slowed each other down. A
    // build that fails (a locked save, a bad script) opens no window at all.
    m_renderer = eng::Renderer::create(m_err, m_font_dir);
    const Game game = build();
    m_paused_engine = &game.engine;
    game.driver.draw = [this](const eng::Scene& scene) { draw(scene); };
    game.driver.step(0.0);  // starts the clock and draws the first picture
    game.driver.draw = nullptr;
    m_sdl->start_video();
    refuse_windowless_driver();
    m_window = eng::Window::create(m_options.window_width, m_options.window_height,
                                   m_options.fullscreen, m_err, forced_display_path(m_err));
    // With a GPU the frames are drawn on the window itself from here on; the canvas stays for
    // screenshots.
    if (SDL_Renderer* screen = m_window->screen())
      m_screen = eng::Renderer::create_on_screen(screen, m_err, m_font_dir);
    present();
    // What the first picture does not need waits for it: the splash opens on no label and no
    // sound. The fonts and the sound device load on threads of their own from here, and the save's
    // log is folded back into its file on one.
    m_renderer->text_cache().load_aside();
    if (m_screen) m_screen->text_cache().load_aside();
    m_audio.start_opening();
    game.engine.store().checkpoint_aside();
    m_device.display_started();
  }

  void run(eng::Engine& engine, eng::FrameDriver& driver) override {
    const auto start = Clock::now();
    auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const std::clock_t cpu_start = std::clock();
    double draw_ms = 0;
    double step_at = 0;
    driver.draw = [&](const eng::Scene& scene) {
      const auto started = Clock::now();
      // When the last logic step that ran was due: the next one is due a frame later.
      const double due = step_at + driver.seconds_to_next(step_at) - 1.0 / eng::kFramesPerSecond;
      draw(scene);
      const double prepare_ms = prepare();
      if (m_paced && m_window->display_path() == eng::DisplayPath::Surface) {
        const double held = m_pacer.hold(now() - due);
        if (held > 0) std::this_thread::sleep_for(std::chrono::duration<double>(held));
      }
      show(prepare_ms);
      draw_ms = ms_since(started);
    };
    m_paused_engine = &engine;
    bool paused = false;
    bool audio_held = false;
    while (!driver.finished()) {
      const auto polled = m_window->poll(engine.pointer());
      if (polled.quit) break;
      if (polled.paused != paused) {
        paused = polled.paused;
        // Coming back shows the pause overlay: play goes on at the player's tap, never straight
        // into whatever was ahead.
        if (paused) {
          engine.request_pause();
          engine.store().commit();
        }
        driver.hold();
        m_last_shown.reset();  // a pause is no late frame
      }
      if (paused || engine.paused()) {
        if (!audio_held) audio().pause_all(true);
        audio_held = true;
      } else if (audio_held) {
        audio().pause_all(false);
        audio_held = false;
      }
      if (paused) {
        if (polled.redraw) present();
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      const double at = now();
      step_at = at;
      const int64_t frame_before = engine.frame();
      const auto started = Clock::now();
      draw_ms = 0;
      const bool drew = driver.step(at);
      // Logic frames are timed together; one display frame seldom runs more than one.
      if (const int64_t frames = engine.frame() - frame_before; frames > 0) {
        const double each = (ms_since(started) - draw_ms) / static_cast<double>(frames);
        for (int64_t i = 0; i < frames; ++i) m_stats.add(FrameStats::Part::Step, each);
      }
      if (drew) continue;
      if (polled.redraw) {
        present();
      } else {
        // No step ran, so the picture would be the same one again: sleep until the next is due.
        std::this_thread::sleep_for(std::chrono::duration<double>(driver.seconds_to_next(at)));
      }
    }
    driver.draw = nullptr;  // it holds this call's locals
    m_paused_engine = nullptr;
    m_stats.set_run_time(static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC,
                         std::chrono::duration<double>(Clock::now() - start).count());
  }

  nlohmann::json frame_stats() const override { return m_stats.to_json(); }

  std::string screenshot(eng::Engine& engine) override {
    return draw_png(m_renderer.get(), engine);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  // SDL falls back to a driver that shows nothing when the display cannot be reached; a player
  // would wait for a window that never comes, and a script would pass unseen.
  static void refuse_windowless_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view chosen = driver ? driver : "";
    if (chosen != "offscreen" && chosen != "dummy") return;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && std::string_view(asked) == chosen) return;  // asked for by name
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = "no display is named (DISPLAY is not set)";
    if (display && *display) {
      where = std::string("the display ") + display + " cannot be reached";
    } else if (wayland && *wayland) {
      where = std::string("the Wayland display ") + wayland + " cannot be reached";
    }
    throw std::runtime_error("cannot open a window: " + where + " (SDL found only its '" +
                             std::string(chosen) + "' driver); start a display or use --headless");
  }

  void draw(const eng::Scene& scene) {
    const auto started = Clock::now();
    eng::Renderer& renderer = m_screen ? *m_screen : *m_renderer;
    renderer.draw(scene);
    if (m_paused_engine && m_paused_engine->paused())
      renderer.draw_pause_overlay(m_paused_engine->pause_switch_look());
    m_stats.add(FrameStats::Part::Draw, ms_since(started));
  }

  // Shows the canvas as it is, timing the present and the interval since the last one. On the GPU
  // path there is no finished picture to show again, so the frame is drawn anew.
  void present() {
    if (m_screen && m_paused_engine && m_paused_engine->active_scene())
      draw(*m_paused_engine->active_scene());
    show(prepare());
  }
  // Copies the canvas into the window's next picture; returns how long that took, in ms.
  double prepare() {
    const auto started = Clock::now();
    m_window->prepare(m_renderer->canvas());
    return ms_since(started);
  }
  // Puts up the picture prepared `prepare_ms` before (the present's time counts both halves).
  void show(double prepare_ms) {
    const auto started = Clock::now();
    m_window->show();
    const auto presented = Clock::now();
    m_stats.add(FrameStats::Part::Present, prepare_ms + ms_since(started));
    if (m_last_shown)
      m_stats.add(FrameStats::Part::Interval,
                  std::chrono::duration<double, std::milli>(presented - *m_last_shown).count());
    m_last_shown = presented;
    // When the picture went up, before the gamepads' scan that follows the first one.
    m_stats.set_first_shown(unix_ms_now());
    m_sdl->start_input_devices();
  }

  Options m_options;
  std::filesystem::path m_font_dir;
  std::ostream& m_err;
  eng::AudioOpenedAside m_audio;
  std::unique_ptr<eng::SdlContext> m_sdl;
  eng::SdlDevice m_device;
  std::unique_ptr<eng::Window> m_window;
  std::unique_ptr<eng::Renderer> m_screen;  // on the GPU path; goes before the window's renderer
  std::unique_ptr<eng::Renderer> m_renderer;
  FrameStats m_stats;
  PresentPacer m_pacer;
  bool m_paced;
  std::optional<Clock::time_point> m_last_shown;
  const eng::Engine* m_paused_engine = nullptr;  // the engine run() drives, for its pause overlay
};

}  // namespace

std::unique_ptr<Presenter> make_presenter(const Options& options,
                                          const std::filesystem::path& asset_dir,
                                          std::ostream& err) {
  const auto fonts = asset_dir / "fonts";
  if (options.headless) return std::make_unique<HeadlessPresenter>(fonts, err);
  return std::make_unique<WindowPresenter>(options, fonts, err);
}

}  // namespace nestward::app

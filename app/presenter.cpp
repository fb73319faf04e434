#include "app/presenter.hpp"

#include <SDL.h>

#include <algorithm>
#include <ostream>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/device/sdl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/window.hpp"
#include "engine/store/save_store.hpp"

namespace nestward::app {

namespace {

bool draw_and_save(eng::Renderer& renderer, eng::Engine& engine,
                   const std::filesystem::path& file) {
  if (!engine.active_scene()) return false;
  renderer.draw(*engine.active_scene());
  return renderer.save_png(file);
}

// No window and no audio device: as fast as the machine allows, every sound and vibration only
// counted, links never opened.
class HeadlessPresenter final : public Presenter {
 public:
  HeadlessPresenter(std::filesystem::path font_dir, std::ostream& err)
      : m_font_dir(std::move(font_dir)),
        m_err(err),
        m_sdl(eng::SdlContext::create(eng::SdlContext::Mode::Headless, err)),
        m_device(err) {}

  eng::AudioBackend& audio() override { return m_audio; }
  eng::Device& device() override { return m_device; }

  void run(eng::Engine& engine, const std::function<void()>& step,
           const std::function<bool()>& done) override {
    while (!done()) {
      // SIGINT and SIGTERM reach us as a quit event; looking every few frames costs nothing.
      if (engine.frame() % 8 == 0 && m_sdl && m_sdl->quit_requested()) return;
      step();
    }
  }

  bool screenshot(eng::Engine& engine, const std::filesystem::path& file) override {
    if (!m_renderer) m_renderer = eng::Renderer::create(m_err, m_font_dir);
    return draw_and_save(*m_renderer, engine, file);
  }

 private:
  std::filesystem::path m_font_dir;
  std::ostream& m_err;
  std::unique_ptr<eng::SdlContext> m_sdl;
  eng::NullAudioBackend m_audio;
  eng::Device m_device;
  std::unique_ptr<eng::Renderer> m_renderer;
};

// A real window at a steady 60 Hz logic step whatever the display rate; the game holds still
// while the window is minimised or loses focus.
class WindowPresenter final : public Presenter {
 public:
  WindowPresenter(const Options& options, const std::filesystem::path& font_dir, std::ostream& err)
      : m_sdl(eng::SdlContext::create(eng::SdlContext::Mode::Windowed, err)),
        m_window(eng::Window::create(options.window_width, options.window_height,
                                     options.fullscreen, err)),
        m_renderer(eng::Renderer::create(err, font_dir)),
        m_openal(eng::OpenALBackend::create(err)),
        m_device(err) {}

  eng::AudioBackend& audio() override {
    if (m_openal) return *m_openal;
    return m_silent;
  }
  eng::Device& device() override { return m_device; }

  void run(eng::Engine& engine, const std::function<void()>& step,
           const std::function<bool()>& done) override {
    const double frame = 1.0 / 60.0;
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double owed = 0.0;
    bool paused = false;
    while (!done()) {
      const auto polled = m_window->poll(engine.pointer());
      if (polled.quit) return;
      if (polled.paused != paused) {
        paused = polled.paused;
        audio().pause_all(paused);
        if (paused) engine.store().commit();
        last = SDL_GetPerformanceCounter();
        owed = 0.0;
      }
      if (paused) {
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      const uint64_t now = SDL_GetPerformanceCounter();
      owed = std::min(owed + static_cast<double>(now - last) / ticks_per_second, 0.25);
      last = now;
      while (owed >= frame && !done()) {
        step();
        owed -= frame;
      }
      if (engine.active_scene()) m_renderer->draw(*engine.active_scene());
      m_window->present(m_renderer->canvas());
    }
  }

  bool screenshot(eng::Engine& engine, const std::filesystem::path& file) override {
    return draw_and_save(*m_renderer, engine, file);
  }

 private:
  std::unique_ptr<eng::SdlContext> m_sdl;
  std::unique_ptr<eng::Window> m_window;
  std::unique_ptr<eng::Renderer> m_renderer;
  std::unique_ptr<eng::OpenALBackend> m_openal;
  eng::NullAudioBackend m_silent;
  eng::SdlDevice m_device;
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

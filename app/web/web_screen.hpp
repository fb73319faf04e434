#pragma once

#include <SDL.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/base/sdl_handles.hpp"
#include "engine/render/renderer.hpp"

namespace eng {
class Scene;
}

namespace nestward::web {

// The page's canvas drawn by WebGL, through SDL's OpenGL ES renderer, at the canvas's own device
// pixels. The page sizes the canvas (its CSS size times devicePixelRatio) and owns every event:
// SDL's handlers for the page's touches, keys and focus are taken off as soon as SDL puts them on.
class WebScreen {
 public:
  // Null, with the reason in a warning, when the page offers no WebGL; null too where WebGL
  // rasterises on the CPU (SwiftShader, as on a machine without a GPU) unless `forced`: drawing
  // the whole screen there costs more than the software canvas. Needs SDL's video started.
  static std::unique_ptr<WebScreen> open(std::ostream& warnings,
                                         const std::filesystem::path& font_dir, bool forced);
  WebScreen(const WebScreen&) = delete;
  WebScreen& operator=(const WebScreen&) = delete;
  ~WebScreen();

  // Draws the frame (with the pause card over it when `paused`) at the canvas's size right now,
  // into SDL's queue of drawing calls.
  void draw(const eng::Scene& scene, bool paused,
            const std::optional<eng::PauseSwitchLook>& control);
  // Hands the queued calls to WebGL; the browser shows the frame when the animation callback
  // returns.
  void present();

 private:
  WebScreen(eng::WindowPtr window, eng::SdlRendererPtr renderer, std::ostream& warnings,
            const std::filesystem::path& font_dir);
  // Follows the canvas when the page has resized it.
  void follow_canvas_size();

  eng::WindowPtr m_window;
  eng::SdlRendererPtr m_sdl;
  std::unique_ptr<eng::Renderer> m_renderer;  // its textures go before the renderer they are of
  int m_width = 0;
  int m_height = 0;
};

}  // namespace nestward::web

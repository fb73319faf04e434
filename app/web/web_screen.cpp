#include "app/web/web_screen.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <ostream>
#include <stdexcept>

#include "app/web/page.hpp"
#include "engine/base/warn.hpp"
#include "engine/render/display_path.hpp"

namespace nestward::web {

namespace {

// The page's canvas as SDL's video names it: Module.canvas, which the page sets (the site links
// with the find-event-target rule that maps "#canvas" to it).
constexpr const char* kCanvas = "#canvas";

// Every handler SDL's video puts on the page when it makes its window. The page turns touches,
// the mouse, focus and visibility into the game's own calls; SDL's copies would refuse the
// browser's default actions behind the page's back and fill a queue nobody reads.
void take_off_sdl_handlers() {
  emscripten_set_mousemove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseenter_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_wheel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, 0, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
}

// clang-format off
// What draws the page's WebGL (the browser names it only through the debug extension), asked of
// a throwaway canvas so that the page's own canvas gets no context it would not keep: written
// into `out`, empty when it cannot be told.
EM_JS(void, js_webgl_renderer, (char* out, int size), {
  var name = "";
  try {
    var gl = document.createElement("canvas").getContext("webgl");
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "");
    var lose = gl && gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
  } catch (e) {
    name = "";
  }
  stringToUTF8(name, out, size);
});
// clang-format on

bool canvas_size(int* width, int* height) {
  return emscripten_get_canvas_element_size(kCanvas, width, height) == EMSCRIPTEN_RESULT_SUCCESS &&
         *width > 0 && *height > 0;
}

}  // namespace

std::unique_ptr<WebScreen> WebScreen::open(std::ostream& warnings,
                                           const std::filesystem::path& font_dir, bool forced) {
  if (!forced) {
    std::array<char, 256> name{};
    js_webgl_renderer(name.data(), static_cast<int>(name.size()));
    if (eng::is_software_gl(name.data())) return nullptr;
  }
  // The page gives the canvas its device pixels first, so the window starts at that size.
  page_screen_on_gpu(true);
  int width = 0, height = 0;
  eng::WindowPtr window;
  eng::SdlRendererPtr renderer;
  // WebGL 1 is OpenGL ES 2, what SDL's renderer asks for; asked for up front, the window is made
  // once rather than made again by the renderer.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Nothing is drawn with depth or stencil: no buffers for them at the screen's size.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  if (canvas_size(&width, &height))
    window.reset(SDL_CreateWindow("Nestward", 0, 0, width, height, SDL_WINDOW_OPENGL));
  if (window) {
    // No vsync asked for: the browser's animation callback already paces every frame.
    renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  }
  take_off_sdl_handlers();
  if (!renderer) {
    eng::warn(warnings, "no WebGL renderer (", SDL_GetError(), "); drawing on the CPU");
    renderer.reset();
    window.reset();
    page_screen_on_gpu(false);
    return nullptr;
  }
  return std::unique_ptr<WebScreen>(
      new WebScreen(std::move(window), std::move(renderer), warnings, font_dir));
}

WebScreen::WebScreen(eng::WindowPtr window, eng::SdlRendererPtr renderer, std::ostream& warnings,
                     const std::filesystem::path& font_dir)
    : m_window(std::move(window)),
      m_sdl(std::move(renderer)),
      m_renderer(eng::Renderer::create_on_screen(m_sdl.get(), warnings, font_dir)) {
  SDL_GetWindowSize(m_window.get(), &m_width, &m_height);
}

WebScreen::~WebScreen() = default;

void WebScreen::follow_canvas_size() {
  int width = 0, height = 0;
  if (!canvas_size(&width, &height) || (width == m_width && height == m_height)) return;
  m_width = width;
  m_height = height;
  SDL_SetWindowSize(m_window.get(), width, height);
  SDL_RenderSetViewport(m_sdl.get(), nullptr);
}

void WebScreen::draw(const eng::Scene& scene, bool paused,
                     const std::optional<eng::PauseSwitchLook>& control) {
  follow_canvas_size();
  m_renderer->draw(scene);
  if (paused) m_renderer->draw_pause_overlay(control);
}

void WebScreen::present() {
  SDL_RenderPresent(m_sdl.get());
  // SDL queues window events for a reader the page does not have.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace nestward::web

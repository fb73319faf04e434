#pragma once

#include <SDL.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/sdl_handles.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/render/display_path.hpp"
#include "engine/render/letterbox.hpp"

namespace eng {

// The desktop window: shows finished canvases letterboxed at any size and turns window events
// into canvas-space pointer events.
//
// Display path: unless one is forced, the window's own surface where the display has no GPU or
// its OpenGL renders on the CPU, otherwise the GPU path: the caller draws each frame straight
// onto screen() (a Renderer made with create_on_screen) at the window's drawable size, and
// show() presents it. The surface and texture paths show a finished canvas, at 1:1 and scaled
// smoothly otherwise. The GPU and texture paths wait for the display's refresh; the surface path
// returns at once and the caller paces itself. A forced GPU path on a machine with no accelerated
// renderer falls back to the surface, with a warning.
//
// Pointer mapping: a press that lands on a black bar is ignored (nothing is there to press); a
// release is always delivered, clamped to the canvas edge, so a press dragged off the canvas
// still lets go. Only the left mouse button and the first finger down count.
//
// Keys and gamepads: Space, Up and a gamepad's south button are a finger on no control (down on
// press, up on release, so the release is the tap); Escape and the gamepad's east and start
// buttons are "back". One source holds the pointer at a time; the others wait for it to let go.
//
// Focus: losing it or being minimised pauses, but only once the window has had focus, so a
// window on a bare X server (no window manager hands out focus) is never held.
class Window {
 public:
  struct PollResult {
    bool quit = false;
    bool paused = false;  // focus lost or minimised, until it comes back
    bool redraw = false;  // the window's pixels were lost or resized: show the canvas again
  };

  // Throws std::runtime_error with SDL's message when no window can be made.
  // `forced` picks the display path; otherwise the machine decides (see above).
  static std::unique_ptr<Window> create(int width, int height, bool fullscreen,
                                        std::ostream& warnings,
                                        std::optional<DisplayPath> forced = std::nullopt);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Uploads the canvas and shows it letterboxed with black bars. The window appears with the
  // first one. On the GPU path there is no canvas to upload: the picture is what was drawn on
  // screen(), and `canvas` is not read.
  void present(SDL_Surface* canvas) {
    prepare(canvas);
    show();
  }
  // The two halves of present(): the canvas copied into the window's next picture, and that
  // picture put up. A frame held for an even pace does its copying before the wait, so that only
  // the display's own work lies between the wait's end and the picture going up.
  void prepare(SDL_Surface* canvas);
  void show();
  void toggle_fullscreen();
  bool fullscreen() const { return m_fullscreen; }
  // Handles every pending event: pointer events go to `pointer`; F11 and Alt+Enter toggle
  // fullscreen.
  PollResult poll(PointerInput& pointer);

  // The canvas placement in the drawable (pixel) size of the window right now.
  Letterbox letterbox() const;
  // Draws the canvas as present() would and reads the canvas area back, without showing it.
  // Tests use it to check that the window shows the canvas pixel for pixel.
  SurfacePtr read_back(SDL_Surface* canvas);
  SDL_Window* handle() const { return m_window.get(); }
  DisplayPath display_path() const {
    return !m_renderer ? DisplayPath::Surface
                       : (m_texture ? DisplayPath::Texture : DisplayPath::Gpu);
  }
  // The renderer to draw each frame on, on the GPU path; null otherwise.
  SDL_Renderer* screen() const { return m_texture ? nullptr : m_renderer.get(); }

 private:
  Window(WindowPtr window, SdlRendererPtr renderer, TexturePtr texture, bool fullscreen,
         std::ostream& warnings);
  // Puts the canvas and its bars where the next present shows them; false when it cannot.
  bool compose(SDL_Surface* canvas);
  bool compose_on_surface(SDL_Surface* canvas);
  bool compose_on_texture(SDL_Surface* canvas);
  void warn_once(const char* what);
  void drawable_size(int* w, int* h) const;
  // A window-coordinate point (SDL reports mouse positions in points) in drawable pixels.
  Vec2 to_pixels(float x, float y) const;
  void pointer_event(PointerInput& pointer, bool press, Vec2 drawable_pixel);
  // A key or gamepad button that taps or presses the focused control: `source` tells which one
  // holds the pointer, `key` what the engine makes of its press (its release ends the same).
  void tap_source(PointerInput& pointer, bool down, int source, FocusKey key);
  void controller_added(int device_index);

  WindowPtr m_window;
  SdlRendererPtr m_renderer;  // both empty on the surface path
  TexturePtr m_texture;       // empty on the GPU path
  std::ostream* m_warnings;
  bool m_fullscreen;
  bool m_paused = false;
  bool m_minimised = false;
  bool m_focus_lost = false;
  bool m_down = false;
  bool m_had_focus = false;
  int m_tap_source = 0;                 // the key or gamepad button holding the pointer, 0 for none
  FocusKey m_tap_key = FocusKey::None;  // and what its press was
  std::vector<GameControllerPtr> m_controllers;
  SDL_FingerID m_finger = 0;
  bool m_finger_down = false;
  bool m_warned_upload = false;
  bool m_shown = false;
};

}  // namespace eng

/*
 * Opens the window, shows each finished frame in it and turns SDL's events into pointer, focus and
 * back input. create() settles how frames reach the screen: drawn by a GPU renderer, uploaded as a
 * canvas texture, or copied to the window's own pixels. For each frame prepare() comes first and
 * fits the canvas into a letterbox, then show() presents it. poll() empties the event queue;
 * mouse, finger, key and gamepad presses pass through shared state that lets one of them hold the
 * pointer at a time.
 */
#include "engine/render/window.hpp"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/warn.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/render/system_allocations.hpp"

namespace eng {

namespace {

constexpr int kWidth = static_cast<int>(kCanvasWidth);
constexpr int kHeight = static_cast<int>(kCanvasHeight);

// Reads SDL's last error, so call it before another SDL call can replace that text.
std::runtime_error sdl_failure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

// A renderer that draws with the GPU and can draw into textures (for cached pictures), waiting for
// the display's refresh where it can; empty when the machine has none.
SdlRendererPtr accelerated_renderer(SDL_Window* window) {
  const Uint32 needs = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  // Waiting for the refresh is a wish, not a need: when no such renderer can be made, the same
  // request goes out without it.
  SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, needs | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, needs));
  SDL_RendererInfo info;
  if (renderer && (SDL_GetRendererInfo(renderer.get(), &info) != 0 ||
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0))
    renderer.reset();
  return renderer;
}

}  // namespace

// Throws when the window, a plain renderer, the canvas texture or the window's pixels cannot be
// had. A missing GPU renderer is no error: the window falls back to its own pixels.
std::unique_ptr<Window> Window::create(int width, int height, bool fullscreen,
                                       std::ostream& warnings, std::optional<DisplayPath> forced) {
  // One bad side replaces both, so 800 by 0 opens at the canvas size rather than at a mixed shape.
  if (width <= 0 || height <= 0) {
    width = kWidth;
    height = kHeight;
  }
  // Hidden until its first picture: no empty window first, and none at all for a run that
  // fails while the window is still opening.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Lives to the end of the function, so it covers the renderers made below as well as the window.
  const SystemAllocations system;
  WindowPtr window(SDL_CreateWindow("Nestward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags));
  if (!window) throw sdl_failure("cannot open a window");
  SDL_SetWindowMinimumSize(window.get(), 160, 90);

  SdlRendererPtr renderer;
  TexturePtr texture;
  // A forced path wins over the probe, though the probe still runs, as value_or() takes its
  // argument ready made.
  const DisplayPath path =
      forced.value_or(display_may_have_gpu(window.get()) ? DisplayPath::Gpu : DisplayPath::Surface);
  if (path == DisplayPath::Texture) {
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
      warn(warnings, "no vsync renderer (", SDL_GetError(), "); using any renderer");
      renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    }
    if (!renderer) throw sdl_failure("cannot make a renderer for the window");
  } else if (path == DisplayPath::Gpu) {
    renderer = accelerated_renderer(window.get());
    // A GL that rasterises on the CPU would draw the whole window in software, slower than the
    // canvas; unless asked for, such a window shows the canvas on its own pixels instead.
    if (renderer && !forced && is_software_gl(gl_renderer_of(renderer.get()))) renderer.reset();
    // Only a caller who asked for the GPU hears of this; otherwise falling back is the ordinary
    // choice.
    if (!renderer && forced)
      warn(warnings, "no accelerated renderer (", SDL_GetError(), "); showing the canvas instead");
  }
  // A GPU renderer gets no canvas texture, since frames are drawn on it directly.
  if (renderer && path == DisplayPath::Texture) {
    // Streaming, because the whole picture is replaced each frame. Its size is fixed to the
    // canvas, which is why compose() turns away any other size.
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_XRGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
    if (!texture) throw sdl_failure("cannot make the window's canvas texture");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  } else if (!renderer) {
    // Plain window pixels (X11 shared memory), not SDL's own texture behind the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Reached with no renderer left, whether none was wanted or the GPU one was dropped; SDL does
    // not let a window's surface and a renderer be used together. Asking now makes a failure
    // surface here instead of at the first frame.
    if (!SDL_GetWindowSurface(window.get())) throw sdl_failure("cannot get the window's pixels");
  }
  return std::unique_ptr<Window>(
      new Window(std::move(window), std::move(renderer), std::move(texture), fullscreen, warnings));
}

Window::Window(WindowPtr window, SdlRendererPtr renderer, TexturePtr texture, bool fullscreen,
               std::ostream& warnings)
    : m_window(std::move(window)),
      m_renderer(std::move(renderer)),
      m_texture(std::move(texture)),
      m_warnings(&warnings),
      m_fullscreen(fullscreen) {}

// The texture belongs to the renderer, the renderer to the window: members go in reverse order.
Window::~Window() = default;

// Gives pixels, not window units; on a high-DPI display the two differ. With a renderer its output
// size counts, as that is what drawing is measured in.
void Window::drawable_size(int* w, int* h) const {
  if (m_renderer)
    SDL_GetRendererOutputSize(m_renderer.get(), w, h);
  else
    SDL_GetWindowSizeInPixels(m_window.get(), w, h);
}

// Worked out afresh on each call, so a resize needs no bookkeeping.
Letterbox Window::letterbox() const {
  int w = 0, h = 0;
  drawable_size(&w, &h);
  return fit(w, h);
}

// One flag serves every message: after the first failure, whichever it was, the rest stay silent,
// so a fault that returns each frame does not flood the output.
void Window::warn_once(const char* what) {
  if (m_warned_upload) return;
  warn(*m_warnings, what, ": ", SDL_GetError());
  m_warned_upload = true;
}

// False means the canvas did not reach the window. On the GPU path `canvas` is not looked at and
// may be null.
bool Window::compose(SDL_Surface* canvas) {
  if (display_path() == DisplayPath::Gpu) return true;  // drawn on screen() already
  if (!canvas || canvas->w != kWidth || canvas->h != kHeight) {
    warn_once("cannot show the canvas");
    return false;
  }
  return m_renderer ? compose_on_texture(canvas) : compose_on_surface(canvas);
}

bool Window::compose_on_texture(SDL_Surface* canvas) {
  // Starts as a failure, so a conversion that yields nothing is reported like a failed upload.
  int updated = -1;
  // Matching pixels upload straight from the canvas; others go through a converted copy that lives
  // only for this call.
  if (canvas->format->format == SDL_PIXELFORMAT_XRGB8888) {
    updated = SDL_UpdateTexture(m_texture.get(), nullptr, canvas->pixels, canvas->pitch);
  } else {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(canvas, SDL_PIXELFORMAT_XRGB8888, 0));
    if (converted)
      updated = SDL_UpdateTexture(m_texture.get(), nullptr, converted->pixels, converted->pitch);
  }
  if (updated != 0) warn_once("cannot show the canvas");
  SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
  // Clears everything, bars included, because the back buffer's content cannot be relied on after
  // a present.
  SDL_RenderClear(m_renderer.get());
  const Letterbox box = letterbox();
  const SDL_Rect target{box.offset_x, box.offset_y, box.width, box.height};
  SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &target);
  return updated == 0;
}

bool Window::compose_on_surface(SDL_Surface* canvas) {
  // Asked for again each frame: a resize replaces the window's pixels.
  SDL_Surface* pixels = SDL_GetWindowSurface(m_window.get());
  if (!pixels) {
    warn_once("cannot get the window's pixels");
    return false;
  }
  // Fitted to the surface just fetched rather than through letterbox(), so the rectangle agrees
  // with the pixels being written.
  const Letterbox box = fit(pixels->w, pixels->h);
  const SDL_Rect area{box.offset_x, box.offset_y, box.width, box.height};
  // Only the bars are cleared; the canvas covers the rest.
  const SDL_Rect bars[4] = {
      {0, 0, pixels->w, area.y},
      {0, area.y + area.h, pixels->w, pixels->h - area.y - area.h},
      {0, area.y, area.x, area.h},
      {area.x + area.w, area.y, pixels->w - area.x - area.w, area.h},
  };
  // On a 1000 by 800 surface with the canvas at y 100 and 600 high, the top bar covers rows 0 to
  // 99 and the bottom one starts at 700, also 100 high. The side bars come out 0 wide and are
  // skipped.
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(pixels, &bar, SDL_MapRGB(pixels->format, 0, 0, 0));
  // A window too small to hold any canvas has nothing to copy, which counts as shown.
  if (area.w <= 0 || area.h <= 0) return true;

  SurfacePtr converted;
  SDL_Surface* source = canvas;
  // The smooth stretch below works between surfaces of one format, so the canvas is brought to the
  // window's format first.
  if (canvas->format->format != pixels->format->format) {
    converted.reset(SDL_ConvertSurface(canvas, pixels->format, 0));
    if (!converted) {
      warn_once("cannot show the canvas");
      return false;
    }
    source = converted.get();
  }
  // Copy, don't blend. When no conversion was needed this sets the mode on the caller's canvas
  // itself.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  // A copy, because SDL_BlitScaled writes the clipped rectangle back into its argument.
  SDL_Rect to = area;
  const bool whole = area.w == kWidth && area.h == kHeight;
  // At 1:1 a row copy; scaled, the same smooth filter as the texture path.
  const int copied = whole || pixels->format->BytesPerPixel != 4
                         ? SDL_BlitScaled(source, nullptr, pixels, &to)
                         : SDL_SoftStretchLinear(source, nullptr, pixels, &to);
  if (copied != 0) warn_once("cannot show the canvas");
  return copied == 0;
}

// Composes without presenting, so read_back() or more drawing can still come before show().
void Window::prepare(SDL_Surface* canvas) {
  if (!m_shown) {
    // Before composing: a fullscreen window takes its size as it appears.
    const SystemAllocations system;  // mapping the window sets up state the display never frees
    SDL_ShowWindow(m_window.get());
    m_shown = true;
  }
  compose(canvas);
}

// Puts up what was composed last. A renderer made with vsync may wait here for the display's
// refresh.
void Window::show() {
  const SystemAllocations system;  // the display's first frame sets up state it never frees
  if (m_renderer)
    SDL_RenderPresent(m_renderer.get());
  else if (SDL_UpdateWindowSurface(m_window.get()) != 0)
    warn_once("cannot show the window's pixels");
}

// Returns the letterboxed picture without its bars, at window resolution rather than canvas size,
// or null on failure. The canvas paths compose again first; on the GPU path the renderer is read
// as it stands, so call this before show().
SurfacePtr Window::read_back(SDL_Surface* canvas) {
  if (!compose(canvas)) return nullptr;
  const Letterbox box = letterbox();
  SurfacePtr out(
      SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_XRGB8888));
  if (!out) return nullptr;
  SDL_Rect area{box.offset_x, box.offset_y, box.width, box.height};
  if (m_renderer) {
    if (SDL_RenderReadPixels(m_renderer.get(), &area, SDL_PIXELFORMAT_XRGB8888, out->pixels,
                             out->pitch) != 0)
      return nullptr;
    return out;
  }
  SDL_Surface* pixels = SDL_GetWindowSurface(m_window.get());
  if (!pixels) return nullptr;
  // The surface's pixels are copied as they are, with no blending into the new picture.
  SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(pixels, &area, out.get(), nullptr) != 0) return nullptr;
  return out;
}

// The flag changes only once SDL has agreed, so after a failure the next call tries the same
// switch again.
void Window::toggle_fullscreen() {
  const bool next = !m_fullscreen;
  if (SDL_SetWindowFullscreen(m_window.get(), next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    warn(*m_warnings, "cannot switch fullscreen: ", SDL_GetError());
    return;
  }
  m_fullscreen = next;
}

// Mouse events come in window units while the letterbox is in pixels. In a window 800 units wide
// with 1600 pixels, x 100 becomes 200. A window without a size leaves the point unchanged.
Vec2 Window::to_pixels(float x, float y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(m_window.get(), &ww, &wh);
  drawable_size(&dw, &dh);
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * static_cast<float>(dw) / static_cast<float>(ww),
          y * static_cast<float>(dh) / static_cast<float>(wh)};
}

// Queues presses and releases in pairs. A press is dropped while a pointer or a tap is already
// held, or when it lands on the bars.
void Window::pointer_event(PointerInput& pointer, bool press, Vec2 drawable_pixel) {
  const Vec2 p = to_canvas(letterbox(), drawable_pixel.x, drawable_pixel.y);
  if (press) {
    if (m_down || m_tap_source != 0 || !on_canvas(p)) return;
    m_down = true;
    pointer.queue(PointerEvent{PointerEvent::Kind::Press, p, {}, false});
  } else {
    // Without a queued press there is nothing to end, as after a press on the bars. A release out
    // there still counts and is pulled to the canvas edge, so a drag that leaves the picture does
    // not stay held.
    if (!m_down) return;
    m_down = false;
    pointer.queue(PointerEvent{PointerEvent::Kind::Release, clamp_to_canvas(p), {}, false});
  }
}

namespace {

// Tap sources: keys by their key code, gamepad buttons kept apart above every key code.
constexpr int kGamepadSource = 1 << 30;

// The keys that hold the pointer as a finger would: Space taps; Up taps in play and otherwise
// moves the focus; Return and Enter press the focused control (with Alt, Return is fullscreen).
std::optional<FocusKey> held_key(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_SPACE:
      return FocusKey::None;
    case SDLK_UP:
      return FocusKey::TapOrMoveUp;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (key.mod & KMOD_ALT) return std::nullopt;
      return FocusKey::Press;
    default:
      return std::nullopt;
  }
}

// Up is missing on purpose: it goes through held_key(), as it can be a tap as well as a move.
std::optional<FocusMove> focus_move_of(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? FocusMove::Previous : FocusMove::Next;
    case SDLK_LEFT:
      return FocusMove::Left;
    case SDLK_RIGHT:
      return FocusMove::Right;
    case SDLK_DOWN:
      return FocusMove::Down;
    default:
      return std::nullopt;
  }
}

// Here Up is a plain move, since a gamepad taps with a button of its own.
std::optional<FocusMove> focus_move_of(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return FocusMove::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return FocusMove::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return FocusMove::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return FocusMove::Right;
    default:
      return std::nullopt;
  }
}

// A focus move is a single event with no release, and touches neither m_down nor m_tap_source.
void queue_focus_move(PointerInput& pointer, FocusMove move) {
  PointerEvent event{PointerEvent::Kind::Focus, {}, {}, true};
  event.move = move;
  pointer.queue(std::move(event));
}

}  // namespace

// Lets keys and gamepad buttons hold the pointer, one at a time. If Space is down and Enter
// follows, Enter's press is dropped, its release does not match the stored source, and only
// letting go of Space ends the tap.
void Window::tap_source(PointerInput& pointer, bool down, int source, FocusKey key) {
  if (down) {
    if (m_down || m_tap_source != 0) return;
    m_tap_source = source;
    // Kept for the release, which must carry the same key as its press; the `key` given with a
    // release is not used.
    m_tap_key = key;
  } else {
    if (m_tap_source != source) return;
    m_tap_source = 0;
  }
  PointerEvent event{down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, {}, {}, true};
  event.key = m_tap_key;
  pointer.queue(std::move(event));
}

// Takes a device index, which is valid only around the moment of the event, not the lasting
// instance id that a removal reports. Devices SDL has no controller mapping for are passed over.
void Window::controller_added(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  GameControllerPtr pad(SDL_GameControllerOpen(device_index));
  if (!pad) return;
  // SDL announces pads present at start and again when plugged in: keep one handle each.
  for (const auto& open : m_controllers)
    if (open.get() == pad.get()) return;
  m_controllers.push_back(std::move(pad));
}

// Empties the whole queue on each call. Quit and redraw are reported for this call alone, while
// the focus and minimised state carries over to the next.
Window::PollResult Window::poll(PointerInput& pointer) {
  PollResult result;
  const Uint32 id = SDL_GetWindowID(m_window.get());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        result.quit = true;
        break;
      case SDL_WINDOWEVENT:
        // Closing, resizing or leaving another window must not act on this one.
        if (event.window.windowID != id) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            result.quit = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            result.redraw = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Counts only once the window has had focus, so one that opens in the background does
            // not start out paused. Minimising below follows the same rule.
            m_focus_lost = m_had_focus;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_had_focus = true;
            m_focus_lost = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            m_minimised = m_had_focus;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            m_minimised = false;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYUP:
        // The release ends whatever the press began (a key that holds nothing is ignored).
        tap_source(pointer, false, event.key.keysym.sym, m_tap_key);
        break;
      case SDL_KEYDOWN:
        // A held arrow or Tab walks on; a held key that taps is one tap.
        if (const auto move = focus_move_of(event.key.keysym)) queue_focus_move(pointer, *move);
        // Repeats stop here, which also keeps a held Escape from going back several times and a
        // held F11 from flipping the window to and fro.
        if (event.key.repeat) break;
        if (const auto key = held_key(event.key.keysym))
          tap_source(pointer, true, event.key.keysym.sym, *key);
        if (event.key.keysym.sym == SDLK_ESCAPE) pointer.queue_back();
        // held_key() refuses Return and Enter with Alt, so this switch does not press the focused
        // control too.
        if (event.key.keysym.sym == SDLK_F11 ||
            ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
             (event.key.keysym.mod & KMOD_ALT)))
          toggle_fullscreen();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        controller_added(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // A removal names the pad by its instance id, so each open handle is asked for its own;
        // erasing the handle drops our hold on the pad.
        std::erase_if(m_controllers, [&](const GameControllerPtr& pad) {
          return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) ==
                 event.cdevice.which;
        });
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        if (button == SDL_CONTROLLER_BUTTON_A) {
          // The pad's instance id is part of the source, so A on a second pad cannot release what
          // the first one holds.
          tap_source(pointer, down, kGamepadSource + static_cast<int>(event.cbutton.which),
                     FocusKey::PressOrTap);
        } else if (const auto move = focus_move_of(button)) {
          // Moves on the press alone; letting go of the D-pad is consumed here without effect.
          if (down) queue_focus_move(pointer, *move);
        } else if (down &&
                   (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_START)) {
          pointer.queue_back();
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse clicks. Those are skipped, as the finger events below
        // already carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
          break;
        if (event.button.windowID != id) break;
        pointer_event(
            pointer, event.type == SDL_MOUSEBUTTONDOWN,
            to_pixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        if (down && m_finger_down) break;  // one finger plays; the others rest
        // Only the finger that went down first can end the press; lifting another changes nothing.
        if (!down && (!m_finger_down || event.tfinger.fingerId != m_finger)) break;
        m_finger_down = down;
        m_finger = event.tfinger.fingerId;
        int dw = 0, dh = 0;
        drawable_size(&dw, &dh);
        // Finger positions are fractions of the window, so they scale by the pixel size directly:
        // 0.5 across 1600 pixels is 800. to_pixels() would be wrong for them.
        pointer_event(
            pointer, down,
            {event.tfinger.x * static_cast<float>(dw), event.tfinger.y * static_cast<float>(dh)});
        break;
      }
      default:
        break;
    }
  }
  // Either reason is enough. A window restored from minimised but still without focus stays paused
  // until the focus returns.
  m_paused = m_focus_lost || m_minimised;
  result.paused = m_paused;
  return result;
}

}  // namespace eng

// The window path under a real (virtual) display: what it shows equals the offscreen canvas,
// and its events become canvas-space pointer events. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/input/pointer_input.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"
#include "render_test_support.hpp"

namespace {

// Thirty turned, translucent balls through a camera and a button with a shadowed label.
void build_busy_scene(eng::Scene& s) {
  auto& rig = s.create("Rig");
  rig.set_position(2, 1);
  rig.add<eng::CameraRig>();
  for (int i = 0; i < 30; ++i) {
    auto d = std::make_shared<eng::Drawing>();
    d->shapes.push_back(
        eng::circle({0, 0}, 0.4f, eng::Color{static_cast<uint8_t>(8 * i), 90, 200, 200}));
    d->shapes.push_back(eng::line({{-0.5f, 0}, {0.5f, 0.3f}}, 0.05f, eng::rgb(0x202020)));
    auto& o = s.create("Ball");
    o.set_position(-4.0f + 0.4f * i, std::sin(static_cast<float>(i)) * 3.0f);
    o.set_rotation(12.0f * i);
    o.add<eng::Sprite>(d);
  }
  auto& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  auto& button = canvas.add_child("Play");
  button.set_position(640, 600);
  button.add<eng::UiRect>(300, 90);
  button.add<eng::Button>();
  auto& label = button.add_child("Caption");
  label.add<eng::Text>("Play", 40.0f).shadow = eng::rgb(0, 120);
}

// Every test runs on both ways of showing a frame.
class RenderWindow : public ::testing::TestWithParam<eng::DisplayPath> {
 protected:
  void open(int w, int h) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY";
    try {
      context = eng::SdlContext::create(eng::SdlContext::Mode::Windowed);
      // The texture path's renderer only scales the finished canvas; SDL's software one keeps the
      // test off the system's GL driver, which keeps allocations to the end of the process.
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      window = eng::Window::create(w, h, false, warnings, GetParam());
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no window here: " << e.what();
    }
    // Let the window manager (if any) settle its size before the test reads it.
    eng::PointerInput ignored;
    for (int i = 0; i < 5; ++i) window->poll(ignored);
  }

  void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->handle());
    e.window.event = what;
    SDL_PushEvent(&e);
  }

  std::ostringstream warnings;
  std::unique_ptr<eng::SdlContext> context;
  std::unique_ptr<eng::Window> window;
};

TEST_P(RenderWindow, TheWindowShowsTheSameFrameAsTheOffscreenCanvasByteForByte) {
  open(1280, 720);
  if (IsSkipped()) return;
  const eng::Letterbox box = window->letterbox();
  if (box.width != 1280 || box.height != 720) GTEST_SKIP() << "the display did not give 1280x720";

  test_support::EngineHarness h;
  h.load(build_busy_scene);
  h.step(3);

  std::ostringstream quiet;
  auto windowed = eng::Renderer::create(quiet, render_test::font_dir());
  windowed->draw(h.scene());
  window->present(windowed->canvas());
  eng::SurfacePtr shown = window->read_back(windowed->canvas());
  ASSERT_TRUE(shown) << SDL_GetError();

  auto headless = eng::Renderer::create(quiet, render_test::font_dir());
  headless->draw(h.scene());
  // The two canvases are the same memory image, row for row.
  const SDL_Surface* a = headless->canvas();
  const SDL_Surface* b = windowed->canvas();
  ASSERT_EQ(a->pitch, b->pitch);
  EXPECT_EQ(SDL_memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0);
  EXPECT_TRUE(render_test::same_pixels(shown.get(), headless->canvas()));
}

TEST_P(RenderWindow, ASmallerWindowShowsTheWholeCanvasScaledBetweenBlackBars) {
  open(640, 480);  // the canvas at half size, 60 px bars above and below
  if (IsSkipped()) return;
  ASSERT_EQ(window->display_path(), GetParam());
  const eng::Letterbox box = window->letterbox();
  if (box.width != 640 || box.offset_y != 60) GTEST_SKIP() << "the display did not give 640x480";
  // Four solid quarters: a scaled copy keeps each one's colour away from the seams.
  eng::SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_XRGB8888));
  const Uint32 colours[4] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0x00ffffff};
  for (int q = 0; q < 4; ++q) {
    const SDL_Rect quarter{(q % 2) * 640, (q / 2) * 360, 640, 360};
    SDL_FillRect(canvas.get(), &quarter, colours[q]);
  }
  window->present(canvas.get());
  eng::SurfacePtr shown = window->read_back(canvas.get());
  ASSERT_TRUE(shown) << SDL_GetError();
  ASSERT_EQ(shown->w, 640);
  ASSERT_EQ(shown->h, 360);
  const auto pixel = [&](int x, int y) {
    return static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x] & 0xffffff;
  };
  EXPECT_EQ(pixel(100, 100), colours[0]);
  EXPECT_EQ(pixel(540, 100), colours[1]);
  EXPECT_EQ(pixel(100, 260), colours[2]);
  EXPECT_EQ(pixel(540, 260), colours[3]);
}

TEST_P(RenderWindow, PointerEventsMapThroughTheLetterboxAndBarsAreIgnored) {
  open(1280, 900);  // 90 px bars above and below the canvas
  if (IsSkipped()) return;
  const eng::Letterbox box = window->letterbox();
  if (box.offset_y == 0) GTEST_SKIP() << "the display did not give the asked-for size";
  eng::PointerInput pointer;

  push_mouse(SDL_MOUSEBUTTONDOWN, 100, box.offset_y / 2);  // on the top bar: nothing
  push_mouse(SDL_MOUSEBUTTONUP, 100, box.offset_y / 2);
  push_mouse(SDL_MOUSEBUTTONDOWN, 640, box.offset_y + 360);            // the canvas centre
  push_mouse(SDL_MOUSEBUTTONUP, 640, box.offset_y + box.height + 20);  // let go on the bottom bar
  window->poll(pointer);
  auto events = pointer.take_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, eng::PointerEvent::Kind::Press);
  EXPECT_NEAR(events[0].position.x, 640, 1);
  EXPECT_NEAR(events[0].position.y, 360, 1);
  EXPECT_EQ(events[1].kind, eng::PointerEvent::Kind::Release);
  EXPECT_EQ(events[1].position.y, 719.0f) << "clamped to the canvas edge";
}

TEST_P(RenderWindow, LosingFocusPausesOnlyOnceTheWindowHadFocusAndClosingQuits) {
  open(640, 360);
  if (IsSkipped()) return;
  eng::PointerInput pointer;
  // A bare X server hands out no focus: a loss before any gain is no reason to hold the game.
  push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->poll(pointer);
  push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(window->poll(pointer).paused);
  EXPECT_TRUE(window->poll(pointer).paused) << "stays paused with no new event";
  push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(window->poll(pointer).paused);
  push_window_event(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(window->poll(pointer).paused);
  push_window_event(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(window->poll(pointer).paused);
  push_window_event(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(window->poll(pointer).quit);
}

// What a stream of pushed events turns into: 'P'/'R' for press/release away from controls, 'p'/'r'
// for ones at a position, 'B' for "back"; a key of the focus adds what it is ('^' Up, '=' Return,
// '*' the pad's south button) and a focus move is 'F' with its direction ('n'ext, 'p'revious,
// 'l'eft, 'r'ight, 'u'p, 'd'own).
std::string taps_of(eng::PointerInput& pointer) {
  std::string out;
  for (const auto& e : pointer.take_events()) {
    if (e.kind == eng::PointerEvent::Kind::Focus) {
      out += 'F';
      out += "nplrud"[static_cast<int>(e.move)];
      continue;
    }
    const bool press = e.kind == eng::PointerEvent::Kind::Press;
    out += e.away ? (press ? 'P' : 'R') : (press ? 'p' : 'r');
    if (e.key != eng::FocusKey::None) out += " =*^"[static_cast<int>(e.key)];
  }
  if (pointer.take_back()) out += 'B';
  return out;
}

TEST_P(RenderWindow, KeysAndTheGamepadTapMoveTheFocusPressItAndGoBack) {
  open(640, 360);
  if (IsSkipped()) return;
  eng::PointerInput pointer;
  auto key = [&](Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window->handle());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  auto pad = [&](Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 3;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  };

  key(SDL_KEYDOWN, SDLK_SPACE);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "P") << "the press alone is no tap yet";
  key(SDL_KEYDOWN, SDLK_SPACE, true);  // held: key repeat is no new tap
  key(SDL_KEYUP, SDLK_SPACE);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "R");

  key(SDL_KEYDOWN, SDLK_UP);
  key(SDL_KEYDOWN, SDLK_SPACE);  // a second source waits while Up holds the pointer
  key(SDL_KEYUP, SDLK_SPACE);
  key(SDL_KEYUP, SDLK_UP);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "P^R^") << "the engine decides between a tap and a move up";

  pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  push_mouse(SDL_MOUSEBUTTONDOWN, 320, 180);  // the mouse waits for the pad to let go
  push_mouse(SDL_MOUSEBUTTONUP, 320, 180);
  pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "P*R*");

  pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);  // neither a tap nor a move
  pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
  key(SDL_KEYDOWN, SDLK_RETURN);
  key(SDL_KEYDOWN, SDLK_TAB);
  key(SDL_KEYUP, SDLK_RETURN);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "P=FnR=");

  // Tab, Shift+Tab and the arrows move the focus, and a held one walks on; so does the d-pad.
  key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
  key(SDL_KEYDOWN, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_RIGHT, true);
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_DOWN);
  pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "FpFrFrFlFdFuFl");

  key(SDL_KEYDOWN, SDLK_ESCAPE);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "B");
  pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
  window->poll(pointer);
  EXPECT_EQ(taps_of(pointer), "B");
}

// The GPU path draws the frame on the window itself. Under Xvfb the only GL is Mesa's llvmpipe,
// which does for this: SDL's OpenGL renderer draws there as on a GPU.
TEST(RenderWindowGpu, AFrameDrawnOnTheWindowIsTheCanvasPictureWithinRoundingOfEdges) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY";
  std::ostringstream warnings;
  std::unique_ptr<eng::SdlContext> context;
  std::unique_ptr<eng::Window> window;
  try {
    context = eng::SdlContext::create(eng::SdlContext::Mode::Windowed);
    window = eng::Window::create(1280, 720, false, warnings, eng::DisplayPath::Gpu);
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no window here: " << e.what();
  }
  if (window->display_path() != eng::DisplayPath::Gpu)
    GTEST_SKIP() << "no accelerated renderer: " << warnings.str();
  eng::PointerInput ignored;
  for (int i = 0; i < 5; ++i) window->poll(ignored);
  const eng::Letterbox box = window->letterbox();
  if (box.width != 1280 || box.height != 720) GTEST_SKIP() << "the display did not give 1280x720";

  test_support::EngineHarness h;
  h.load([](eng::Scene& s) {
    // A sky over the whole canvas and hills over it, each repeating sideways: both are copied
    // from tiles from the second frame on.
    auto sky = std::make_shared<eng::Drawing>();
    sky->shapes.push_back(eng::rect({0, 0}, {1280, 720}, eng::rgb(0x3050a0)));
    s.create("Sky").add<eng::Backdrop>(sky, 0.2f);
    auto hills = std::make_shared<eng::Drawing>();
    hills->shapes.push_back(eng::circle({0, 300}, 200, eng::rgb(0x408040)));
    auto& layer = s.create("Hills").add<eng::Backdrop>(hills, 0.5f, 400.0f);
    layer.layer = 1;
    build_busy_scene(s);
    // A coloured label over its shadow: on a GPU both come from one white texture, tinted.
    auto& overlay = s.create("Overlay");
    overlay.add<eng::Canvas>().sort_order = 5;
    auto& count = overlay.add_child("Count");
    count.set_position(1000, 100);
    count.add<eng::Text>("1234 m", 56.0f, eng::rgb(0xf0c020)).shadow = eng::rgb(0x102080);
  });
  h.step(3);
  auto screen =
      eng::Renderer::create_on_screen(window->screen(), warnings, render_test::font_dir());
  // Twice: the second frame copies the cached backdrop tiles the first one made.
  for (int i = 0; i < 2; ++i) {
    screen->draw(h.scene());
    if (i == 0) window->show();
  }
  eng::SurfacePtr shown = window->read_back(nullptr);
  ASSERT_TRUE(shown) << SDL_GetError();
  auto canvas = eng::Renderer::create(warnings, render_test::font_dir());
  canvas->draw(h.scene());
  EXPECT_LE(render_test::mean_difference(shown.get(), canvas->canvas()), 2.0);
  EXPECT_LE(render_test::mean_difference(shown.get(), canvas->canvas(), {880, 60, 240, 80}), 4.0)
      << "the label and its shadow in their own colours";
  EXPECT_EQ(screen->canvas(), nullptr);
  EXPECT_GT(screen->stats().labels_drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, RenderWindow,
                         ::testing::Values(eng::DisplayPath::Surface, eng::DisplayPath::Texture),
                         [](const auto& info) {
                           return info.param == eng::DisplayPath::Surface ? "Surface" : "Texture";
                         });

}  // namespace

// One offscreen frame of a small scene: where things land through the camera, what is left out,
// how controls look, and what happens without fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/render/backdrop.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_target.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine_harness.hpp"
#include "png_pixels.hpp"
#include "render_test_support.hpp"

namespace {

using eng::Color;
using render_test::pixel;

constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 220, 255};
constexpr Color kGreen{30, 200, 60, 255};
constexpr Color kSky{100, 150, 200, 255};

eng::DrawingRef square(float size, Color color) {
  auto d = std::make_shared<eng::Drawing>();
  d->shapes.push_back(eng::rect({0, 0}, {size, size}, color));
  return d;
}

// A widget the renderer has never heard of: a square of `side` units in the space it draws in.
class Patch : public eng::Visual {
 public:
  Patch(float side, Color color, int layer) : side(side), color(color), layer(layer) {}
  float side;
  Color color;
  int layer;
  bool wants_frame() const override { return false; }
  void draw(eng::DrawTarget& target, const eng::DrawPlace& place) const override {
    const float px = side * place.px_per_unit;
    target.rect(place.world_to_canvas.apply(place.at), {px, px}, color, 0.0f);
  }
  std::optional<eng::WorldOrder> world_order() const override { return eng::WorldOrder{layer, 0}; }
  float world_reach(eng::DrawTarget& /*target*/) const override { return side; }
};

class RenderFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    context = eng::SdlContext::create(eng::SdlContext::Mode::Headless);
    renderer = eng::Renderer::create(warnings, render_test::font_dir());
  }

  // A camera at (10, 5) showing 9 m: 80 px a metre, so world (11, 6) is canvas (720, 280).
  void build_world(eng::Scene& s) {
    auto& sky = s.create("Sky");
    auto sky_picture = std::make_shared<eng::Drawing>();
    sky_picture->shapes.push_back(eng::rect({0, 0}, {1280, 720}, kSky));
    sky.add<eng::Backdrop>(sky_picture, 0.0f);

    auto& rig = s.create("Rig");
    rig.set_position(10, 5);
    rig.add<eng::CameraRig>();

    auto& front = s.create("Front");  // authored first but on a higher layer
    front.set_position(11, 6);
    front.add<eng::Sprite>(square(0.25f, kBlue), 1);
    auto& back = s.create("Back");
    back.set_position(11, 6);
    back.add<eng::Sprite>(square(0.5f, kRed), 0);

    hidden_parent = &s.create("Hidden parent");
    auto& hidden = hidden_parent->add_child("Hidden");
    hidden.set_position(9, 4);  // canvas (560, 440)
    hidden.add<eng::Sprite>(square(0.5f, kGreen));
    hidden_parent->set_shown(false);
  }

  std::ostringstream warnings;
  std::unique_ptr<eng::SdlContext> context;
  std::unique_ptr<eng::Renderer> renderer;
  test_support::EngineHarness h;
  eng::GameObject* hidden_parent = nullptr;
};

TEST_F(RenderFrame, SpritesLandThroughTheCameraInLayerOrderAndHiddenOnesDrawNothing) {
  h.load([&](eng::Scene& s) { build_world(s); });
  renderer->draw(h.scene());
  const SDL_Surface* canvas = renderer->canvas();
  ASSERT_EQ(canvas->w, 1280);
  ASSERT_EQ(canvas->h, 720);
  EXPECT_EQ(pixel(canvas, 720, 280), kBlue);  // the front square's centre
  EXPECT_EQ(pixel(canvas, 720 + 15, 280),
            kRed);  // outside the 20 px front square, inside the 40 px back one
  EXPECT_EQ(pixel(canvas, 720 + 25, 280), kSky);  // beyond both
  EXPECT_EQ(pixel(canvas, 560, 440), kSky);       // the hidden sprite

  hidden_parent->set_shown(true);
  renderer->draw(h.scene());
  EXPECT_EQ(pixel(renderer->canvas(), 560, 440), kGreen);
}

TEST_F(RenderFrame, BackdropsRepeatSidewaysAndSlideByTheirParallax) {
  h.load([&](eng::Scene& s) {
    auto halves = std::make_shared<eng::Drawing>();  // one 1280 px repeat: red, then blue
    halves->shapes.push_back(eng::rect({-320, 0}, {640, 720}, kRed));
    halves->shapes.push_back(eng::rect({320, 0}, {640, 720}, kBlue));
    s.create("Far").add<eng::Backdrop>(halves, 0.5f);
    auto& rig = s.create("Rig");
    rig.set_position(10, 0);  // 800 px of world, so the backdrop has slid 400 px left
    rig.add<eng::CameraRig>();
  });
  renderer->draw(h.scene());
  const SDL_Surface* c = renderer->canvas();
  EXPECT_EQ(pixel(c, 239, 360), kRed);
  EXPECT_EQ(pixel(c, 240, 360), kBlue);
  EXPECT_EQ(pixel(c, 879, 360), kBlue);
  EXPECT_EQ(pixel(c, 880, 360), kRed);  // the next repeat
  int gaps = 0;
  for (int x = 0; x < 1280; ++x) gaps += pixel(c, x, 360) == Color{0, 0, 0, 255} ? 1 : 0;
  EXPECT_EQ(gaps, 0);
}

TEST_F(RenderFrame, ScreenshotIsTheCanvasAsPng) {
  h.load([&](eng::Scene& s) { build_world(s); });
  renderer->draw(h.scene());
  const auto file = std::filesystem::temp_directory_path() /
                    ("nestward-render-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer->save_png(file));
  std::string error;
  const auto shot = test_support::read_png(file, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 1280);
  EXPECT_EQ(shot->height, 720);
  const auto color_at = [&](int x, int y) {
    const uint8_t* p = shot->at(x, y);
    return Color{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(color_at(720, 280), kBlue);
  EXPECT_EQ(color_at(560, 440), kSky);

  EXPECT_FALSE(renderer->save_png("/nonexistent-folder/shot.png"));
  EXPECT_NE(warnings.str().find("cannot write screenshot"), std::string::npos);
}

TEST_F(RenderFrame, SpritesWhollyOffScreenAreCulledAndTurnedOnesStillShow) {
  h.load([&](eng::Scene& s) {
    build_world(s);
    auto& far = s.create("Far");
    far.set_position(40, 5);  // 30 m right of the camera
    far.add<eng::Sprite>(square(1.0f, kGreen));
    auto& edge = s.create("Edge");
    edge.set_position(10 + 8.0f + 0.3f, 5);  // centre just past the right edge, corner still in
    edge.set_rotation(45);
    edge.add<eng::Sprite>(square(1.0f, kGreen));
  });
  renderer->draw(h.scene());
  EXPECT_EQ(renderer->stats().world_culled, 1);
  EXPECT_EQ(renderer->stats().world_drawn, 3);
  EXPECT_EQ(pixel(renderer->canvas(), 1279, 360), kGreen);
}

TEST_F(RenderFrame, DisabledAndPressedButtonsLookDifferentFromEnabledOnes) {
  eng::Button* buttons[3] = {};
  h.load([&](eng::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    for (int i = 0; i < 3; ++i) {
      auto& b = canvas.add_child("Button " + std::to_string(i));
      b.set_position(200.0f + 300.0f * i, 360);
      b.add<eng::UiRect>(200, 80);
      buttons[i] = &b.add<eng::Button>();
    }
  });
  buttons[1]->set_accepts_pointer(false);
  buttons[2]->set_pressed(true);
  renderer->draw(h.scene());
  const SDL_Surface* c = renderer->canvas();
  const Color enabled = pixel(c, 200, 330);
  EXPECT_EQ(enabled, (Color{90, 160, 230, 255}));
  const Color disabled = pixel(c, 500, 330);
  EXPECT_NE(disabled, enabled);
  EXPECT_LT(std::abs(disabled.r - disabled.b), 20) << "greyed";
  EXPECT_EQ(pixel(c, 800, 330), (Color{60, 110, 170, 255}));
  // Pressed sinks 2 px: its top edge row is empty, its bottom edge grows.
  EXPECT_EQ(pixel(c, 200, 320), enabled);
  EXPECT_EQ(pixel(c, 800, 320), (Color{0, 0, 0, 255}));
  EXPECT_EQ(pixel(c, 800, 400), (Color{60, 110, 170, 255}));
  EXPECT_EQ(pixel(c, 200, 400), (Color{0, 0, 0, 255}));
  // The whole face is filled, bar the rounded corners (SDL's own guess at which triangle pairs
  // are rectangles once left wedges of it empty).
  int holes = 0;
  for (int y = 320; y < 400; ++y)
    for (int x = 100 + 16; x < 300 - 16; ++x) holes += pixel(c, x, y) == enabled ? 0 : 1;
  EXPECT_EQ(holes, 0);
}

TEST_F(RenderFrame, UiDrawsOverTheWorldInSortOrderAndTintsSitBetween) {
  eng::GameObject* tint = nullptr;
  h.load([&](eng::Scene& s) {
    build_world(s);
    auto& top = s.create("Top canvas");
    top.add<eng::Canvas>().sort_order = 5;
    top.add_child("Green").set_position(720, 280);
    top.children().back()->add<eng::Image>(square(10, kGreen));
    auto& low = s.create("Low canvas");
    low.add<eng::Canvas>().sort_order = 1;
    auto& slider = low.add_child("Slider");
    slider.set_position(720, 280);
    slider.add<eng::UiRect>(200, 20);
    slider.add<eng::Slider>().set_value(0.5f);
    tint = &s.create("Tint");
    tint->add<eng::ScreenTint>(Color{255, 255, 255, 255});
    tint->set_shown(false);
  });
  renderer->draw(h.scene());
  const SDL_Surface* c = renderer->canvas();
  EXPECT_EQ(pixel(c, 720, 280), kGreen);                      // the later sort order on top
  EXPECT_EQ(pixel(c, 700, 280), (Color{250, 200, 60, 255}));  // slider fill left of centre
  EXPECT_NE(pixel(c, 780, 280), (Color{250, 200, 60, 255}));  // ...and not right of it

  tint->set_shown(true);
  renderer->draw(h.scene());
  EXPECT_EQ(pixel(c, 900, 600), (Color{255, 255, 255, 255}));  // the world is washed out
  EXPECT_EQ(pixel(c, 720, 280), kGreen);                       // the UI is not
}

TEST_F(RenderFrame, ANewVisualDrawsItselfInTheWorldByLayerAndUnderACanvasInItsTurn) {
  eng::GameObject* far = nullptr;
  h.load([&](eng::Scene& s) {
    build_world(s);
    auto& over = s.create("Over");  // above the red square's layer, under the blue one's
    over.set_position(11, 6);
    over.add<Patch>(0.375f, kGreen, 0);
    auto& under = s.create("Under");
    under.set_position(11, 6);
    under.add<Patch>(1.0f, kBlue, -1);
    far = &s.create("Far");
    far->set_position(40, 5);
    far->add<Patch>(1.0f, kGreen, 0);
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& button = canvas.add_child("Button");
    button.set_position(200, 600);
    button.add<eng::UiRect>(100, 100);
    button.add<eng::Button>().set_pressed(true);
    button.add_child("Mark").add<Patch>(10.0f, kRed, 0);  // sinks with the pressed button
  });
  renderer->draw(h.scene());
  const SDL_Surface* c = renderer->canvas();
  EXPECT_EQ(pixel(c, 720, 280), kBlue);          // the blue sprite, layer 1, on top
  EXPECT_EQ(pixel(c, 720 + 13, 280), kGreen);    // the patch over the red sprite
  EXPECT_EQ(pixel(c, 720 + 18, 280), kRed);      // the red sprite's rim beyond the patch
  EXPECT_EQ(pixel(c, 720 + 30, 280), kBlue);     // the patch under them all
  EXPECT_EQ(renderer->stats().world_culled, 1);  // the far patch
  EXPECT_EQ(pixel(c, 200, 601), kRed);
  EXPECT_NE(pixel(c, 200, 596), kRed);
}

TEST_F(RenderFrame, LabelsDrawAndChangingTextKeepsTheCacheBounded) {
  eng::Text* score = nullptr;
  h.load([&](eng::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& label = canvas.add_child("Score");
    label.set_position(640, 360);
    score = &label.add<eng::Text>("0", 64.0f, Color{255, 255, 0, 255});
  });
  ASSERT_TRUE(renderer->text_cache().available()) << warnings.str();
  for (int i = 0; i < 1000; ++i) {
    score->text = std::to_string(i);
    renderer->draw(h.scene());
  }
  EXPECT_LE(renderer->text_cache().size(), renderer->text_cache().capacity());
  EXPECT_EQ(renderer->stats().labels_drawn, 1);

  // An unchanged label is drawn from the cache, also while it fades.
  const auto made = renderer->text_cache().renders();
  score->color.a = 128;
  renderer->draw(h.scene());
  EXPECT_EQ(renderer->text_cache().renders(), made);

  // Some pixel near the middle of "999" is yellow-ish.
  score->color.a = 255;
  renderer->draw(h.scene());
  int yellow = 0;
  for (int x = 560; x < 720; ++x)
    for (int y = 330; y < 390; ++y) {
      const Color p = pixel(renderer->canvas(), x, y);
      if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
    }
  EXPECT_GT(yellow, 100);
}

TEST_F(RenderFrame, LabelsDrawnAfterManyOtherSizesLookAsOnAFreshRenderer) {
  eng::Text* label = nullptr;
  eng::Text* heading = nullptr;
  h.load([&](eng::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& a = canvas.add_child("Label");
    a.set_position(640, 300);
    label = &a.add<eng::Text>("1234 m", 48.0f);
    auto& b = canvas.add_child("Heading");
    b.set_position(640, 500);
    heading = &b.add<eng::Text>("COINS 56", 30.0f);
    heading->bold = true;
  });
  // More sizes than the cache keeps fonts for, in both weights, with texts never seen again.
  for (int size = 10; size < 80; size += 2) {
    label->font_size = static_cast<float>(size);
    heading->font_size = static_cast<float>(size + 1);
    label->text = heading->text = std::to_string(size);
    renderer->draw(h.scene());
  }
  label->font_size = 48.0f;
  heading->font_size = 30.0f;
  label->text = "1234 m";
  heading->text = "COINS 56";
  renderer->draw(h.scene());
  auto fresh = eng::Renderer::create(warnings, render_test::font_dir());
  fresh->draw(h.scene());
  EXPECT_EQ(fresh->stats().labels_drawn, 2);
  EXPECT_TRUE(render_test::same_pixels(fresh->canvas(), renderer->canvas()));
}

TEST_F(RenderFrame, ThePauseOverlayDimsTheHeldFrameAndShowsItsCardOnTop) {
  test_support::EngineHarness h;
  h.load([&](eng::Scene& s) { build_world(s); });
  renderer->draw(h.scene());
  const Color corner = pixel(renderer->canvas(), 40, 680);
  ASSERT_EQ(corner.b, kSky.b);
  renderer->draw_pause_overlay();
  const Color dimmed = pixel(renderer->canvas(), 40, 680);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (corner.r + corner.g + corner.b) / 2)
      << "the held game is dimmed, still seen";
  EXPECT_GT(dimmed.b, 0);
  const Color card = pixel(renderer->canvas(), 400, 470);  // the card's edge, below its text
  EXPECT_EQ(card.b, 68) << "an opaque card that the game does not show through";
  const Color bar = pixel(renderer->canvas(), 618, 302);  // the left bar of the pause sign
  EXPECT_GT(bar.r, 240);
}

TEST_F(RenderFrame, ThePauseCardsSwitchShowsItsStateAndTheKeysRing) {
  using namespace eng::pause_card;
  test_support::EngineHarness h;
  h.load([&](eng::Scene& s) { build_world(s); });
  const eng::Vec2 track{kSwitchCentre.x + 88, kSwitchCentre.y};
  // The half of the track the knob has left, below the ON or OFF word.
  auto track_left = [&] { return pixel(renderer->canvas(), int(track.x - 35), int(track.y + 18)); };
  auto track_right = [&] {
    return pixel(renderer->canvas(), int(track.x + 35), int(track.y + 18));
  };
  const int ring_y = static_cast<int>(kSwitchCentre.y - kSwitchSize.y / 2 - 6);
  auto ring = [&] { return pixel(renderer->canvas(), static_cast<int>(kSwitchCentre.x), ring_y); };

  renderer->draw(h.scene());
  renderer->draw_pause_overlay(eng::PauseSwitchLook{"GHOST", true, false});
  EXPECT_GT(track_left().g, 150) << "on: green, the knob to the right";
  EXPECT_GT(track_left().g, track_left().r + 60);
  EXPECT_EQ(ring().b, 68) << "no ring: the card";

  renderer->draw(h.scene());
  renderer->draw_pause_overlay(eng::PauseSwitchLook{"GHOST", false, true});
  const Color off = track_right();
  EXPECT_LT(std::abs(off.g - off.r), 30) << "off: grey, the knob to the left";
  EXPECT_GT(ring().r, 240) << "the keys' ring";
  EXPECT_GT(ring().g, 190);
}

TEST_F(RenderFrame, MissingFontsAreOneWarningAndLabelsAreSkipped) {
  h.load([&](eng::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    canvas.add_child("Label").add<eng::Text>("hello", 40.0f);
    build_world(s);
  });
  // Loaded when the first label needs them, or beforehand on a thread of their own.
  for (const bool aside : {false, true}) {
    std::ostringstream no_font_warnings;
    auto bare = eng::Renderer::create(no_font_warnings, "/nonexistent-fonts");
    if (aside) bare->text_cache().load_aside();
    bare->draw(h.scene());
    bare->draw(h.scene());
    const std::string said = no_font_warnings.str();
    EXPECT_NE(said.find("/nonexistent-fonts/DejaVuSans.ttf"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "exactly one line: " << said;
    EXPECT_EQ(bare->stats().labels_drawn, 0);
    EXPECT_EQ(pixel(bare->canvas(), 720, 280), kBlue);  // the rest of the frame is there
  }
}

TEST_F(RenderFrame, FontsLoadedAsideDrawTheSameLabelsAsFontsLoadedWhenFirstNeeded) {
  h.load([&](eng::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& regular = canvas.add_child("Regular");
    regular.set_position(640, 300);
    regular.add<eng::Text>("lay an egg", 48.0f);
    auto& bold = canvas.add_child("Bold");
    bold.set_position(640, 500);
    bold.add<eng::Text>("ride it over", 40.0f).bold = true;
    build_world(s);
  });
  auto aside = eng::Renderer::create(warnings, render_test::font_dir());
  aside->text_cache().load_aside();
  aside->draw(h.scene());
  renderer->draw(h.scene());
  EXPECT_EQ(aside->stats().labels_drawn, 2);
  EXPECT_TRUE(render_test::same_pixels(aside->canvas(), renderer->canvas()));
  EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

}  // namespace

// The canvas fitted into windows of other shapes, and window points mapped back onto it.
#include <gtest/gtest.h>

#include "engine/render/letterbox.hpp"

namespace {

struct Case {
  const char* name;
  int w, h;
  float scale;
  int offset_x, offset_y, width, height;
};

class LetterboxFit : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxFit, BarsFallWhereTheShapeLeavesRoomAndCornersMapBack) {
  const Case c = GetParam();
  const eng::Letterbox box = eng::fit(c.w, c.h);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_EQ(box.offset_x, c.offset_x);
  EXPECT_EQ(box.offset_y, c.offset_y);
  EXPECT_EQ(box.width, c.width);
  EXPECT_EQ(box.height, c.height);
  // The bars are even: what is left over splits between both sides, within a pixel.
  EXPECT_LE(std::abs((c.w - box.width - box.offset_x) - box.offset_x), 1);
  EXPECT_LE(std::abs((c.h - box.height - box.offset_y) - box.offset_y), 1);

  const float left = static_cast<float>(box.offset_x), top = static_cast<float>(box.offset_y);
  const float right = left + static_cast<float>(box.width),
              bottom = top + static_cast<float>(box.height);
  EXPECT_EQ(eng::to_canvas(box, left, top), (eng::Vec2{0, 0}));
  EXPECT_EQ(eng::to_canvas(box, right, bottom), (eng::Vec2{1280, 720}));
  const eng::Vec2 mid = eng::to_canvas(box, (left + right) / 2, (top + bottom) / 2);
  EXPECT_NEAR(mid.x, 640, 0.01);
  EXPECT_NEAR(mid.y, 360, 0.01);
  // A point on a bar is off the canvas; clamping puts it on the nearest edge.
  if (box.offset_x > 0) {
    const eng::Vec2 bar = eng::to_canvas(box, left / 2, (top + bottom) / 2);
    EXPECT_FALSE(eng::on_canvas(bar));
    EXPECT_EQ(eng::clamp_to_canvas(bar).x, 0.0f);
  }
  if (box.offset_y > 0) {
    const eng::Vec2 bar = eng::to_canvas(box, (left + right) / 2, bottom + 1);
    EXPECT_FALSE(eng::on_canvas(bar));
    EXPECT_EQ(eng::clamp_to_canvas(bar).y, 719.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LetterboxFit,
    ::testing::Values(Case{"exact", 1280, 720, 1.0f, 0, 0, 1280, 720},
                      Case{"wide16by9", 1920, 1080, 1.5f, 0, 0, 1920, 1080},
                      Case{"portrait9by16", 1080, 1920, 1080.0f / 1280, 0, 656, 1080, 608},
                      Case{"ultrawide21by9", 2560, 1080, 1.5f, 320, 0, 1920, 1080},
                      Case{"small4by3", 640, 480, 0.5f, 0, 60, 640, 360}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, AnEmptyWindowMapsNothing) {
  const eng::Letterbox box = eng::fit(0, 720);
  EXPECT_EQ(box.width, 0);
  EXPECT_EQ(eng::to_canvas(box, 10, 10), (eng::Vec2{0, 0}));
}

}  // namespace

/*
 * Builds the egg and a broken piece of its shell as lists of flat shapes in metres, painted in
 * list order so that later shapes cover earlier ones. The egg's shape list is separate from the
 * step that wraps it into a named drawing, so it can also be used as a part of something else.
 */
#include <cmath>
#include <vector>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

namespace nestward::art {

namespace {

using eng::rgb;
using eng::Vec2;

constexpr eng::Color kShell = rgb(0xFFF1D0);
constexpr eng::Color kShellShade = rgb(0xF0D9A8);
constexpr eng::Color kFleck = rgb(0xB98A55);
constexpr eng::Color kEggInk = rgb(0x6B4A2B);
constexpr float kEggStroke = 0.03f;

// An egg outline, wider below its middle, spanning exactly `w` x `h`.
std::vector<Vec2> egg_points(float w, float h, int segments = 40) {
  std::vector<Vec2> pts;
  // The width is measured on the sampled points, not the ideal curve, so that dividing by it gives
  // exactly w. The height is exact only for an even segment count, which puts a point at the very
  // bottom as well as the top.
  float widest = 0.0f;
  for (int i = 0; i < segments; ++i) {
    const float t = 2.0f * kit::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 p{std::sin(t) * (1.0f - 0.16f * std::cos(t)), std::cos(t)};
    widest = std::fmax(widest, std::fabs(p.x));
    pts.push_back(p);
  }
  for (Vec2& p : pts) p = {0.5f * w * p.x / widest, 0.5f * h * p.y};
  return pts;
}

}  // namespace

kit::Shapes parts::egg() {
  // Sized so the drawing, outline included, is 0.6 m tall.
  const float h = 0.6f - kEggStroke, w = 0.46f - kEggStroke;
  kit::Shapes s;
  // Shade first, then the lit shell shifted up and left leaves a crescent of shadow lower right.
  s.push_back(eng::polygon({0, 0}, egg_points(w, h), kShellShade));
  std::vector<Vec2> lit = egg_points(w * 0.9f, h * 0.92f);
  for (Vec2& p : lit) p = {p.x - 0.02f, p.y + 0.015f};
  s.push_back(eng::polygon({0, 0}, std::move(lit), kShell));
  // The fill is fully transparent, so this last full-size outline covers the outer edge without
  // hiding the shade and shell beneath.
  eng::Shape rim = eng::polygon({0, 0}, egg_points(w, h), {0, 0, 0, 0});
  s.push_back(eng::with_outline(std::move(rim), kEggInk, kEggStroke));
  s.push_back(kit::oval({-0.08f, 0.12f}, {0.08f, 0.16f}, -20.0f, rgb(0xFFFFFF, 220)));
  const Vec2 dots[] = {{0.06f, 0.16f},  {0.12f, 0.02f},  {-0.1f, -0.06f},  {0.02f, -0.16f},
                       {-0.02f, 0.04f}, {0.14f, -0.12f}, {-0.12f, -0.18f}, {0.0f, 0.23f}};
  for (int i = 0; i < 8; ++i) {
    // Radii run from 0.012 to 0.026. Hashing the index instead of drawing random numbers gives the
    // same flecks on every build.
    const float r = 0.012f + 0.014f * kit::hash01(3u, static_cast<uint32_t>(i));
    s.push_back(eng::circle(dots[i], r, kFleck));
  }
  return s;
}

eng::DrawingRef egg() {
  return kit::make("egg", parts::egg());
}

eng::DrawingRef egg_shard() {
  kit::Shapes s;
  // The points are listed in order around the piece, as the polygon's edges follow them.
  s.push_back(eng::with_outline(eng::polygon({0, 0},
                                             {{-0.07f, 0.06f},
                                              {0.0f, 0.03f},
                                              {0.05f, 0.07f},
                                              {0.07f, -0.02f},
                                              {0.01f, -0.06f},
                                              {-0.06f, -0.04f}},
                                             kShell),
                                kEggInk, 0.02f));
  s.push_back(eng::circle({0.02f, 0.0f}, 0.012f, kFleck));
  return kit::make("egg_shard", std::move(s));
}

}  // namespace nestward::art

#include <array>
#include <cmath>
#include <string>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"

// Parallax layers, 1280 x 720 pixels each. Hill outlines are sums of sines whose periods divide
// the tile width, so copies laid side by side meet without a seam.
namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr float kHalfW = 640.0f;
constexpr float kHalfH = 360.0f;
constexpr int kStrips = 64;

struct Tint {
  Color sky_top, sky_bottom;
  Color far, near, near_dark, cloud;
  bool night;
};

// Day, morning, bright noon, golden afternoon, sunset, dusk, night, aurora night.
constexpr std::array<Tint, kLevelTints> kTints = {{
    {rgb(0x4FB3FF), rgb(0xC4EEFF), rgb(0x8ECFB0), rgb(0x4DB548), rgb(0x3A9440), rgb(0xFFFFFF),
     false},
    {rgb(0x6CC4FF), rgb(0xFFE4BC), rgb(0x9CCBB2), rgb(0x5AB84E), rgb(0x43954A), rgb(0xFFFAF0),
     false},
    {rgb(0x2EC4E6), rgb(0xCDFFF3), rgb(0x7DD6BE), rgb(0x3FC06A), rgb(0x2C9A55), rgb(0xFFFFFF),
     false},
    {rgb(0x5AA6EE), rgb(0xFFE08C), rgb(0xB4C98E), rgb(0x7DB544), rgb(0x5E9235), rgb(0xFFF4D6),
     false},
    {rgb(0x5B6FD6), rgb(0xFFA070), rgb(0xB08AA0), rgb(0x6E8A4A), rgb(0x4E6A38), rgb(0xFFD0B8),
     false},
    {rgb(0x3E3486), rgb(0xE27AA8), rgb(0x7A6A9E), rgb(0x4E6A5A), rgb(0x384E46), rgb(0xE8C8E8),
     false},
    {rgb(0x0C1740), rgb(0x2E4A8A), rgb(0x2A3E6A), rgb(0x1E4A3A), rgb(0x15362B), rgb(0x3E5282),
     true},
    {rgb(0x090E2C), rgb(0x1B5868), rgb(0x1E3A52), rgb(0x1A4438), rgb(0x11302A), rgb(0x2F5462),
     true},
}};

const Tint& tint(int level) {
  const int i = ((level % kLevelTints) + kLevelTints) % kLevelTints;
  return kTints[static_cast<size_t>(i)];
}

struct Wave {
  float amplitude;
  int cycles;  // whole cycles per tile
  float phase;
};

float ridge(float x, float base, const std::vector<Wave>& waves) {
  float y = base;
  for (const Wave& w : waves)
    y += w.amplitude *
         std::sin(2.0f * kit::kPi * static_cast<float>(w.cycles) * (x + kHalfW) / (2 * kHalfW) +
                  w.phase);
  return y;
}

// A hill range as convex strips down to the tile's bottom, with a lighter band along the ridge.
void add_range(Shapes& out, float base, const std::vector<Wave>& waves, Color fill, Color rim) {
  for (int i = 0; i < kStrips; ++i) {
    const float x0 = -kHalfW + 2 * kHalfW * static_cast<float>(i) / kStrips;
    const float x1 = -kHalfW + 2 * kHalfW * static_cast<float>(i + 1) / kStrips;
    const float y0 = ridge(x0, base, waves), y1 = ridge(x1, base, waves);
    out.push_back(eng::polygon({0, 0}, {{x0, y0}, {x1, y1}, {x1, kHalfH}, {x0, kHalfH}}, fill));
    out.push_back(eng::polygon({0, 0}, {{x0, y0}, {x1, y1}, {x1, y1 + 7}, {x0, y0 + 7}}, rim));
  }
}

// A crescent: the part of a disc of radius `big` not covered by a disc of radius `cut` whose
// centre is `offset` away. Points run round the lit rim, then back along the cut.
std::vector<Vec2> crescent_points(float big, Vec2 offset, float cut, int segments = 20) {
  const float d = std::hypot(offset.x, offset.y);
  const float a = (big * big - cut * cut + d * d) / (2 * d);
  const float h = std::sqrt(std::fmax(0.0f, big * big - a * a));
  const Vec2 u{offset.x / d, offset.y / d}, n{-u.y, u.x};
  const Vec2 p1{a * u.x + h * n.x, a * u.y + h * n.y}, p2{a * u.x - h * n.x, a * u.y - h * n.y};
  float from = std::atan2(p1.y, p1.x), to = std::atan2(p2.y, p2.x);
  if (to < from) to += 2 * kit::kPi;
  std::vector<Vec2> pts;
  for (int i = 0; i <= segments; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({big * std::cos(t), big * std::sin(t)});
  }
  float back_from = std::atan2(p2.y - offset.y, p2.x - offset.x);
  float back_to = std::atan2(p1.y - offset.y, p1.x - offset.x);
  if (back_to > back_from) back_to -= 2 * kit::kPi;
  for (int i = 1; i < segments; ++i) {
    const float t =
        back_from + (back_to - back_from) * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({offset.x + cut * std::cos(t), offset.y + cut * std::sin(t)});
  }
  return pts;
}

// A soft glow: faint rings that add up towards the middle.
void add_glow(Shapes& out, Vec2 c, float inner, float outer, Color color) {
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(i) / 4.0f;
    out.push_back(eng::circle(c, outer + (inner - outer) * t, kit::with_alpha(color, 22)));
  }
}

Color darker(Color c, float t) {
  return kit::mix(c, rgb(0x000000, c.a), t);
}
Color lighter(Color c, float t) {
  return kit::mix(c, rgb(0xFFFFFF, c.a), t);
}

}  // namespace

eng::DrawingRef sky(int level) {
  const Tint& t = tint(level);
  const int i = ((level % kLevelTints) + kLevelTints) % kLevelTints;
  Shapes s;
  s.push_back(eng::gradient_rect({0, 0}, {2 * kHalfW, 2 * kHalfH}, t.sky_top, t.sky_bottom));
  if (t.night) {
    for (int k = 0; k < 60; ++k) {
      const float x = -kHalfW + 8 + (2 * kHalfW - 16) * kit::hash01(41u + i, k);
      const float y = -kHalfH + 8 + 420 * kit::hash01(43u + i, k);
      const float r = 1.2f + 2.0f * kit::hash01(47u, k);
      s.push_back(eng::circle(
          {x, y}, r, rgb(0xFFFFFF, 140 + static_cast<uint8_t>(100 * kit::hash01(53u, k)))));
    }
    // The moon, a crescent cut by a disc of the sky's colour.
    const Vec2 m{380, -210};
    add_glow(s, m, 52, 90, rgb(0xFFF6D0));
    s.push_back(eng::polygon(m, crescent_points(46, {20, -10}, 40), rgb(0xFFF3C4)));
    if (i == 7) {
      // An aurora: soft green bands.
      for (int b = 0; b < 3; ++b) {
        const auto wave = [b](float x) {
          return -200 + 40.0f * static_cast<float>(b) +
                 30 * std::sin(4 * kit::kPi * (x + kHalfW) / (2 * kHalfW) + static_cast<float>(b));
        };
        for (int k = 0; k < 32; ++k) {
          const float x0 = -kHalfW + 2 * kHalfW * static_cast<float>(k) / 32;
          const float x1 = -kHalfW + 2 * kHalfW * static_cast<float>(k + 1) / 32;
          s.push_back(eng::polygon(
              {0, 0}, {{x0, wave(x0)}, {x1, wave(x1)}, {x1, wave(x1) + 60}, {x0, wave(x0) + 60}},
              rgb(0x6CFFB0, 30)));
        }
      }
    }
  } else if (i == 4 || i == 5) {
    // A low, big sun at sunset and dusk.
    const Vec2 c{300, 40};
    add_glow(s, c, 90, 200, rgb(0xFFD28A));
    s.push_back(eng::circle(c, 80, i == 4 ? rgb(0xFFB347) : rgb(0xFF8E6E)));
  } else {
    const Vec2 c{420, -220};
    add_glow(s, c, 66, 140, rgb(0xFFF6C0));
    s.push_back(eng::circle(c, 58, rgb(0xFFE45C)));
  }
  return kit::make("sky_" + std::to_string(i), std::move(s));
}

eng::DrawingRef far_hills(int level) {
  const Tint& t = tint(level);
  Shapes s;
  const Color back = kit::mix(t.far, t.sky_bottom, 0.35f);
  add_range(s, 60, {{40, 2, 0.4f}, {22, 3, 1.7f}, {10, 7, 0.3f}}, back, lighter(back, 0.15f));
  add_range(s, 150, {{36, 3, 2.2f}, {18, 5, 0.9f}, {8, 9, 2.0f}}, t.far, lighter(t.far, 0.2f));
  // Distant pines along the front ridge, kept clear of the tile's edges.
  const std::vector<Wave> front = {{36, 3, 2.2f}, {18, 5, 0.9f}, {8, 9, 2.0f}};
  for (int k = 0; k < 14; ++k) {
    const float x = -600 + 1200 * kit::hash01(61u, k);
    const float y = ridge(x, 150, front) + 6;
    const float hgt = 30 + 30 * kit::hash01(67u, k);
    s.push_back(eng::polygon({x, y}, {{-10, 0}, {10, 0}, {0, -hgt}}, darker(t.far, 0.18f)));
  }
  return kit::make("far_hills", std::move(s));
}

eng::DrawingRef near_hills(int level) {
  const Tint& t = tint(level);
  Shapes s;
  const std::vector<Wave> waves = {{34, 2, 1.1f}, {16, 4, 2.6f}, {6, 11, 0.5f}};
  // Trees first so the hill's front hides their feet.
  for (int k = 0; k < 7; ++k) {
    const float x = -560 + 1120 * (static_cast<float>(k) + 0.3f + 0.4f * kit::hash01(71u, k)) / 7;
    const float y = ridge(x, 235, waves) + 10;
    const float size = 40 + 24 * kit::hash01(73u, k);
    s.push_back(eng::rect({x, y - size * 0.6f}, {size * 0.22f, size * 1.2f}, rgb(0x7A4E2A)));
    s.push_back(eng::circle({x, y - size * 1.35f}, size * 0.62f, t.near_dark));
    s.push_back(eng::circle({x - size * 0.12f, y - size * 1.45f}, size * 0.42f, t.near));
  }
  add_range(s, 235, waves, t.near, lighter(t.near, 0.25f));
  // Round bushes sitting on the ridge.
  for (int k = 0; k < 10; ++k) {
    const float x = -590 + 1180 * kit::hash01(79u, k);
    const float y = ridge(x, 235, waves) + 14;
    const float r = 18 + 16 * kit::hash01(83u, k);
    s.push_back(eng::circle({x, y}, r, t.near_dark));
    s.push_back(eng::circle({x - r * 0.55f, y + r * 0.25f}, r * 0.7f, t.near_dark));
    s.push_back(eng::circle({x - r * 0.2f, y - r * 0.2f}, r * 0.45f, lighter(t.near_dark, 0.2f)));
  }
  // A front band of darker ground closes the tile's bottom.
  add_range(s, 325, {{10, 3, 0.2f}, {5, 8, 1.3f}}, t.near_dark, lighter(t.near_dark, 0.15f));
  return kit::make("near_hills", std::move(s));
}

eng::DrawingRef clouds(int level) {
  const Tint& t = tint(level);
  // Opaque, so the overlapping puffs read as one cloud.
  const Color body = t.cloud;
  const Color belly = darker(t.cloud, 0.12f);
  Shapes s;
  struct Cloud {
    Vec2 at;
    float scale;
  };
  const Cloud list[] = {{{-480, -250}, 1.0f}, {{-150, -180}, 0.7f}, {{150, -280}, 1.2f},
                        {{470, -150}, 0.8f},  {{-330, -60}, 0.55f}, {{320, -30}, 0.5f}};
  for (const Cloud& c : list) {
    const float k = c.scale;
    s.push_back(eng::rounded_rect({c.at.x, c.at.y + 22 * k}, {220 * k, 44 * k}, 22 * k, belly));
    s.push_back(eng::circle({c.at.x - 60 * k, c.at.y + 10 * k}, 38 * k, body));
    s.push_back(eng::circle({c.at.x, c.at.y - 10 * k}, 56 * k, body));
    s.push_back(eng::circle({c.at.x + 62 * k, c.at.y + 6 * k}, 42 * k, body));
    s.push_back(eng::rounded_rect({c.at.x, c.at.y + 18 * k}, {210 * k, 40 * k}, 20 * k, body));
  }
  return kit::make("clouds", std::move(s));
}

}  // namespace nestward::art

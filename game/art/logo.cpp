#include <algorithm>
#include <cmath>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

// The splash logo and the desktop icon, in pixels with y down. Both reuse the world's chick and
// eggs so the brand matches the game.
namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

void add_world(Shapes& to, Shapes world, float px_per_metre, Vec2 at) {
  kit::place(world, px_per_metre, at, true);
  kit::append(to, world);
}

// A woven nest: the bowl and its dark hollow, eggs sitting in it, then the front of the bowl
// over the eggs' lower halves, crossed by twigs.
void add_nest(Shapes& s, Vec2 c, float w, float egg_scale) {
  const Color straw = rgb(0xA8713A), dark = rgb(0x5E3A18), light = rgb(0xD19A5B);
  const float h = 0.5f * w;
  const float lip = c.y - 0.18f * h;  // the line where the hollow meets the front of the bowl
  s.push_back(eng::with_outline(eng::ellipse({c.x, lip}, {w, 0.42f * h}, straw), dark, 5));
  s.push_back(eng::ellipse({c.x, lip}, {0.82f * w, 0.26f * h}, dark));
  const float egg_h = 0.6f * egg_scale;
  for (float dx : {-0.22f, 0.22f, 0.0f})
    add_world(s, parts::egg(), egg_scale,
              {c.x + dx * w, lip - 0.2f * egg_h - (dx == 0 ? 10.0f : 0.0f)});
  const std::vector<Vec2> front =
      kit::clip_to_box(kit::oval_points({w, 1.3f * h}, 0, 48), {-w, 0}, {w, h});
  s.push_back(eng::with_outline(eng::polygon({c.x, lip}, front, straw), dark, 5));
  // Woven bands that follow the bowl, crossed by short twigs.
  for (int band = 0; band < 3; ++band) {
    const float k = 0.3f + 0.22f * static_cast<float>(band);
    std::vector<Vec2> arc;
    for (int i = 0; i <= 20; ++i) {
      const float t = kit::kPi * (0.12f + 0.76f * static_cast<float>(i) / 20.0f);
      arc.push_back({c.x + 0.5f * w * std::cos(t) * (1.0f - 0.35f * k * k),
                     lip + 0.65f * h * k * std::sin(t)});
    }
    s.push_back(eng::line(arc, 5, band % 2 ? dark : light));
  }
  for (int i = 0; i < 12; ++i) {
    const float t = kit::kPi * (0.15f + 0.7f * (static_cast<float>(i) + 0.5f) / 12.0f);
    const float x = c.x + 0.42f * w * std::cos(t), y = lip + 0.42f * h * std::sin(t);
    const float tilt = (i % 2 ? 1.0f : -1.0f) * 10;
    s.push_back(eng::line({{x - tilt, y - 10}, {x + tilt, y + 10}}, 4, i % 2 ? light : dark));
  }
}

}  // namespace

eng::DrawingRef logo() {
  Shapes s;
  s.push_back(eng::ellipse({0, 20}, {480, 250}, rgb(0xFFFFFF, 50)));
  add_nest(s, {0, 75}, 300, 120);
  add_world(s, parts::bird(0), 160, {0, -60});
  for (auto [at, r] : {std::pair{Vec2{-150, -90}, 16.0f},
                       {Vec2{160, -40}, 12.0f},
                       {Vec2{-120, 10}, 9.0f},
                       {Vec2{130, -120}, 9.0f}})
    s.push_back(eng::polygon(at, kit::star_points(r, 0.3f * r, 4), rgb(0xFFF3A0)));
  return kit::make("logo", std::move(s));
}

namespace {

// A maskable icon is cut to any shape by the launcher: its sky reaches every edge and the
// picture keeps to the middle four fifths, the part every mask leaves.
eng::DrawingRef icon_picture(bool full_bleed) {
  Shapes s;
  const float k = full_bleed ? 0.8f : 1.0f;
  const auto card = full_bleed
                        ? std::vector<Vec2>{{-128, -128}, {128, -128}, {128, 128}, {-128, 128}}
                        : kit::rounded_rect_points({256, 256}, 48, 10);
  // The sky as horizontal bands of the rounded card, so the corners stay round.
  const Color top = rgb(0x4FB3FF), bottom = rgb(0xC4EEFF);
  const int bands = 16;
  for (int i = 0; i < bands; ++i) {
    const float y0 = -128 + 256.0f * static_cast<float>(i) / bands;
    const float y1 = -128 + 256.0f * static_cast<float>(i + 1) / bands;
    const Color c = kit::mix(top, bottom, static_cast<float>(i) / (bands - 1));
    s.push_back(eng::polygon({0, 0}, kit::clip_to_box(card, {-128, y0}, {128, y1 + 0.5f}), c));
  }
  s.push_back(eng::circle({-78 * k, -80 * k}, 22 * k, rgb(0xFFE45C)));
  s.push_back(
      eng::polygon({0, 0}, kit::clip_to_box(card, {-128, 84 * k}, {128, 128}), rgb(0x4DB548)));
  s.push_back(
      eng::polygon({0, 0}, kit::clip_to_box(card, {-128, 84 * k}, {128, 92 * k}), rgb(0x8BE05A)));
  add_world(s, parts::egg(), 82 * k, {0, 60 * k});
  add_world(s, parts::egg(), 82 * k, {0, 11 * k});
  add_world(s, parts::bird(0), 112 * k, {0, -62 * k});
  return kit::make(full_bleed ? "app_icon_full_bleed" : "app_icon", std::move(s));
}

}  // namespace

eng::DrawingRef app_icon() {
  return icon_picture(false);
}
eng::DrawingRef app_icon_full_bleed() {
  return icon_picture(true);
}

}  // namespace nestward::art

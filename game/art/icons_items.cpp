/*
 * Composes the menu pictures by stacking shapes from back to front and naming the result through
 * kit::make. The gift box, lock and panel are laid out directly in pixels, while the coin and star
 * reuse shared parts and are mirrored in y first. Only the panel adapts to a requested size; the
 * others have fixed dimensions.
 */
#include <algorithm>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

// Pictures for the menus that are not buttons themselves, in canvas pixels with y down.
namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr Color kGold = rgb(0xFFC928);
constexpr Color kGoldEdge = rgb(0xB8860B);

// A four-point sparkle.
void add_sparkle(Shapes& s, Vec2 at, float r) {
  s.push_back(eng::polygon(at, kit::star_points(r, 0.3f * r, 4), rgb(0xFFFFFF, 230)));
}

}  // namespace

eng::DrawingRef icon_gift_box() {
  const Color red = rgb(0xE5383B), red_light = rgb(0xF25157), red_edge = rgb(0x8E1B1E);
  Shapes s;
  s.push_back(eng::ellipse({0, 98}, {190, 20}, rgb(0x000000, 60)));
  s.push_back(eng::with_outline(eng::rounded_rect({0, 38}, {168, 118}, 10, red), red_edge, 5));
  // A darker right side, kept inside the box's outline: it spans x from 27 to 77, and the box ends
  // at 84.
  s.push_back(eng::rect({52, 40}, {50, 108}, kit::mix(red, rgb(0x000000), 0.12f)));
  s.push_back(eng::rect({0, 38}, {30, 118}, kGold));
  s.push_back(eng::rect({9, 38}, {6, 118}, rgb(0xFFE27A)));
  // The bow's loops, then the lid over their feet, then the knot.
  for (float side : {-1.0f, 1.0f}) {
    // The sign mirrors both position and turn. With y down, +30 degrees lowers the right loop's
    // outer end and -30 does the same on the left.
    s.push_back(
        eng::with_outline(kit::oval({side * 34, -66}, {72, 40}, side * 30, kGold), kGoldEdge, 4));
    s.push_back(kit::oval({side * 32, -65}, {36, 14}, side * 30, kGoldEdge));
  }
  s.push_back(eng::with_outline(eng::rounded_rect({0, -28}, {188, 40}, 8, red_light), red_edge, 5));
  s.push_back(eng::rect({0, -28}, {30, 36}, kGold));
  // A translucent strip along the lid's lower edge, drawn after the ribbon so that it darkens that
  // too.
  s.push_back(eng::rect({0, -12}, {184, 6}, rgb(0x000000, 40)));
  s.push_back(eng::with_outline(eng::circle({0, -52}, 13, kGold), kGoldEdge, 4));
  add_sparkle(s, {-84, -70}, 14);
  add_sparkle(s, {86, -86}, 10);
  add_sparkle(s, {-70, 10}, 9);
  return kit::make("icon_gift_box", std::move(s));
}

eng::DrawingRef icon_lock() {
  Shapes s;
  std::vector<Vec2> shackle = {{-15, 8}};
  // With y down, 180 to 360 degrees runs over the top, from (-15, -8) through (0, -23) to (15,
  // -8). The added end points make the legs.
  for (Vec2 p : kit::arc_points({0, -8}, 15, 180, 360, 16)) shackle.push_back(p);
  shackle.push_back({15, 8});
  // The dark line is 5 px wider than the light one and so edges it by 2.5 px. The legs end at y =
  // 8, behind the body drawn next.
  s.push_back(eng::line(shackle, 12, rgb(0x4A4F57)));
  s.push_back(eng::line(shackle, 7, rgb(0xB8C0CA)));
  s.push_back(eng::with_outline(eng::rounded_rect({0, 16}, {46, 36}, 7, kGold), rgb(0x8A5E00), 4));
  s.push_back(eng::rect({0, 5}, {38, 4}, rgb(0xFFE27A)));
  s.push_back(eng::circle({0, 13}, 5, rgb(0x4A3200)));
  s.push_back(eng::polygon({0, 0}, {{-2, 14}, {2, 14}, {4, 26}, {-4, 26}}, rgb(0x4A3200)));
  return kit::make("icon_lock", std::move(s));
}

eng::DrawingRef icon_coin() {
  Shapes s = parts::coin(30);
  // Scale 1 keeps the part's size and only the y axis is mirrored.
  kit::place(s, 1.0f, {0, 0}, true);
  return kit::make("icon_coin", std::move(s));
}

eng::DrawingRef icon_star(bool filled) {
  Shapes s = parts::star(31, filled);
  kit::place(s, 1.0f, {0, 0}, true);
  return kit::make(filled ? "icon_star_filled" : "icon_star_empty", std::move(s));
}

eng::DrawingRef panel(float w, float h) {
  // Small panels scale their border and corners down: 300 x 200 gets 5 and 28, but 40 x 40 gets 4
  // and 10.
  const float border = std::min(5.0f, 0.1f * std::min(w, h));
  const float radius = std::min(28.0f, 0.25f * std::min(w, h));
  Shapes s;
  // The border is the card's own outline, centred on an edge inset by half its width, so the
  // whole card stays inside w x h.
  s.push_back(eng::with_outline(
      eng::rounded_rect({0, 0}, {w - border, h - border}, radius, rgb(0x1F2A55, 205)),
      rgb(0xFFFFFF, 200), border));
  // The light band covers 30% of the height, at most 60 px. It starts where the border ends and
  // leaves one border width free at each side.
  const float band = std::min(0.3f * h, 60.0f);
  s.push_back(eng::rounded_rect({0, -h / 2 + border + band / 2}, {w - 4 * border, band},
                                std::max(0.0f, radius - border), rgb(0xFFFFFF, 22)));
  return kit::make("panel", std::move(s));
}

}  // namespace nestward::art

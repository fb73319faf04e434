/*
 * Draws each button by stacking shapes on a shared disc: badge makes the background, the icon
 * function adds its symbol on top, and kit::make wraps the list under a name. Order in the list is
 * paint order, so details in the disc's own colour look like holes cut through the white symbol.
 * The two switchable icons also change disc colour and name with their state.
 */
#include <cmath>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"

// Round buttons, 100 px across (the play button 160 px), in canvas pixels with y down: a coloured
// disc with a drop shadow and a white symbol.
namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr Color kWhite = rgb(0xFFFFFF);
constexpr Color kGreen = rgb(0x2FB86B);
constexpr Color kOff = rgb(0x8A8F99);
constexpr Color kSlash = rgb(0xE5383B);

// The shadow's offset is taken out of the disc's radius so that everything stays within r. For r =
// 50 the shadow is 4 and the disc 46, so the lowered shadow ends exactly at y = 50.
Shapes badge(float r, Color base) {
  Shapes s;
  const float shadow = 0.08f * r;
  const float rim = r - shadow;
  s.push_back(eng::circle({0, shadow}, rim, rgb(0x000000, 70)));
  s.push_back(eng::circle({0, 0}, rim, kit::mix(base, rgb(0x000000), 0.25f)));
  // The face is about 40 px in radius on a 46 px disc and sits 1 px higher, which leaves a dark
  // ring that is thicker at the bottom.
  s.push_back(eng::circle({0, -0.02f * r}, rim * 0.87f, base));
  s.push_back(eng::ellipse({0, -0.38f * r}, {1.1f * r, 0.5f * r}, rgb(0xFFFFFF, 45)));
  return s;
}

// The "off" mark: a red bar edged in white across the symbol.
void add_slash(Shapes& s) {
  // The wider white line goes first and shows 3 px on each side of the red one. Call this after
  // the symbol is drawn, or the symbol covers the bar.
  s.push_back(eng::line({{-26, -26}, {26, 26}}, 14, kWhite));
  s.push_back(eng::line({{-26, -26}, {26, 26}}, 8, kSlash));
}

}  // namespace

eng::DrawingRef icon_sound(bool on) {
  Shapes s = badge(50, on ? kGreen : kOff);
  s.push_back(eng::rect({-17, 0}, {12, 20}, kWhite));
  // The cone's narrow end at x = -13 lies inside the box, which reaches x = -11, so the two white
  // shapes join without a gap.
  s.push_back(eng::polygon({0, 0}, {{-13, -9}, {2, -22}, {2, 22}, {-13, 9}}, kWhite));
  if (on) {
    // Both waves share a centre on the cone's mouth and span equal angles above and below it, so
    // the y direction makes no difference.
    s.push_back(eng::line(kit::arc_points({2, 0}, 12, -50, 50, 10), 5, kWhite));
    s.push_back(eng::line(kit::arc_points({2, 0}, 22, -50, 50, 14), 5, kWhite));
  } else {
    add_slash(s);
  }
  return kit::make(on ? "icon_sound_on" : "icon_sound_off", std::move(s));
}

eng::DrawingRef icon_vibration(bool on) {
  Shapes s = badge(50, on ? kGreen : kOff);
  const Color base = on ? kGreen : kOff;
  // Filling the body with the disc's colour leaves only the white outline visible.
  s.push_back(eng::with_outline(eng::rounded_rect({0, 0}, {24, 40}, 5, base), kWhite, 5));
  s.push_back(eng::rect({0, 13}, {6, 3}, kWhite));
  for (float side : {-1.0f, 1.0f}) {
    // The sign mirrors the zigzag: its teeth point outwards, from 22 to 28 px on either side.
    const float x = side * 22;
    s.push_back(
        eng::line({{x, -14}, {x + side * 6, -7}, {x, 0}, {x + side * 6, 7}, {x, 14}}, 4, kWhite));
  }
  if (!on) add_slash(s);
  return kit::make(on ? "icon_vibration_on" : "icon_vibration_off", std::move(s));
}

eng::DrawingRef icon_shop() {
  const Color base = rgb(0xFF9F1C);
  Shapes s = badge(50, base);
  s.push_back(eng::line({{-30, -20}, {-22, -20}, {-14, 10}, {18, 10}}, 5, kWhite));
  s.push_back(eng::polygon({0, 0}, {{-20, -12}, {26, -12}, {20, 6}, {-15, 6}}, kWhite));
  // These slats take the disc's colour and must follow the white basket to show as gaps in it.
  for (float x : {-6.0f, 5.0f, 16.0f}) s.push_back(eng::line({{x, -8}, {x - 1, 3}}, 3, base));
  s.push_back(eng::circle({-9, 19}, 5, kWhite));
  s.push_back(eng::circle({15, 19}, 5, kWhite));
  return kit::make("icon_shop", std::move(s));
}

eng::DrawingRef icon_play() {
  Shapes s = badge(80, rgb(0x34C759));
  // A plain triangle looks off-centre, so it sits a little right of the disc's middle.
  s.push_back(eng::polygon({6, 0}, {{-22, -32}, {32, 0}, {-22, 32}}, kWhite));
  return kit::make("icon_play", std::move(s));
}

eng::DrawingRef icon_restart() {
  Shapes s = badge(50, rgb(0x3D8BFF));
  // The arc stops at 300 degrees, leaving an 80 degree gap for the arrowhead. With y down, growing
  // angles run clockwise on screen.
  const float r = 19, end = 300;
  s.push_back(eng::line(kit::arc_points({0, 2}, r, 20, end, 24), 7, kWhite));
  const float a = end * kit::kPi / 180;
  // The arc's end point, about (9.5, -14.5). The 2 repeats the arc centre's y, so both must change
  // together.
  const Vec2 p{r * std::cos(a), 2 + r * std::sin(a)};
  // Unit vectors at the arc's end: along is the direction of travel and out points away from the
  // centre. The head's tip lies 11 px ahead, and its 22 px base sits 3 px back to overlap the
  // stroke.
  const Vec2 along{-std::sin(a), std::cos(a)}, out{std::cos(a), std::sin(a)};
  s.push_back(eng::polygon({0, 0},
                           {{p.x + along.x * 11, p.y + along.y * 11},
                            {p.x + out.x * 11 - along.x * 3, p.y + out.y * 11 - along.y * 3},
                            {p.x - out.x * 11 - along.x * 3, p.y - out.y * 11 - along.y * 3}},
                           kWhite));
  return kit::make("icon_restart", std::move(s));
}

eng::DrawingRef icon_home() {
  const Color base = rgb(0x5A6CFF);
  Shapes s = badge(50, base);
  // The chimney's foot at y = -10 is hidden in the roof, whose slope passes y = -14 at x = 14.
  s.push_back(eng::rect({14, -17}, {7, 14}, kWhite));
  s.push_back(eng::polygon({0, 0}, {{-28, -1}, {0, -27}, {28, -1}}, kWhite));
  s.push_back(eng::rect({0, 12}, {36, 28}, kWhite));
  // The door's lower edge meets the wall's at y = 26.
  s.push_back(eng::rounded_rect({0, 17}, {11, 18}, 3, base));
  return kit::make("icon_home", std::move(s));
}

eng::DrawingRef icon_next() {
  Shapes s = badge(50, rgb(0x34C759));
  // The shaft ends at x = 5, 1 px inside the head, so no seam shows.
  s.push_back(eng::rect({-9, 0}, {28, 14}, kWhite));
  s.push_back(eng::polygon({0, 0}, {{4, -21}, {27, 0}, {4, 21}}, kWhite));
  return kit::make("icon_next", std::move(s));
}

eng::DrawingRef icon_trash() {
  const Color base = rgb(0xE5484D);
  Shapes s = badge(50, base);
  s.push_back(eng::rounded_rect({0, -24}, {14, 8}, 2, kWhite));
  s.push_back(eng::rounded_rect({0, -18}, {42, 7}, 3, kWhite));
  s.push_back(eng::polygon({0, 0}, {{-16, -11}, {16, -11}, {13, 25}, {-13, 25}}, kWhite));
  // The 0.85 pulls the outer ribs inwards towards the bottom, following the can's taper.
  for (float x : {-7.0f, 0.0f, 7.0f}) s.push_back(eng::line({{x, -5}, {x * 0.85f, 19}}, 3, base));
  return kit::make("icon_trash", std::move(s));
}

eng::DrawingRef icon_facebook_like() {
  const Color base = rgb(0x3B6FE0);
  Shapes s = badge(50, base);
  s.push_back(eng::rounded_rect({-20, 8}, {10, 30}, 2, kWhite));
  s.push_back(eng::polygon({0, 0}, {{-10, -3}, {-1, -27}, {8, -25}, {7, -7}}, kWhite));
  // The fist starts at x = -11 and the cuff ends at x = -15, so a 4 px strip of disc separates
  // them, while the thumb's foot overlaps the fist.
  s.push_back(eng::rounded_rect({5, 9}, {32, 30}, 6, kWhite));
  for (float y : {3.0f, 11.0f, 19.0f}) s.push_back(eng::line({{6, y}, {21, y}}, 2, base));
  return kit::make("icon_facebook_like", std::move(s));
}

}  // namespace nestward::art

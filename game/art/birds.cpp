/*
 * Builds the eight bird pictures from flat shapes, in metres with y up, all facing right. Each
 * builder returns a fresh list of shapes, and list order is paint order: tails, crests and legs go
 * in before the body so that it hides their inner ends, while wings, eyes and beaks mostly follow
 * it. parts::bird picks a builder by slot and hands back the bare shapes; bird wraps the same
 * shapes into a named drawing. Nothing is cached or shared between calls, so the builders can run
 * in any order.
 */
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr Color kInk = rgb(0x2A1C14);
// Metres of ink. Lines grow by this much on both sides, so a change here thickens every outlined
// part of every bird.
constexpr float kStroke = 0.035f;
constexpr Color kWhite = rgb(0xFFFFFF);
constexpr Color kOrange = rgb(0xFF8A1E);
constexpr Color kGrey = rgb(0x6E6A72);

eng::Shape inked(eng::Shape s) {
  return eng::with_outline(std::move(s), kInk, kStroke);
}

// Lines have no outline, so a wider ink line goes under the coloured one.
void inked_line(Shapes& out, std::vector<Vec2> pts, float width, Color color) {
  // The points are copied here because the next line moves them away; the ink must also come first
  // to lie underneath. A 0.05 wide leg gets ink 0.05 + 2 * 0.035 = 0.12 wide.
  out.push_back(eng::line(pts, width + 2 * kStroke, kInk));
  out.push_back(eng::line(std::move(pts), width, color));
}

// The look offset is a fraction of the eye's radius, not metres. By default the pupil's far edge
// reaches about 0.35r + 0.55r = 0.9r, inside the white; a look longer than 0.45 would push it over
// the rim. The glint is placed from the pupil, so it follows the gaze.
void add_eye(Shapes& out, Vec2 c, float r, Vec2 look = {0.35f, 0.05f}, Color pupil = kInk) {
  out.push_back(inked(eng::circle(c, r, kWhite)));
  const Vec2 p{c.x + look.x * r, c.y + look.y * r};
  out.push_back(eng::circle(p, r * 0.55f, pupil));
  out.push_back(eng::circle({p.x + 0.18f * r, p.y + 0.22f * r}, r * 0.18f, kWhite));
}

// Only the hips (top) and the two x positions vary; the feet stay at y -0.42 to -0.45, so top must
// be above -0.42. The toes reach 0.1 forward and 0.07 back because the birds face right. Call it
// before adding the body, which then covers the hips.
void add_legs(Shapes& out, Color color, float top, float x0 = -0.1f, float x1 = 0.08f) {
  for (float x : {x0, x1}) {
    inked_line(out, {{x, top}, {x, -0.42f}}, 0.05f, color);
    inked_line(out, {{x - 0.07f, -0.45f}, {x, -0.42f}, {x + 0.1f, -0.45f}}, 0.045f, color);
  }
}

// The shape's centre is the origin, so the corners are given directly in the bird's own
// coordinates.
void add_tri(Shapes& out, Vec2 a, Vec2 b, Vec2 c, Color fill) {
  out.push_back(inked(eng::polygon({0, 0}, {a, b, c}, fill)));
}

Shapes chick() {
  Shapes s;
  const Color yellow = rgb(0xFFD23F), deep = rgb(0xF5B400);
  // The first entry spells out std::pair so that the element type can be deduced; the bare braces
  // after it could not supply one.
  for (auto [c, deg] : {std::pair{Vec2{-0.06f, 0.42f}, 25.0f},
                        {Vec2{0.02f, 0.45f}, -5.0f},
                        {Vec2{0.09f, 0.42f}, -30.0f}})
    s.push_back(inked(kit::oval(c, {0.07f, 0.18f}, deg, deep)));
  // These points are relative to the centre {-0.36, 0.02}: the tail runs from x -0.51 to -0.30.
  // Its inner end lies inside the body circle of radius 0.4, which is painted later and hides the
  // join.
  s.push_back(inked(eng::polygon(
      {-0.36f, 0.02f},
      {{0.06f, 0.1f}, {-0.15f, 0.17f}, {-0.1f, 0.03f}, {-0.15f, -0.08f}, {0.06f, -0.08f}}, deep)));
  add_legs(s, kOrange, -0.3f);
  s.push_back(inked(eng::circle({0, 0}, 0.4f, yellow)));
  s.push_back(eng::ellipse({0.05f, -0.15f}, {0.5f, 0.34f}, rgb(0xFFEA8C)));
  s.push_back(inked(kit::oval({-0.1f, -0.04f}, {0.36f, 0.23f}, 20.0f, deep)));
  s.push_back(eng::circle({0.25f, -0.05f}, 0.055f, rgb(0xFF8FA3, 170)));
  add_eye(s, {0.18f, 0.12f}, 0.095f);
  add_tri(s, {0.33f, 0.07f}, {0.54f, -0.02f}, {0.33f, -0.1f}, kOrange);
  return s;
}

Shapes blue_jay() {
  Shapes s;
  const Color blue = rgb(0x3A7BEA), deep = rgb(0x1F4FB3);
  add_tri(s, {-0.04f, 0.3f}, {-0.24f, 0.5f}, {0.06f, 0.36f}, deep);
  add_tri(s, {0.0f, 0.32f}, {-0.08f, 0.6f}, {0.14f, 0.36f}, blue);
  add_tri(s, {0.08f, 0.34f}, {0.12f, 0.52f}, {0.2f, 0.3f}, blue);
  s.push_back(inked(eng::polygon(
      {-0.3f, 0.0f},
      {{0.06f, 0.1f}, {-0.26f, 0.2f}, {-0.24f, 0.08f}, {-0.28f, 0.0f}, {0.04f, -0.1f}}, deep)));
  add_legs(s, kGrey, -0.3f);
  s.push_back(inked(eng::ellipse({0, -0.02f}, {0.8f, 0.74f}, blue)));
  s.push_back(eng::ellipse({0.1f, -0.17f}, {0.52f, 0.36f}, rgb(0xF2F7FF)));
  s.push_back(eng::ellipse({0.24f, 0.08f}, {0.26f, 0.22f}, rgb(0xE4EEFF)));
  s.push_back(eng::line({{0.02f, 0.0f}, {0.14f, -0.08f}, {0.28f, -0.07f}, {0.36f, 0.0f}}, 0.04f,
                        rgb(0x1A1A24)));
  s.push_back(inked(kit::oval({-0.12f, -0.02f}, {0.42f, 0.25f}, 15.0f, deep)));
  for (float x : {-0.24f, -0.15f, -0.06f})
    s.push_back(eng::line({{x, 0.06f}, {x + 0.03f, -0.08f}}, 0.03f, kWhite));
  add_eye(s, {0.22f, 0.12f}, 0.085f);
  add_tri(s, {0.34f, 0.09f}, {0.56f, 0.02f}, {0.35f, -0.04f}, rgb(0x3B3B46));
  return s;
}

Shapes parrot() {
  Shapes s;
  const Color green = rgb(0x2DBE4F), deep = rgb(0x1C9A3A), red = rgb(0xE8412E);
  s.push_back(inked(eng::polygon(
      {0, 0}, {{-0.22f, -0.06f}, {-0.56f, -0.42f}, {-0.48f, -0.48f}, {-0.14f, -0.2f}}, red)));
  s.push_back(inked(
      eng::polygon({0, 0}, {{-0.2f, -0.12f}, {-0.42f, -0.5f}, {-0.32f, -0.52f}, {-0.1f, -0.24f}},
                   rgb(0x2F6BE0))));
  add_legs(s, kGrey, -0.3f, -0.06f, 0.1f);
  s.push_back(inked(eng::ellipse({-0.02f, 0.0f}, {0.72f, 0.84f}, green)));
  s.push_back(eng::ellipse({0.07f, -0.15f}, {0.42f, 0.44f}, rgb(0x86E36E)));
  s.push_back(inked(kit::oval({-0.15f, -0.06f}, {0.3f, 0.52f}, -18.0f, deep)));
  // The red wing tip is the wing's own oval cut off above y = -0.12, measured from the wing's
  // centre, which is y -0.18 on the bird. The limits at x -1 and 1 lie far outside the wing and
  // cut nothing. Size and angle must match the green oval above or the tip will not follow its
  // edge.
  s.push_back(eng::polygon(
      {0, 0}, kit::clip_to_box(kit::oval_points({0.3f, 0.52f}, -18.0f), {-1, -1}, {1, -0.12f}),
      red));
  // Clipping was done around the origin, so the piece is moved onto the wing's centre afterwards.
  // This has to stay directly after the push, since back() means whichever shape was added last.
  s.back().centre = {-0.15f, -0.06f};
  s.push_back(eng::ellipse({0.19f, 0.17f}, {0.26f, 0.24f}, rgb(0xF6F9F0)));
  add_eye(s, {0.17f, 0.18f}, 0.075f);
  // The hooked beak: a dark lower jaw under a curved upper bill.
  s.push_back(inked(eng::polygon(
      {0, 0}, {{0.28f, 0.07f}, {0.44f, 0.03f}, {0.42f, -0.06f}, {0.3f, -0.04f}}, rgb(0x3B3B46))));
  // Painted after the jaw to overlap its upper edge. The hook's lowest point, y -0.09, hangs below
  // the jaw's -0.06.
  s.push_back(inked(eng::polygon({0, 0},
                                 {{0.27f, 0.21f},
                                  {0.4f, 0.26f},
                                  {0.5f, 0.19f},
                                  {0.55f, 0.06f},
                                  {0.53f, -0.04f},
                                  {0.47f, -0.09f},
                                  {0.44f, 0.03f},
                                  {0.28f, 0.06f}},
                                 rgb(0xFFC93C))));
  return s;
}

Shapes flamingo() {
  Shapes s;
  const Color pink = rgb(0xFF78B0), deep = rgb(0xE8508E);
  // The legs are drawn by hand instead of with add_legs because they differ: one stands straight
  // on a foot, the other bends at {0.1, -0.28} and ends in the air at y -0.34.
  inked_line(s, {{-0.1f, -0.14f}, {-0.1f, -0.42f}}, 0.04f, deep);
  inked_line(s, {{-0.17f, -0.45f}, {-0.1f, -0.42f}, {0.0f, -0.45f}}, 0.04f, deep);
  inked_line(s, {{0.0f, -0.14f}, {0.1f, -0.28f}, {-0.02f, -0.34f}}, 0.04f, deep);
  s.push_back(
      inked(eng::polygon({0, 0}, {{-0.36f, 0.04f}, {-0.54f, 0.12f}, {-0.5f, -0.06f}}, deep)));
  inked_line(s, {{0.06f, 0.04f}, {0.15f, 0.12f}, {0.17f, 0.24f}, {0.13f, 0.33f}, {0.17f, 0.4f}},
             0.11f, pink);
  s.push_back(inked(eng::ellipse({-0.12f, -0.02f}, {0.64f, 0.42f}, pink)));
  // The neck again, without ink: the body just painted put its outline across the neck's base, and
  // this covers it so that neck and body read as one piece. The points and the 0.11 width must
  // match the first neck, whose wider ink still shows at the sides.
  s.push_back(
      eng::line({{0.06f, 0.04f}, {0.15f, 0.12f}, {0.17f, 0.24f}, {0.13f, 0.33f}}, 0.11f, pink));
  s.push_back(inked(kit::oval({-0.17f, 0.0f}, {0.44f, 0.25f}, 10.0f, deep)));
  s.push_back(eng::line({{-0.32f, -0.02f}, {-0.1f, 0.02f}}, 0.025f, pink));
  s.push_back(eng::line({{-0.28f, -0.08f}, {-0.08f, -0.04f}}, 0.025f, pink));
  s.push_back(inked(eng::circle({0.2f, 0.4f}, 0.11f, pink)));
  add_eye(s, {0.22f, 0.43f}, 0.045f);
  s.push_back(inked(eng::polygon(
      {0, 0}, {{0.42f, 0.42f}, {0.5f, 0.36f}, {0.49f, 0.26f}, {0.43f, 0.33f}}, rgb(0x222228))));
  s.push_back(inked(eng::polygon(
      {0, 0}, {{0.28f, 0.47f}, {0.43f, 0.43f}, {0.44f, 0.33f}, {0.29f, 0.35f}}, rgb(0xFFF0E0))));
  return s;
}

Shapes owl() {
  Shapes s;
  const Color purple = rgb(0x8E52D9), deep = rgb(0x6A35B5), face = rgb(0xDCC6F8);
  add_tri(s, {-0.28f, 0.26f}, {-0.3f, 0.56f}, {-0.06f, 0.36f}, deep);
  add_tri(s, {0.12f, 0.36f}, {0.34f, 0.56f}, {0.3f, 0.24f}, deep);
  add_legs(s, kOrange, -0.32f, -0.08f, 0.12f);
  // The far wing goes in before the body, which leaves just its outer edge showing; the near wing
  // is added after the body.
  s.push_back(inked(kit::oval({0.37f, -0.1f}, {0.2f, 0.44f}, 10.0f, deep)));
  s.push_back(inked(eng::ellipse({0, -0.02f}, {0.76f, 0.84f}, purple)));
  s.push_back(eng::ellipse({0.05f, -0.2f}, {0.44f, 0.42f}, rgb(0xC4A2F0)));
  for (float y : {-0.12f, -0.22f, -0.32f})
    for (float x : {-0.04f, 0.1f})
      s.push_back(
          eng::line({{x - 0.04f, y + 0.03f}, {x, y}, {x + 0.04f, y + 0.03f}}, 0.022f, deep));
  s.push_back(inked(kit::oval({-0.34f, -0.08f}, {0.2f, 0.46f}, -10.0f, deep)));
  s.push_back(eng::circle({-0.03f, 0.13f}, 0.17f, face));
  s.push_back(eng::circle({0.21f, 0.13f}, 0.16f, face));
  // Both centres repeat those of the pale face discs above, so move them together. The eyes are
  // built here rather than by add_eye because they have a yellow iris in place of the white.
  for (Vec2 c : {Vec2{-0.03f, 0.13f}, Vec2{0.21f, 0.13f}}) {
    s.push_back(inked(eng::circle(c, 0.125f, rgb(0xFFD23F))));
    s.push_back(eng::circle({c.x + 0.03f, c.y}, 0.07f, kInk));
    s.push_back(eng::circle({c.x + 0.05f, c.y + 0.03f}, 0.022f, kWhite));
  }
  add_tri(s, {0.05f, 0.04f}, {0.14f, 0.04f}, {0.1f, -0.07f}, kOrange);
  return s;
}

Shapes skeleton() {
  Shapes s;
  const Color dark = rgb(0x2C2838), bone = rgb(0xF3EFE2), hollow = rgb(0x120F18);
  // Three tail bones fan out from one root at {-0.3, 0}, which the body then covers; their tips
  // end at y 0.14, 0.04 and -0.06.
  for (float dy : {0.1f, 0.0f, -0.1f})
    inked_line(s, {{-0.3f, 0.0f}, {-0.52f, dy + 0.04f}}, 0.035f, bone);
  add_legs(s, bone, -0.3f);
  s.push_back(inked(eng::circle({0, -0.02f}, 0.4f, dark)));
  s.push_back(eng::line({{-0.28f, -0.02f}, {0.04f, -0.1f}}, 0.04f, bone));
  for (float x : {-0.18f, -0.08f, 0.02f, 0.12f})
    s.push_back(eng::line({{x, 0.02f}, {x + 0.035f, -0.11f}, {x, -0.26f}}, 0.032f, bone));
  // The wing: an arm bone and three finger bones.
  s.push_back(eng::line({{0.0f, -0.04f}, {-0.18f, -0.1f}, {-0.3f, 0.0f}}, 0.035f, bone));
  // The finger tips lie just beyond the body circle's radius of 0.4, so the bones poke out past
  // its edge.
  for (Vec2 tip : {Vec2{-0.42f, 0.1f}, Vec2{-0.44f, 0.01f}, Vec2{-0.4f, -0.08f}})
    s.push_back(eng::line({{-0.3f, 0.0f}, tip}, 0.025f, bone));
  s.push_back(inked(eng::circle({0.15f, 0.14f}, 0.19f, bone)));
  s.push_back(eng::circle({0.19f, 0.17f}, 0.075f, hollow));
  s.push_back(eng::circle({0.2f, 0.17f}, 0.028f, rgb(0xFF4A3A)));
  add_tri(s, {0.3f, 0.13f}, {0.55f, 0.04f}, {0.3f, -0.03f}, bone);
  s.push_back(eng::line({{0.32f, 0.05f}, {0.46f, 0.05f}}, 0.015f, hollow));
  s.push_back(eng::polygon({0, 0}, {{0.06f, 0.06f}, {0.1f, 0.06f}, {0.08f, 0.02f}}, hollow));
  return s;
}

Shapes santa() {
  Shapes s;
  const Color red = rgb(0xE43B3B), deep = rgb(0xB82828), fur = rgb(0xFBF8F2);
  s.push_back(inked(eng::polygon(
      {0, 0}, {{-0.3f, 0.1f}, {-0.52f, 0.16f}, {-0.5f, -0.04f}, {-0.3f, -0.08f}}, deep)));
  add_legs(s, kOrange, -0.3f);
  s.push_back(inked(eng::circle({0, -0.04f}, 0.4f, red)));
  s.push_back(eng::ellipse({0.06f, -0.2f}, {0.5f, 0.3f}, fur));
  s.push_back(inked(kit::oval({-0.13f, -0.06f}, {0.36f, 0.24f}, 20.0f, deep)));
  s.push_back(inked(eng::circle({-0.28f, -0.12f}, 0.06f, fur)));
  add_eye(s, {0.17f, 0.1f}, 0.085f);
  // A fluffy beard under the beak, outlined as one cloud.
  kit::add_merged(
      s,
      {eng::circle({0.22f, -0.1f}, 0.07f, fur), eng::circle({0.32f, -0.07f}, 0.06f, fur),
       eng::circle({0.28f, -0.17f}, 0.06f, fur), eng::circle({0.18f, -0.18f}, 0.05f, fur)},
      kInk, 2 * kStroke);
  add_tri(s, {0.32f, 0.04f}, {0.52f, -0.03f}, {0.32f, -0.09f}, rgb(0xFFB020));
  // The hat flops backwards so its white pompom reads against the red body.
  s.push_back(inked(
      eng::polygon({0, 0}, {{-0.15f, 0.36f}, {0.26f, 0.36f}, {0.02f, 0.55f}, {-0.3f, 0.5f}}, red)));
  // The fur band spans y 0.27 to 0.39 and so hides the hat's flat lower edge at y 0.36; it has to
  // follow the hat.
  s.push_back(inked(eng::rounded_rect({0.05f, 0.33f}, {0.46f, 0.12f}, 0.06f, fur)));
  s.push_back(inked(eng::circle({-0.32f, 0.49f}, 0.07f, fur)));
  return s;
}

Shapes zombie() {
  Shapes s;
  const Color green = rgb(0x8DB454), deep = rgb(0x64873A), grey = rgb(0x7D8A6E);
  add_legs(s, grey, -0.3f);
  // A ragged outline: the radius wobbles and the back has a bite taken out.
  std::vector<Vec2> body;
  for (int i = 0; i < 30; ++i) {
    const float a = 2.0f * kit::kPi * static_cast<float>(i) / 30.0f;
    float r = 0.39f + 0.025f * (kit::hash01(7u, static_cast<uint32_t>(i)) - 0.5f);
    // Points are 12 degrees apart, so index 15 sits at 180 degrees, the middle of the back. It is
    // pulled in by 0.09 and its neighbours by 0.04, which makes the notch.
    if (i == 14 || i == 16) r -= 0.04f;
    if (i == 15) r -= 0.09f;
    body.push_back({r * std::cos(a), 0.95f * r * std::sin(a)});
  }
  s.push_back(inked(eng::polygon({0, -0.02f}, body, green)));
  s.push_back(eng::ellipse({0.06f, -0.18f}, {0.44f, 0.28f}, rgb(0xB4CE7A)));
  s.push_back(eng::ellipse({-0.17f, 0.15f}, {0.2f, 0.15f}, rgb(0x7A5C96)));
  s.push_back(eng::ellipse({-0.16f, 0.16f}, {0.1f, 0.07f}, rgb(0x9A7CB6)));
  s.push_back(eng::line({{-0.24f, -0.1f}, {0.14f, -0.24f}}, 0.022f, kInk));
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(i) / 4.0f;
    // Five stitches at x -0.22 to 0.12, with y worked out to follow the seam line above. The
    // numbers are not derived from the seam's ends, so moving the seam means changing them too.
    const Vec2 p{-0.22f + 0.34f * t, -0.107f - 0.127f * t};
    s.push_back(eng::line({{p.x - 0.02f, p.y - 0.045f}, {p.x + 0.02f, p.y + 0.045f}}, 0.02f, kInk));
  }
  // A tatty wing folded back, its trailing edge torn into points.
  s.push_back(inked(eng::polygon({-0.06f, -0.05f},
                                 {{0.14f, 0.04f},
                                  {0.02f, 0.1f},
                                  {-0.14f, 0.08f},
                                  {-0.24f, 0.02f},
                                  {-0.16f, -0.01f},
                                  {-0.22f, -0.06f},
                                  {-0.12f, -0.06f},
                                  {-0.14f, -0.13f},
                                  {0.0f, -0.08f},
                                  {0.12f, -0.06f}},
                                 deep)));
  add_eye(s, {0.1f, 0.17f}, 0.1f, {0.1f, -0.2f});
  // The droopy eye: lower, smaller and half shut under a slanted lid.
  const Vec2 e{0.3f, 0.06f};
  add_eye(s, e, 0.072f, {0.2f, -0.35f});
  // A half disc slightly wider than the 0.072 eye, turned by 10 degrees. Its straight edge falls
  // from about y 0 at the left to -0.03 at the right of the eye's centre, once lowered by 0.015,
  // so a little over half the eye is shut.
  std::vector<Vec2> lid = kit::arc_points({0, 0}, 0.08f, -10.0f, 170.0f, 12);
  for (Vec2& p : lid) p.y -= 0.015f;
  s.push_back(inked(eng::polygon(e, lid, green)));
  add_tri(s, {0.37f, -0.02f}, {0.55f, -0.08f}, {0.38f, -0.14f}, rgb(0xC9B458));
  return s;
}

}  // namespace

kit::Shapes parts::bird(int slot) {
  // Checked before the cast below, where a negative slot would turn into a huge index. Slots -1
  // and 8 both give the chick.
  if (slot < 0 || slot >= kBirdCount) slot = 0;
  using Builder = Shapes (*)();
  // Position is the slot number, and bird_name's table must keep the same order. If kBirdCount
  // grows without a new entry here, the last pointer is null and calling it is undefined.
  constexpr std::array<Builder, kBirdCount> builders = {chick, blue_jay, parrot, flamingo,
                                                        owl,   skeleton, santa,  zombie};
  return builders[static_cast<size_t>(slot)]();
}

eng::DrawingRef bird(int slot) {
  // Repeated although parts::bird checks too, because the slot also goes into the name: slot 9
  // yields "bird_0", matching the picture it gets.
  if (slot < 0 || slot >= kBirdCount) slot = 0;
  return kit::make("bird_" + std::to_string(slot), parts::bird(slot));
}

std::string_view bird_name(int slot) {
  // The views point at string literals, so the returned name stays valid after this local table is
  // gone.
  constexpr std::array<std::string_view, kBirdCount> names = {
      "Chick", "Jay", "Parrot", "Flamingo", "Owl", "Skeleton", "Santa", "Zombie"};
  if (slot < 0 || slot >= kBirdCount) slot = 0;
  return names[static_cast<size_t>(slot)];
}

}  // namespace nestward::art

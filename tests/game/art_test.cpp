// The procedural art: every picture is drawn, finite and inside the box it promises; terrain fills
// its box exactly; birds, letters, stars and skies can be told apart; background tiles meet.
#include "game/art/art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/art/bounds.hpp"

namespace nestward::art {
namespace {

using eng::Shape;
using eng::Vec2;

// Slack for float rounding, needed because many pictures reach the very edge of their box.
constexpr float kEps = 1e-3f;

// One picture and the box it promises, centred on the origin: half sizes of 0.5 and 1.5 allow x
// from -0.5 to 0.5 and y from -1.5 to 1.5.
struct Case {
  std::string name;
  std::function<eng::DrawingRef()> make;
  float half_w, half_h;  // the box the drawing must stay inside
};

// The list behind the box test; a new picture is only checked there once it is added here. Loop
// values are captured by copy because `make` runs after the loops have ended.
std::vector<Case> all_pictures() {
  std::vector<Case> cases;
  for (int slot = 0; slot < kBirdCount; ++slot)
    cases.push_back({"bird " + std::to_string(slot), [slot] { return bird(slot); }, 0.62f, 0.62f});
  cases.push_back({"egg", egg, 0.25f, 0.3f});
  cases.push_back({"egg shard", egg_shard, 0.1f, 0.1f});
  cases.push_back({"finish gate", [] { return finish_gate(3.0f); }, 0.5f, 1.5f});
  // A gate far shorter than usual checks that its details shrink with it: at height 0.5 nothing
  // may pass 0.25 above or below the centre.
  cases.push_back({"short finish gate", [] { return finish_gate(0.5f); }, 0.5f, 0.25f});
  cases.push_back({"tutorial gate", [] { return tutorial_gate(4.0f); }, 0.4f, 2.0f});
  cases.push_back({"short tutorial gate", [] { return tutorial_gate(0.5f); }, 0.4f, 0.25f});
  for (char c : std::string("ZOMBIE?"))
    cases.push_back({std::string("letter ") + c, [c] { return letter_token(c); }, 0.35f, 0.35f});
  // Several radii show that the drawing scales as a whole, with no fixed-size detail sticking out
  // of the smallest one.
  for (float r : {0.1f, 0.3f, 1.0f}) {
    cases.push_back({"coin", [r] { return coin(r); }, r, r});
    cases.push_back({"filled star", [r] { return star(r, true); }, r, r});
    cases.push_back({"empty star", [r] { return star(r, false); }, r, r});
  }
  for (int level = 0; level < kLevelTints; ++level) {
    // Half of a 1280 by 720 screen, the full size that the sky must also match in the size test
    // below.
    cases.push_back({"sky", [level] { return sky(level); }, 640, 360});
    cases.push_back({"far hills", [level] { return far_hills(level); }, 640, 360});
    cases.push_back({"near hills", [level] { return near_hills(level); }, 640, 360});
    cases.push_back({"clouds", [level] { return clouds(level); }, 640, 360});
  }
  // Shared by the icons that promise a 100 by 100 box; those with another size are added one by
  // one below.
  const auto button = [&](std::string name, std::function<eng::DrawingRef()> make) {
    cases.push_back({std::move(name), std::move(make), 50, 50});
  };
  button("sound on", [] { return icon_sound(true); });
  button("sound off", [] { return icon_sound(false); });
  button("vibration on", [] { return icon_vibration(true); });
  button("vibration off", [] { return icon_vibration(false); });
  button("shop", icon_shop);
  button("restart", icon_restart);
  button("home", icon_home);
  button("next", icon_next);
  button("trash", icon_trash);
  button("like", icon_facebook_like);
  cases.push_back({"play", icon_play, 80, 80});
  cases.push_back({"gift box", icon_gift_box, 110, 110});
  cases.push_back({"lock", icon_lock, 40, 40});
  cases.push_back({"coin icon", icon_coin, 32, 32});
  cases.push_back({"filled star icon", [] { return icon_star(true); }, 32, 32});
  cases.push_back({"empty star icon", [] { return icon_star(false); }, 32, 32});
  cases.push_back({"panel", [] { return panel(400, 240); }, 200, 120});
  cases.push_back({"small panel", [] { return panel(20, 10); }, 10, 5});
  cases.push_back({"logo", logo, 250, 150});
  for (Sign sign : {Sign::Stack, Sign::Low, Sign::Spikes, Sign::Block, Sign::Gap, Sign::Land}) {
    cases.push_back({"signpost " + std::to_string(static_cast<int>(sign)),
                     [sign] { return signpost(sign); }, 0.67f, kSignpostHeight / 2});
  }
  cases.push_back({"app icon", app_icon, 128, 128});
  cases.push_back({"full-bleed app icon", app_icon_full_bleed, 128, 128});
  return cases;
}

TEST(Art, EveryPictureIsDrawnFiniteAndInsideItsBox) {
  for (const Case& c : all_pictures()) {
    SCOPED_TRACE(c.name);
    const eng::DrawingRef d = c.make();
    // Stops the case here on a null drawing, since each line after it dereferences `d`.
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->shapes.empty());
    EXPECT_FALSE(d->name.empty());
    EXPECT_TRUE(drawing_is_finite(*d));
    const Bounds b = drawing_bounds(*d);
    // An empty bounds has no meaningful corners, so the comparisons below would say nothing.
    ASSERT_FALSE(b.empty);
    EXPECT_GE(b.low.x, -c.half_w - kEps);
    EXPECT_LE(b.high.x, c.half_w + kEps);
    EXPECT_GE(b.low.y, -c.half_h - kEps);
    EXPECT_LE(b.high.y, c.half_h + kEps);
    // Not a dot in a corner: it spans most of its box one way or the other.
    EXPECT_GT(std::max(b.width() / (2 * c.half_w), b.height() / (2 * c.half_h)), 0.6f);
  }
}

// The box test only sets an upper limit and a loose lower one; this pins the sizes themselves, so
// art that shrinks inside its box still fails.
TEST(Art, CharactersAndPropsHaveTheirSizes) {
  for (int slot = 0; slot < kBirdCount; ++slot) {
    SCOPED_TRACE(slot);
    const Bounds b = drawing_bounds(*bird(slot));
    EXPECT_GE(b.width(), 0.9f);
    EXPECT_LE(b.width(), 1.2f);
    // Nothing hangs below the feet, which stand just under the 0.8 m body box.
    EXPECT_GE(b.low.y, -0.55f);
  }
  EXPECT_NEAR(drawing_bounds(*egg()).height(), 0.6f, kEps);
  EXPECT_NEAR(drawing_bounds(*finish_gate(3.0f)).width(), 1.0f, kEps);
  EXPECT_NEAR(drawing_bounds(*finish_gate(3.0f)).height(), 3.0f, kEps);
  EXPECT_NEAR(drawing_bounds(*letter_token('Z')).width(), 0.7f, kEps);
  EXPECT_NEAR(drawing_bounds(*coin(0.3f)).width(), 0.6f, kEps);
  EXPECT_NEAR(drawing_bounds(*sky(3)).width(), 1280.0f, kEps);
  EXPECT_NEAR(drawing_bounds(*sky(3)).height(), 720.0f, kEps);
  EXPECT_NEAR(drawing_bounds(*panel(400, 240)).width(), 400.0f, kEps);
  EXPECT_NEAR(drawing_bounds(*panel(400, 240)).height(), 240.0f, kEps);
}

// Counts only what surely hides the background: an unturned rectangle, opaque in its fill and, for
// a gradient, at both ends. Other shapes are ignored, so a point under nothing but a polygon is
// reported as a hole. The edges are inclusive, which lets points on the border of the box and on
// the joint between two rectangles pass.
bool covers(const Shape& s, Vec2 p) {
  if (s.fill.a != 255 || s.rotation != 0.0f) return false;
  if (s.kind != Shape::Kind::Rect && s.kind != Shape::Kind::GradientRect) return false;
  if (s.kind == Shape::Kind::GradientRect && s.fill_bottom.a != 255) return false;
  return std::fabs(p.x - s.centre.x) <= s.size.x / 2 && std::fabs(p.y - s.centre.y) <= s.size.y / 2;
}

// Writes a drawing as text so that two can be compared or put in a set. Shape order matters.
// Rotation, outline and the lower gradient colour are left out, so drawings that differ only in
// those give equal signatures.
std::string signature(const eng::Drawing& d) {
  std::ostringstream out;
  for (const Shape& s : d.shapes) {
    // The colour channels are widened to int so that they print as numbers and not as characters.
    out << static_cast<int>(s.kind) << ' ' << s.centre.x << ',' << s.centre.y << ' ' << s.size.x
        << ',' << s.size.y << ' ' << int{s.fill.r} << ',' << int{s.fill.g} << ',' << int{s.fill.b}
        << ',' << int{s.fill.a};
    for (Vec2 p : s.points) out << ' ' << p.x << ',' << p.y;
    out << '\n';
  }
  return out.str();
}

TEST(Art, TerrainFillsExactlyItsBox) {
  struct Kind {
    const char* name;
    eng::DrawingRef (*make)(float, float);
    bool solid;  // opaque from edge to edge (spikes leave sky between their points)
  };
  const Kind kinds[] = {{"floor", floor_block, true},
                        {"block top", block_top, true},
                        {"wall", wall_block, true},
                        {"spikes", spikes, false}};
  // Covers a tiny block, a tall one, a wide one and a very long run, since the number and size of
  // details depend on the room there is.
  const Vec2 sizes[] = {{0.5f, 0.5f}, {1.0f, 3.0f}, {6.5f, 1.5f}, {0.2f, 0.1f}, {400.0f, 2.0f}};
  for (const Kind& k : kinds) {
    for (Vec2 size : sizes) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size.x) + "x" +
                   std::to_string(size.y));
      const eng::DrawingRef d = k.make(size.x, size.y);
      ASSERT_FALSE(d->shapes.empty());
      EXPECT_TRUE(drawing_is_finite(*d));
      const Bounds b = drawing_bounds(*d);
      // Float error grows with the coordinates, so the tolerance grows with the width: 0.0001 up
      // to a width of 1, and 0.04 at 400.
      const float tol = 1e-4f * std::max(1.0f, size.x);
      EXPECT_NEAR(b.low.x, -size.x / 2, tol);
      EXPECT_NEAR(b.high.x, size.x / 2, tol);
      EXPECT_NEAR(b.low.y, -size.y / 2, tol);
      EXPECT_NEAR(b.high.y, size.y / 2, tol);
      // Long runs of floor keep a bounded number of details.
      EXPECT_LE(d->shapes.size(), 1500u);
      if (k.solid) {
        // Samples a 9 by 9 grid that includes the border: i = 0 gives -0.5 of the width, i = 4 the
        // middle and i = 8 gives +0.5.
        for (int i = 0; i <= 8; ++i)
          for (int j = 0; j <= 8; ++j) {
            const Vec2 p{size.x * (static_cast<float>(i) / 8 - 0.5f),
                         size.y * (static_cast<float>(j) / 8 - 0.5f)};
            EXPECT_TRUE(std::any_of(d->shapes.begin(), d->shapes.end(),
                                    [&](const Shape& s) { return covers(s, p); }))
                << "hole at " << p.x << "," << p.y;
          }
      }
      // The same block looks the same every time it is built.
      EXPECT_EQ(signature(*d), signature(*k.make(size.x, size.y)));
    }
  }
}

// Ranks shapes by the size of their fill. Outlines, rotation and overlap are not considered, so a
// shape partly hidden by others keeps its full area.
float area(const Shape& s) {
  switch (s.kind) {
    case Shape::Kind::Ellipse:
      return 3.14159265f / 4 * s.size.x * s.size.y;
    case Shape::Kind::Polygon: {
      // The shoelace sum, with the modulo joining the last point to the first. For (0,0), (1,0),
      // (0,2) the terms are 0, 2 and 0, so the area is 1. The absolute value makes the winding
      // direction irrelevant.
      float twice = 0;
      for (size_t i = 0; i < s.points.size(); ++i) {
        const Vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        twice += a.x * b.y - b.x * a.y;
      }
      return std::fabs(twice) / 2;
    }
    case Shape::Kind::Line:
      // A line has no filled area, so it cannot beat a filled shape as the dominant one.
      return 0;
    default:
      return s.size.x * s.size.y;
  }
}

// The fill of the largest shape, or the first of them on a tie. The drawing must have at least one
// shape, because the result of the search is dereferenced unchecked.
eng::Color dominant(const eng::Drawing& d) {
  const auto biggest =
      std::max_element(d.shapes.begin(), d.shapes.end(),
                       [](const Shape& a, const Shape& b) { return area(a) < area(b); });
  return biggest->fill;
}

// Straight-line distance in RGB, from 0 for equal colours to about 442 between black and white.
// Alpha plays no part, which is why the star test checks it separately.
float distance(eng::Color a, eng::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(Art, BirdsDifferInDominantColourAndName) {
  std::set<std::string_view> names;
  for (int i = 0; i < kBirdCount; ++i) {
    names.insert(bird_name(i));
    // Starting at i + 1 compares each pair once and never a bird with itself.
    for (int j = i + 1; j < kBirdCount; ++j)
      EXPECT_GT(distance(dominant(*bird(i)), dominant(*bird(j))), 60.0f)
          << bird_name(i) << " and " << bird_name(j);
  }
  // A repeated name would collapse in the set and leave it smaller than the number of birds.
  EXPECT_EQ(names.size(), static_cast<size_t>(kBirdCount));
  EXPECT_EQ(bird_name(5), "Skeleton");
  // A bad slot still draws a bird: the first one.
  for (int bad : {-1, kBirdCount, 1000}) {
    EXPECT_EQ(signature(*bird(bad)), signature(*bird(0)));
    EXPECT_EQ(bird_name(bad), bird_name(0));
  }
}

TEST(Art, LettersAreDistinctAndUnknownOnesShowAQuestionMark) {
  std::set<std::string> seen;
  for (char c : std::string("ZOMBIE")) seen.insert(signature(*letter_token(c)));
  // Six different letters must leave six entries; two that were drawn alike would merge into one.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(signature(*letter_token('z')), signature(*letter_token('Z')));
  EXPECT_EQ(signature(*letter_token('7')), signature(*letter_token('?')));
  // The fallback must not be mistaken for a real letter.
  EXPECT_EQ(seen.count(signature(*letter_token('?'))), 0u);
}

TEST(Art, FilledAndEmptyStarsLookDifferentAndNeitherTakesTheSkysColour) {
  // The plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one braced list.
  for (auto make : {+[](bool f) { return star(0.5f, f); }, +[](bool f) { return icon_star(f); }}) {
    const eng::Color filled = dominant(*make(true)), empty = dominant(*make(false));
    EXPECT_EQ(filled.a, 255);
    EXPECT_EQ(empty.a, 255) << "an empty star must look the same over a cloud";
    EXPECT_GT(distance(filled, empty), 100.0f);
  }
}

TEST(Art, SkiesHaveEightTintsThatWrap) {
  std::set<std::string> tints;
  for (int level = 0; level < kLevelTints; ++level) {
    // Held in a variable because `base` refers to a shape inside the drawing, which has to stay
    // alive while it is read.
    const eng::DrawingRef picture = sky(level);
    const Shape& base = picture->shapes.front();
    ASSERT_EQ(base.kind, Shape::Kind::GradientRect);
    // Only the gradient's `fill` colour goes into the key, so tints that differ just in
    // `fill_bottom` would count as one.
    tints.insert(std::to_string(base.fill.r) + "," + std::to_string(base.fill.g) + "," +
                 std::to_string(base.fill.b));
  }
  EXPECT_EQ(tints.size(), static_cast<size_t>(kLevelTints));
  // Levels wrap in both directions. A bare `%` is not enough for negative ones, since -1 % n is -1
  // in C++ and not n - 1.
  EXPECT_EQ(signature(*sky(kLevelTints + 2)), signature(*sky(2)));
  EXPECT_EQ(signature(*sky(-1)), signature(*sky(kLevelTints - 1)));
  EXPECT_EQ(signature(*sky()), signature(*sky(0)));
}

// Heights where a layer's shapes touch one side of the tile.
std::vector<float> edge_heights(const eng::Drawing& d, float x) {
  // Points are relative to their shape's centre, so both are added. Heights are kept in rounded
  // tenths, which makes 12.31 and 12.34 both 123 and hides float noise. A shape without points
  // adds nothing.
  std::vector<float> ys;
  for (const Shape& s : d.shapes)
    for (Vec2 p : s.points)
      if (std::fabs(s.centre.x + p.x - x) < 0.01f)
        ys.push_back(std::round((s.centre.y + p.y) * 10));
  // Sorted because the shapes touching the left side may come in another order than those touching
  // the right.
  std::sort(ys.begin(), ys.end());
  return ys;
}

TEST(Art, BackgroundTilesMeetWithoutASeam) {
  for (int level : {0, 4, 7}) {
    for (auto make : {far_hills, near_hills, clouds, sky}) {
      const eng::DrawingRef d = make(level);
      SCOPED_TRACE(d->name + " level " + std::to_string(level));
      // The tile is 1280 wide and centred on 0. Its right edge meets the next tile's left edge, so
      // both need the same heights, each the same number of times.
      EXPECT_EQ(edge_heights(*d, -640), edge_heights(*d, 640));
    }
  }
  // Two empty lists would also be equal, so this proves that the comparison above has real points
  // to work on for the hills.
  EXPECT_FALSE(edge_heights(*near_hills(0), -640).empty());
}

TEST(Art, BoundsCountRotationOutlinesAndLineWidths) {
  struct Expect {
    const char* what;
    Shape shape;
    Vec2 low, high;
  };
  // A 2 by 2 square turned by 45 degrees reaches half its diagonal, the square root of 2, from its
  // centre at (1, 1).
  Shape turned = eng::rect({1, 1}, {2, 2}, {});
  turned.rotation = 45;
  // A quarter turn swaps the axes, so the 4 by 2 ellipse becomes 2 wide and 4 high.
  Shape tall = eng::ellipse({0, 0}, {4, 2}, {});
  tall.rotation = 90;
  const float d = std::sqrt(2.0f);
  // An outline straddles the edge, so a width of 0.5 adds 0.25 to the radius of 1, and one with
  // zero alpha adds nothing. A line of width 2 grows by 1 on each side of its points. Polygon
  // points are offset by the centre, so x from 0 to 1 around 5 gives 5 to 6.
  const Expect cases[] = {
      {"turned square", turned, {1 - d, 1 - d}, {1 + d, 1 + d}},
      {"turned ellipse", tall, {-1, -2}, {1, 2}},
      {"outlined circle",
       eng::with_outline(eng::circle({0, 0}, 1, {}), {0, 0, 0, 255}, 0.5f),
       {-1.25f, -1.25f},
       {1.25f, 1.25f}},
      {"invisible outline",
       eng::with_outline(eng::circle({0, 0}, 1, {}), {0, 0, 0, 0}, 0.5f),
       {-1, -1},
       {1, 1}},
      {"thick line", eng::line({{0, 0}, {3, 1}}, 2, {}), {-1, -1}, {4, 2}},
      {"moved polygon", eng::polygon({5, 0}, {{0, 0}, {1, 0}, {0, 2}}, {}), {5, 0}, {6, 2}},
  };
  for (const Expect& e : cases) {
    SCOPED_TRACE(e.what);
    const Bounds b = shape_bounds(e.shape);
    EXPECT_NEAR(b.low.x, e.low.x, kEps);
    EXPECT_NEAR(b.low.y, e.low.y, kEps);
    EXPECT_NEAR(b.high.x, e.high.x, kEps);
    EXPECT_NEAR(b.high.y, e.high.y, kEps);
  }
  eng::Drawing bad;
  // A single NaN coordinate must be enough to fail the whole drawing.
  bad.shapes.push_back(eng::circle({NAN, 0}, 1, {}));
  EXPECT_FALSE(drawing_is_finite(bad));
  // A drawing without shapes reports empty bounds, not a zero-sized box at the origin.
  EXPECT_TRUE(drawing_bounds(eng::Drawing{}).empty);
}

}  // namespace
}  // namespace nestward::art

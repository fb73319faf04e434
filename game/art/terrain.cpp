/*
 * Draws level blocks and gates as shape lists centred on the origin with y up, so a block of w by
 * h spans -w/2 to w/2 and -h/2 to h/2. A background goes in first and details are layered over it,
 * so the order of the pushes decides what stays visible. Detail counts come from the size, while
 * variation comes from hashes seeded by that size, so no state is kept between calls. The gates
 * take only a height and have fixed widths.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"

// Terrain blocks fill exactly the box they are given, so the level loader can size each drawing to
// its collider. Long blocks keep a bounded number of details: spacing grows instead.
namespace nestward::art {

namespace {

using eng::Color;
using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr int kMaxRepeats = 200;

// How many evenly spaced details of about `spacing` fit in `length`, at least one.
int repeats(float length, float spacing) {
  // Rounding lets the real spacing differ a little from the one asked for: length 1 at 0.3 gives 3
  // details, so callers divide the length by the result. The lower clamp keeps that division away
  // from zero, even when a narrow block makes length negative.
  const float n = std::round(length / spacing);
  return std::clamp(static_cast<int>(n), 1, kMaxRepeats);
}

uint32_t seed_of(float w, float h) {
  // Sizes are rounded to 1/64 before mixing, so tiny float differences usually leave the pattern
  // unchanged. A 2 by 1 block gives 128 * 7919 + 64 = 1013696; larger products wrap harmlessly in
  // unsigned arithmetic.
  return static_cast<uint32_t>(std::lround(w * 64.0f)) * 7919u +
         static_cast<uint32_t>(std::lround(h * 64.0f));
}

// A rect cut to the block; nothing when it falls outside.
void add_clipped_rect(Shapes& out, Vec2 low, Vec2 high, Vec2 box_low, Vec2 box_high, Color c) {
  const Vec2 a{std::max(low.x, box_low.x), std::max(low.y, box_low.y)};
  const Vec2 b{std::min(high.x, box_high.x), std::min(high.y, box_high.y)};
  // Without an overlap b falls below a and the difference is negative, so this one test drops both
  // outside rects and slivers too thin to see.
  if (b.x - a.x <= 1e-4f || b.y - a.y <= 1e-4f) return;
  out.push_back(eng::rect({(a.x + b.x) / 2, (a.y + b.y) / 2}, {b.x - a.x, b.y - a.y}, c));
}

// Black and yellow diagonal stripes across a band.
void add_hazard_band(Shapes& out, Vec2 low, Vec2 high) {
  const float bh = high.y - low.y;
  out.push_back(
      eng::rect({(low.x + high.x) / 2, (low.y + high.y) / 2}, {high.x - low.x, bh}, rgb(0xFFC928)));
  const float stripe = std::max(0.1f, bh * 0.45f);
  // Stripes lean right by bh, so the first starts bh left of the band to fill its upper left
  // corner. For a band 2 wide and 0.3 high, stripe is 0.135 and n is 8 + 2 = 10; the last stripe
  // starts 2.13 from the left edge, just past the right end.
  const int n = std::min(kMaxRepeats, static_cast<int>((high.x - low.x + bh) / (2 * stripe)) + 2);
  for (int i = 0; i < n; ++i) {
    const float x = low.x - bh + static_cast<float>(i) * 2 * stripe;
    const std::vector<Vec2> band = {
        {x, low.y}, {x + stripe, low.y}, {x + stripe + bh, high.y}, {x + bh, high.y}};
    std::vector<Vec2> cut = kit::clip_to_box(band, low, high);
    // A stripe wholly beyond an end clips to nothing and must not become an empty polygon.
    if (!cut.empty()) out.push_back(eng::polygon({0, 0}, std::move(cut), rgb(0x1B1B1F)));
  }
  const float edge = std::min(0.03f, bh * 0.1f);
  out.push_back(
      eng::rect({(low.x + high.x) / 2, high.y - edge / 2}, {high.x - low.x, edge}, rgb(0x1B1B1F)));
  out.push_back(
      eng::rect({(low.x + high.x) / 2, low.y + edge / 2}, {high.x - low.x, edge}, rgb(0x1B1B1F)));
}

}  // namespace

eng::DrawingRef floor_block(float w, float h) {
  const float hw = w / 2, hh = h / 2;
  const uint32_t seed = seed_of(w, h);
  Shapes s;
  s.push_back(eng::gradient_rect({0, 0}, {w, h}, rgb(0x9C6B3F), rgb(0x6B4426)));
  // The grass takes at most 45% of a thin block, so some soil remains below it.
  const float gh = std::min(0.28f, 0.45f * h);
  // Pebbles in the soil, kept clear of the grass and the edges.
  const int stones = std::min(120, static_cast<int>(w * h * 2.0f));
  for (int i = 0; i < stones; ++i) {
    // Three hash indices per pebble keep size, x and y independent. The cap of 0.2 * (h - gh)
    // keeps the height range h - gh - 3r positive, so pebbles in a thin block cannot be placed
    // upside down into the grass.
    const float r = std::min(0.02f + 0.04f * kit::hash01(seed, 3 * i), 0.2f * (h - gh));
    const float x = -hw + r + (w - 2 * r) * kit::hash01(seed, 3 * i + 1);
    const float y = -hh + r + (h - gh - 3 * r) * kit::hash01(seed, 3 * i + 2);
    const Color c = kit::mix(rgb(0x5C3A20), rgb(0xB8875A), kit::hash01(seed + 1, i));
    s.push_back(eng::ellipse({x, y}, {2.4f * r, 1.6f * r}, c));
  }
  // The grass strip with a scalloped lower edge hanging into the soil.
  const float r = 0.35f * gh;
  const int bumps = repeats(w - 2 * r, 0.22f);
  // The first and last bumps touch the block's sides, leaving bumps - 1 steps between them. A
  // single bump has no step and is centred instead, which avoids dividing by zero.
  const float step = bumps > 1 ? (w - 2 * r) / static_cast<float>(bumps - 1) : 0.0f;
  for (int i = 0; i < bumps; ++i) {
    const float x = bumps > 1 ? -hw + r + step * static_cast<float>(i) : 0.0f;
    s.push_back(eng::circle({x, hh - gh}, r, rgb(0x3E9A2A)));
    s.push_back(eng::circle({x, hh - gh + 0.25f * r}, 0.85f * r, rgb(0x5BC236)));
  }
  // Drawn after the bumps to hide their upper halves, so only the scallops hang below the strip.
  s.push_back(eng::rect({0, hh - gh / 2}, {w, gh}, rgb(0x5BC236)));
  s.push_back(eng::rect({0, hh - gh * 0.14f}, {w, gh * 0.28f}, rgb(0x8BE05A)));
  // Blades of grass drawn inside the strip so the block's top edge stays flat for the collider.
  const int blades = repeats(w, 0.3f);
  for (int i = 0; i < blades; ++i) {
    const float x = -hw + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(blades);
    const float bw = std::min(0.05f, 0.4f * w / static_cast<float>(blades));
    // Tips stop 0.3 to 0.5 of gh below the top, just under the highlight's lower edge at 0.28.
    // Indices from 900 stay clear of the pebbles, which use at most 0 to 359.
    const float y0 = hh - gh * 0.85f, y1 = hh - gh * (0.3f + 0.2f * kit::hash01(seed, 900 + i));
    s.push_back(eng::polygon({x, 0}, {{-bw, y0}, {bw, y0}, {0.3f * bw, y1}}, rgb(0x3E9A2A)));
  }
  return kit::make("floor_block", std::move(s));
}

eng::DrawingRef block_top(float w, float h) {
  const float hw = w / 2, hh = h / 2;
  const uint32_t seed = seed_of(w, h);
  Shapes s;
  s.push_back(eng::rect({0, 0}, {w, h}, rgb(0xE2B878)));
  const float edge = std::min(0.07f, 0.15f * h);
  s.push_back(eng::rect({0, hh - edge / 2}, {w, edge}, rgb(0xF6DDAA)));
  s.push_back(eng::rect({0, -hh + edge / 2}, {w, edge}, rgb(0xB0824A)));
  const int planks = repeats(w, 0.5f);
  const float pw = w / static_cast<float>(planks);
  const float seam = std::min(0.03f, 0.1f * pw);
  for (int i = 0; i < planks; ++i) {
    const float x0 = -hw + pw * static_cast<float>(i);
    // Grain: two faint lines per plank at varying heights.
    for (int k = 0; k < 2; ++k) {
      const float y = -hh + edge + 0.02f + (h - 2 * edge - 0.04f) * kit::hash01(seed, 2 * i + k);
      s.push_back(
          eng::rect({x0 + pw / 2, y}, {pw * 0.6f, std::min(0.015f, 0.05f * h)}, rgb(0xCC9F60)));
    }
    // Seams are centred on plank joints; one at i = 0 would stick out past the block's left side.
    if (i > 0) s.push_back(eng::rect({x0, 0}, {seam, h}, rgb(0x8A6034)));
    // The radius follows the smaller plank dimension, so the four nails stay apart on narrow or
    // flat planks.
    const float nail = std::min(0.025f, 0.08f * std::min(pw, h));
    for (float y : {hh - edge - 2 * nail, -hh + edge + 2 * nail})
      for (float x : {x0 + 3 * nail, x0 + pw - 3 * nail})
        s.push_back(eng::circle({x, y}, nail, rgb(0x7A5A3A)));
  }
  return kit::make("block_top", std::move(s));
}

eng::DrawingRef wall_block(float w, float h) {
  const float hw = w / 2, hh = h / 2;
  const uint32_t seed = seed_of(w, h);
  Shapes s;
  s.push_back(eng::rect({0, 0}, {w, h}, rgb(0x2E0B0B)));
  const float band = std::min(0.3f, 0.3f * h);
  // Above 1.2 the band has reached its full 0.3, so two bands still leave more than 0.6 for
  // bricks.
  const bool bottom_band = h > 1.2f;
  const float brick_low = bottom_band ? -hh + band : -hh;
  const float brick_high = hh - band;
  // Bricks grow on very large walls so the shape count stays bounded.
  float bw = 0.5f, bh = 0.25f;
  // A wall 20 by 5 has 4.4 of brick height and counts about 722 bricks at first; one growth step
  // to 0.75 by 0.375 brings that to about 325. Both sides grow together to keep the 2 to 1 shape.
  while ((w / bw + 1) * ((brick_high - brick_low) / bh) > 400) {
    bw *= 1.5f;
    bh *= 1.5f;
  }
  const float gap = 0.04f;
  int row = 0;
  for (float y = brick_low; y < brick_high - 1e-4f; y += bh, ++row) {
    // Odd rows start half a brick further left to stagger the joints, and add_clipped_rect trims
    // what overhangs. The dark backing shows through the gaps as mortar.
    const float shift = (row % 2) ? -bw / 2 : 0.0f;
    int col = 0;
    for (float x = -hw + shift; x < hw - 1e-4f; x += bw, ++col) {
      const float t = kit::hash01(seed, static_cast<uint32_t>(row * 977 + col));
      const Color c = kit::mix(rgb(0x6A1613), rgb(0x8E2620), t);
      add_clipped_rect(s, {x + gap / 2, y + gap / 2}, {x + bw - gap / 2, y + bh - gap / 2},
                       {-hw, brick_low}, {hw, brick_high}, c);
    }
  }
  add_hazard_band(s, {-hw, hh - band}, {hw, hh});
  if (bottom_band) add_hazard_band(s, {-hw, -hh}, {hw, -hh + band});
  return kit::make("wall_block", std::move(s));
}

eng::DrawingRef spikes(float w, float h) {
  const float hw = w / 2, hh = h / 2;
  Shapes s;
  const float plate = 0.22f * h;
  const int n = repeats(w, 0.25f);
  const float sw = w / static_cast<float>(n);
  const float inset = std::min(0.025f, 0.1f * sw);
  // The spikes start below the plate's top edge, so the plate drawn later covers their feet and no
  // gap can show.
  const float base = -hh + plate * 0.6f;
  for (int i = 0; i < n; ++i) {
    const float x0 = -hw + sw * static_cast<float>(i), xm = x0 + sw / 2, x1 = x0 + sw;
    // A dark spike with a lighter inset gives each one an edge without leaving the box.
    s.push_back(eng::polygon({0, 0}, {{x0, base}, {x1, base}, {xm, hh}}, rgb(0x2B2D33)));
    const float top = hh - 2.5f * inset;
    s.push_back(eng::polygon({0, 0}, {{x0 + inset, base}, {xm, base}, {xm, top}}, rgb(0xD3D7DF)));
    s.push_back(eng::polygon({0, 0}, {{xm, base}, {x1 - inset, base}, {xm, top}}, rgb(0x8C929E)));
    // Red tips.
    const float tip = 0.28f * (hh - base);
    // Similar triangles give the inset's half width at the tip's lower edge, so the red follows
    // its slopes. With w = 1 and h = 0.5, tip is about 0.122 and tw about 0.033.
    const float tw = (sw / 2 - inset) * tip / (top - base);
    s.push_back(eng::polygon({0, 0}, {{xm - tw, top - tip}, {xm + tw, top - tip}, {xm, top}},
                             rgb(0xE03131)));
  }
  s.push_back(eng::rect({0, -hh + plate / 2}, {w, plate}, rgb(0x44464F)));
  s.push_back(eng::rect({0, -hh + plate * 0.85f}, {w, plate * 0.3f}, rgb(0x6C707C)));
  for (int i = 0; i < n; i += 2)
    s.push_back(eng::circle({-hw + sw * (static_cast<float>(i) + 0.5f), -hh + plate * 0.4f},
                            std::min(0.025f, plate * 0.2f), rgb(0x23242A)));
  return kit::make("spikes", std::move(s));
}

eng::DrawingRef finish_gate(float h) {
  const float hh = h / 2;
  Shapes s;
  // Post centres at 0.44 put the outer sides at 0.5, making the gate 1 wide at any height.
  const float post = 0.12f, px = 0.5f - post / 2;
  const float ball = post / 2;  // a knob on each post, outline included
  const float banner_h = std::min(0.5f, 0.4f * h);
  const float banner_top = hh - 2 * ball - 0.01f;
  for (float x : {-px, px}) {
    s.push_back(eng::rect({x, -ball / 2}, {post, h - ball}, rgb(0x2B2D33)));
    s.push_back(eng::rect({x, -ball / 2}, {post - 0.04f, h - ball - 0.04f}, rgb(0xF2F4F8)));
    // Red bands up the posts, like a race start.
    for (float y = -hh + 0.1f; y < banner_top - banner_h - 0.1f; y += 0.4f)
      s.push_back(eng::rect({x, y + 0.1f}, {post - 0.04f, 0.16f}, rgb(0xE03131)));
    // The radius of 0.05 plus half the 0.02 outline equals ball, so the knob ends exactly at the
    // gate's top.
    s.push_back(eng::with_outline(eng::circle({x, hh - ball}, ball - 0.01f, rgb(0xFFC928)),
                                  rgb(0x2B2D33), 0.02f));
  }
  const float left = -px + post / 2, right = px - post / 2;
  const float bw = right - left;
  const Vec2 bc{0, banner_top - banner_h / 2};
  s.push_back(eng::rect(bc, {bw, banner_h}, rgb(0x1B1B1F)));
  const int cols = 6, rows = 4;
  // Leaves a dark border of 0.02 around the checks. Only the white squares are drawn; the banner
  // behind supplies the dark ones.
  const float cw = (bw - 0.04f) / cols, ch = (banner_h - 0.04f) / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if ((r + c) % 2 == 0)
        s.push_back(eng::rect({left + 0.02f + cw * (static_cast<float>(c) + 0.5f),
                               banner_top - 0.02f - ch * (static_cast<float>(r) + 0.5f)},
                              {cw, ch}, rgb(0xFFFFFF)));
  return kit::make("finish_gate", std::move(s));
}

eng::DrawingRef tutorial_gate(float h) {
  const float hh = h / 2;
  Shapes s;
  const Color light = rgb(0xBFF4FF);
  s.push_back(eng::gradient_rect({0, 0}, {0.7f, h}, kit::with_alpha(light, 30),
                                 kit::with_alpha(light, 90)));
  for (float x : {-0.37f, 0.37f})
    s.push_back(eng::rect({x, 0}, {0.06f, h}, kit::with_alpha(light, 150)));
  const int rows = std::max(1, static_cast<int>(h / 0.3f));
  for (int r = 0; r < rows; ++r)
    for (float x : {-0.2f, 0.0f, 0.2f}) {
      const float y = -hh + (static_cast<float>(r) + 0.5f) * h / static_cast<float>(rows);
      const float shift = (r % 2) ? 0.1f : 0.0f;
      // Odd rows shift right by 0.1, which would put the last dot at 0.3, near the frame, so it is
      // dropped. Rows therefore alternate between three dots and two.
      if (std::fabs(x + shift) > 0.25f) continue;
      s.push_back(eng::circle({x + shift, y}, 0.035f, rgb(0xFFFFFF, 170)));
    }
  // A hand tapping with its index finger, sized to the gate.
  const float k = std::clamp(h / 1.6f, 0.4f, 1.25f);
  Shapes hand;
  const Color skin = rgb(0xFFFFFF);
  kit::Shapes parts = {
      eng::rounded_rect({-0.06f, 0.1f}, {0.1f, 0.34f}, 0.05f, skin),
      eng::rounded_rect({0.035f, -0.04f}, {0.09f, 0.12f}, 0.045f, skin),
      eng::rounded_rect({0.115f, -0.055f}, {0.085f, 0.1f}, 0.04f, skin),
      eng::rounded_rect({0.04f, -0.15f}, {0.3f, 0.24f}, 0.09f, skin),
      kit::oval({-0.12f, -0.12f}, {0.2f, 0.09f}, 40.0f, skin),
  };
  kit::add_merged(hand, parts, rgb(0x1F5F8B), 0.05f);
  // Knuckle creases and a cuff.
  hand.push_back(eng::line({{-0.01f, -0.02f}, {-0.01f, -0.08f}}, 0.015f, rgb(0x1F5F8B)));
  hand.push_back(eng::line({{0.08f, -0.03f}, {0.08f, -0.08f}}, 0.015f, rgb(0x1F5F8B)));
  hand.push_back(
      eng::with_outline(eng::rounded_rect({0.04f, -0.3f}, {0.22f, 0.08f}, 0.02f, rgb(0x8FD8F2)),
                        rgb(0x1F5F8B), 0.025f));
  // Two arcs just above the fingertip, which ends at y = 0.27, suggest the tap.
  for (float r : {0.1f, 0.16f})
    hand.push_back(
        eng::line(kit::arc_points({-0.06f, 0.28f}, r, 35, 145, 10), 0.025f, rgb(0xFFFFFF, 200)));
  // The hand has its own list so that scaling it leaves the gate's shapes alone; appending it last
  // puts it over the dots.
  kit::place(hand, k, {0, 0}, false);
  kit::append(s, hand);
  return kit::make("tutorial_gate", std::move(s));
}

}  // namespace nestward::art

#include <cmath>
#include <vector>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"

// The ghost is drawn see-through over the level, and a see-through picture costs the software
// canvas a blend for every triangle: so it is a few flat shapes, with no outlines and no
// speckles, a ghostly blue whatever bird won the run, dark enough to be seen against the sky.
namespace nestward::art {

namespace {

using eng::rgb;
using eng::Vec2;

constexpr eng::Color kGhost = rgb(0xA9C2F5);
constexpr eng::Color kGhostShade = rgb(0x7E9BDD);
constexpr eng::Color kGhostInk = rgb(0x22315A);

}  // namespace

eng::DrawingRef ghost_bird() {
  kit::Shapes s;
  s.push_back(eng::polygon(
      {-0.36f, 0.02f},
      {{0.06f, 0.1f}, {-0.15f, 0.17f}, {-0.1f, 0.03f}, {-0.15f, -0.08f}, {0.06f, -0.08f}},
      kGhostShade));
  s.push_back(kit::oval({0.02f, 0.42f}, {0.08f, 0.2f}, -10.0f, kGhostShade));
  s.push_back(eng::circle({0, 0}, 0.4f, kGhost));
  s.push_back(kit::oval({-0.1f, -0.04f}, {0.36f, 0.23f}, 20.0f, kGhostShade));
  s.push_back(eng::circle({0.19f, 0.12f}, 0.06f, kGhostInk));
  s.push_back(eng::polygon({0, 0}, {{0.33f, 0.07f}, {0.52f, -0.02f}, {0.33f, -0.1f}}, kGhostShade));
  return kit::make("ghost bird", std::move(s));
}

eng::DrawingRef ghost_egg() {
  // The egg's own outline, 0.6 m tall, wider below its middle.
  std::vector<Vec2> outline;
  constexpr int kSegments = 24;
  for (int i = 0; i < kSegments; ++i) {
    const float t = 2.0f * kit::kPi * static_cast<float>(i) / kSegments;
    outline.push_back(
        {0.23f * std::sin(t) * (1.0f - 0.16f * std::cos(t)) / 1.08f, 0.3f * std::cos(t)});
  }
  return kit::make("ghost egg", {eng::polygon({0, 0}, std::move(outline), kGhost)});
}

}  // namespace nestward::art

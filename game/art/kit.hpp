#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/drawing.hpp"

// Shared helpers for the art files. Curved shapes are baked into polygons here so no picture
// depends on how the renderer turns a shape's rotation field.
namespace nestward::art::kit {

using eng::Color;
using eng::Shape;
using eng::Vec2;
using Shapes = std::vector<Shape>;

inline constexpr float kPi = 3.14159265358979f;

Color mix(Color a, Color b, float t);  // t = 0 gives a, 1 gives b; alpha mixes too
Color with_alpha(Color c, uint8_t alpha);

// Points on an ellipse of full size `size`, turned by `degrees` counter-clockwise (y up).
std::vector<Vec2> oval_points(Vec2 size, float degrees = 0.0f, int segments = 32);
Shape oval(Vec2 centre, Vec2 size, float degrees, Color fill);
// Points along a circular arc, angles in degrees counter-clockwise from +x (y up).
std::vector<Vec2> arc_points(Vec2 centre, float radius, float from_deg, float to_deg,
                             int segments = 16);
// The outline of a rounded rectangle of full size `size` around the origin (convex).
std::vector<Vec2> rounded_rect_points(Vec2 size, float radius, int corner_segments = 8);
// A star with `tips` points, the first pointing along +y.
std::vector<Vec2> star_points(float outer, float inner, int tips = 5);
// A polygon cut to the box [low, high]; empty when nothing is left.
std::vector<Vec2> clip_to_box(const std::vector<Vec2>& poly, Vec2 low, Vec2 high);
// Adds every point of the shape by `by` (points stay relative to the moved centre).
Shape moved(Shape s, Vec2 by);

// Scales shapes about the origin, mirrors y when `flip_y` (world art into y-down pixels), then
// moves them by `offset`. Outline widths scale with the shape.
void place(Shapes& shapes, float scale, Vec2 offset, bool flip_y);
void append(Shapes& to, const Shapes& from);
// Draws overlapping parts as one figure: every part outlined first, then every part's fill over
// the inner seams, so only the outer edge keeps a line (`width` wide, half of it showing).
void add_merged(Shapes& to, const Shapes& parts, Color ink, float width);

// Deterministic noise so a block of the same size always looks the same: 0..1.
float hash01(uint32_t a, uint32_t b = 0);

eng::DrawingRef make(std::string name, Shapes shapes);

}  // namespace nestward::art::kit

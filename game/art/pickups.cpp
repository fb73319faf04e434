/*
 * Builds the collectible and feedback pictures by pushing shapes into a list, where the order
 * matters because later shapes cover earlier ones. The raw coin and star lists can be reused
 * inside other drawings, while the functions returning a DrawingRef pass such a list to kit::make
 * under a name. Coin and star scale entirely from their radius; the other pictures have fixed
 * sizes. Offsets assume y up, so a negative y moves a shadow down.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

namespace nestward::art {

namespace {

using eng::rgb;
using eng::Vec2;

constexpr eng::Color kGold = rgb(0xFFC928);
constexpr eng::Color kGoldDark = rgb(0xC7820A);
constexpr eng::Color kGoldLight = rgb(0xFFE88A);

}  // namespace

kit::Shapes parts::coin(float r) {
  kit::Shapes s;
  s.push_back(eng::circle({0, 0}, r, kGoldDark));
  // Raised by 0.03r, the gold face leaves a rim of 0.11r at the top but 0.17r at the bottom, which
  // gives the coin some thickness.
  s.push_back(eng::circle({0, 0.03f * r}, 0.86f * r, kGold));
  s.push_back(
      eng::line(kit::arc_points({0, 0.03f * r}, 0.62f * r, 0, 360, 28), 0.09f * r, rgb(0xF0A814)));
  // A raised bar in the middle, the way a coin's mark catches light.
  s.push_back(eng::rounded_rect({0, 0.03f * r}, {0.2f * r, 0.7f * r}, 0.1f * r, kGoldDark));
  s.push_back(
      eng::rounded_rect({-0.03f * r, 0.06f * r}, {0.12f * r, 0.6f * r}, 0.06f * r, kGoldLight));
  s.push_back(
      kit::oval({-0.42f * r, 0.38f * r}, {0.18f * r, 0.34f * r}, -40.0f, rgb(0xFFFFFF, 200)));
  return s;
}

kit::Shapes parts::star(float r, bool filled) {
  // For r = 1 the stroke is 0.1 and outer is 0.85, leaving 0.15 for the mitred tips.
  const float stroke = 0.1f * r;
  // A mitred stroke runs up to one and a half widths past a sharp tip; keep that inside r.
  const float outer = r - 1.5f * stroke;
  kit::Shapes s;
  if (filled) {
    s.push_back(eng::with_outline(
        eng::polygon({0, 0}, kit::star_points(outer, 0.5f * outer), kGold), kGoldDark, stroke));
    s.push_back(
        eng::polygon({0, 0.04f * r}, kit::star_points(0.55f * outer, 0.27f * outer), kGoldLight));
    s.push_back(
        kit::oval({-0.2f * r, 0.2f * r}, {0.12f * r, 0.22f * r}, -35.0f, rgb(0xFFFFFF, 220)));
  } else {
    // Opaque: an empty star looks the same over sky, cloud or hill.
    s.push_back(eng::with_outline(
        eng::polygon({0, 0}, kit::star_points(outer, 0.5f * outer), rgb(0x3B3356)), rgb(0xFFE3A0),
        stroke));
  }
  return s;
}

eng::DrawingRef coin(float radius) {
  return kit::make("coin", parts::coin(radius));
}

eng::DrawingRef star(float radius, bool filled) {
  return kit::make(filled ? "star_filled" : "star_empty", parts::star(radius, filled));
}

eng::DrawingRef refusal_mark() {
  kit::Shapes s;
  s.push_back(eng::circle({0, 0}, 0.26f, rgb(0x7F1D1D)));
  s.push_back(eng::circle({0, 0}, 0.22f, rgb(0xE8505B)));
  const float a = 0.1f;
  // Both strokes must stay inside the red disc: their ends lie about 0.14 from the centre, against
  // a radius of 0.22.
  s.push_back(eng::line({{-a, -a}, {a, a}}, 0.07f, rgb(0xFFFAF0)));
  s.push_back(eng::line({{-a, a}, {a, -a}}, 0.07f, rgb(0xFFFAF0)));
  return kit::make("refusal_mark", std::move(s));
}

eng::DrawingRef letter_token(char c) {
  kit::Shapes s;
  const eng::Color glow = rgb(0xC6FF7A);
  s.push_back(eng::circle({0, 0}, 0.35f, kit::with_alpha(glow, 45)));
  s.push_back(eng::circle({0, 0}, 0.32f, kit::with_alpha(glow, 80)));
  s.push_back(eng::with_outline(eng::circle({0, 0}, 0.28f, kGold), rgb(0x4A2A0A), 0.025f));
  s.push_back(eng::circle({0, -0.005f}, 0.235f, rgb(0x6A2FC0)));
  s.push_back(eng::circle({0, 0.01f}, 0.215f, rgb(0x7E42D8)));
  // A dark copy under the letter keeps it readable over any background.
  const float cell = 0.05f;
  // The cast matters because isalpha is undefined for a negative char. The letter is drawn in the
  // case given, while the drawing's name uses upper case.
  const char shown = std::isalpha(static_cast<unsigned char>(c)) ? c : '?';
  parts::glyph(s, shown, {0.012f, -0.012f}, cell, rgb(0x2A0F4A));
  parts::glyph(s, shown, {0, 0}, cell, rgb(0xFFFFFF));
  s.push_back(kit::oval({-0.15f, 0.17f}, {0.08f, 0.04f}, 35.0f, rgb(0xFFFFFF, 200)));
  const unsigned char u = static_cast<unsigned char>(c);
  return kit::make(
      std::string("letter_") + (std::isalpha(u) ? static_cast<char>(std::toupper(u)) : '?'),
      std::move(s));
}

eng::DrawingRef payout(const std::string& words) {
  kit::Shapes s;
  const float cell = 0.065f;
  const float advance = 6.0f * cell;
  // Centres the row: three characters with an advance of 0.39 sit at -0.39, 0 and 0.39. Empty
  // words draw nothing, since both loops run zero times and left goes unused.
  const float left = -advance * static_cast<float>(words.size() - 1) / 2;
  // Outlined in dark brown, so gold reads over the sky, the grass and the eggs alike.
  for (size_t i = 0; i < words.size(); ++i) {
    const Vec2 at{left + advance * static_cast<float>(i), 0.0f};
    // Four side copies make the outline; the fifth, down and right, adds weight like a shadow.
    for (const Vec2 d : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}, Vec2{1, -1}}) {
      parts::glyph(s, words[i], {at.x + d.x * cell * 0.6f, at.y + d.y * cell * 0.6f}, cell,
                   rgb(0x4A2A0A));
    }
  }
  for (size_t i = 0; i < words.size(); ++i) {
    parts::glyph(s, words[i], {left + advance * static_cast<float>(i), 0.0f}, cell, kGold);
  }
  return kit::make("payout " + words, std::move(s));
}

}  // namespace nestward::art

#include <string_view>

#include "game/art/art.hpp"
#include "game/art/kit.hpp"
#include "game/art/parts.hpp"

namespace nestward::art {

namespace {

using eng::rgb;
using eng::Vec2;
using kit::Shapes;

constexpr float kPostHeight = 1.25f;  // floor to the board's middle
constexpr float kBoardWidth = 1.3f;
constexpr float kPostInk = 0.015f;  // half the post's outline, kept above the floor
constexpr float kBoardHeight = 0.72f;
static_assert(kPostHeight + kBoardHeight / 2 + 0.02f <= kSignpostHeight);
constexpr eng::Color kInk = rgb(0x3A2414);
constexpr eng::Color kWarn = rgb(0xB3261E);
constexpr eng::Color kSafe = rgb(0x2F7D1E);

// An arrow along y: its tail at `from`, its point at `to`.
void arrow(Shapes& s, Vec2 from, Vec2 to, float width, eng::Color color) {
  const float dir = to.y > from.y ? 1.0f : -1.0f;
  const float head = 1.8f * width;
  s.push_back(eng::line({from, {to.x, to.y - dir * head}}, width, color));
  s.push_back(eng::polygon(
      {0, 0}, {{to.x - head, to.y - dir * head}, {to.x + head, to.y - dir * head}, to}, color));
}

void word(Shapes& s, std::string_view text, Vec2 centre, float cell, eng::Color color) {
  const float step = 6.0f * cell;
  float x = centre.x - step * static_cast<float>(text.size() - 1) / 2;
  for (char c : text) {
    if (c != ' ') parts::glyph(s, c, {x, centre.y}, cell, color);
    x += step;
  }
}

// The picture on the board, left of its word: what the obstacle ahead asks of the bird.
void pictogram(Shapes& s, Sign sign, Vec2 at) {
  constexpr float w = 0.05f;
  switch (sign) {
    case Sign::Stack:  // eggs under the bird, going up
      s.push_back(eng::with_outline(
          kit::oval({at.x, at.y - 0.17f}, {0.13f, 0.16f}, 0, rgb(0xFFF6E0)), kInk, 0.02f));
      s.push_back(eng::with_outline(
          kit::oval({at.x, at.y - 0.01f}, {0.13f, 0.16f}, 0, rgb(0xFFF6E0)), kInk, 0.02f));
      arrow(s, {at.x, at.y + 0.08f}, {at.x, at.y + 0.26f}, w, kSafe);
      break;
    case Sign::Low:  // a roof, and an arrow pointing down under it
      s.push_back(eng::rect({at.x, at.y + 0.22f}, {0.3f, 0.07f}, kWarn));
      arrow(s, {at.x, at.y + 0.12f}, {at.x, at.y - 0.24f}, w, kWarn);
      break;
    case Sign::Spikes:  // spikes, and an arrow up over them
      for (int i = -1; i <= 1; ++i) {
        const float x = at.x + 0.1f * static_cast<float>(i);
        s.push_back(eng::polygon(
            {0, 0}, {{x - 0.05f, at.y - 0.26f}, {x + 0.05f, at.y - 0.26f}, {x, at.y - 0.1f}},
            kInk));
      }
      arrow(s, {at.x, at.y - 0.04f}, {at.x, at.y + 0.26f}, w, kWarn);
      break;
    case Sign::Block:  // a step up onto planks
      s.push_back(eng::rect({at.x + 0.05f, at.y - 0.12f}, {0.24f, 0.16f}, rgb(0xE2B878)));
      s.push_back(eng::rect({at.x + 0.05f, at.y - 0.02f}, {0.24f, 0.04f}, rgb(0xB0824A)));
      arrow(s, {at.x - 0.1f, at.y + 0.02f}, {at.x - 0.1f, at.y + 0.26f}, w, kSafe);
      break;
    case Sign::Gap:  // floor, a hole, floor
      s.push_back(eng::rect({at.x - 0.11f, at.y - 0.18f}, {0.1f, 0.1f}, rgb(0x6B4426)));
      s.push_back(eng::rect({at.x + 0.11f, at.y - 0.18f}, {0.1f, 0.1f}, rgb(0x6B4426)));
      arrow(s, {at.x, at.y + 0.24f}, {at.x, at.y - 0.2f}, w, kWarn);
      break;
    case Sign::Land:  // the bird's way down to the ground before the flag
      s.push_back(eng::rect({at.x, at.y - 0.25f}, {0.32f, 0.05f}, kSafe));
      arrow(s, {at.x, at.y + 0.26f}, {at.x, at.y - 0.2f}, w, kSafe);
      break;
  }
}

std::string_view word_of(Sign sign) {
  switch (sign) {
    case Sign::Stack:
      return "UP";
    case Sign::Low:
      return "LOW";
    case Sign::Spikes:
      return "TAP";
    case Sign::Block:
      return "HOP";
    case Sign::Gap:
      return "GAP";
    case Sign::Land:
      return "LAND";
  }
  return "";
}

}  // namespace

eng::DrawingRef signpost(Sign sign) {
  Shapes s;
  // A wooden post standing on the floor, a plank board on it.
  s.push_back(eng::with_outline(
      eng::rect({0, (kPostHeight + kPostInk) / 2}, {0.12f, kPostHeight - kPostInk}, rgb(0x8A6034)),
      kInk, 0.03f));
  const Vec2 board{0, kPostHeight};
  s.push_back(eng::with_outline(
      eng::rounded_rect(board, {kBoardWidth, kBoardHeight}, 0.06f, rgb(0xE2B878)), kInk, 0.04f));
  s.push_back(eng::rect({0, kPostHeight + kBoardHeight / 2 - 0.07f}, {kBoardWidth - 0.1f, 0.04f},
                        rgb(0xF6DDAA)));
  s.push_back(eng::rect({0, kPostHeight - 0.02f}, {kBoardWidth - 0.1f, 0.015f}, rgb(0xCC9F60)));
  pictogram(s, sign, {board.x - 0.4f, board.y});
  const std::string_view text = word_of(sign);
  const float cell = text.size() > 3 ? 0.034f : 0.045f;
  word(s, text, {board.x + 0.18f, board.y}, cell,
       sign == Sign::Low || sign == Sign::Spikes || sign == Sign::Gap ? kWarn : kInk);
  // Centred like every picture: the post's foot lies half the height below the middle.
  kit::place(s, 1.0f, {0, -kSignpostHeight / 2}, false);
  return kit::make("signpost", std::move(s));
}

}  // namespace nestward::art

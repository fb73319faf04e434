/*
 * Turns short descriptions of cards, labels, buttons, sliders and pictures into scene nodes. Each
 * control builder adds a child to the given parent, places it relative to that parent, attaches
 * the components and returns a reference through which the caller can adjust the result. For
 * buttons and press triggers the node's name also selects the operation to call, through
 * operation_of(). world_to_ui() stands apart: it converts a drawing and adds nothing to a scene.
 */
#include "game/scenes/ui_kit.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/ui/ui_rect.hpp"
#include "game/art/bounds.hpp"

namespace nestward::ui {

// Without a '#', find() gives npos and substr() then copies the whole name, so plain names work
// unchanged. The suffix lets several controls with distinct names call one operation.
std::string operation_of(const std::string& control_name) {
  return control_name.substr(0, control_name.find('#'));
}

// Builds a new drawing and leaves the source as it was. A null source gives an empty drawing
// rather than null, so callers can use the result without a test.
eng::DrawingRef world_to_ui(const eng::DrawingRef& world, float pixels_per_metre) {
  auto ui = std::make_shared<eng::Drawing>();
  if (!world) return ui;
  ui->name = world->name;
  const float k = pixels_per_metre;
  // Taken by value on purpose: the scaling below must not reach the source's shapes.
  for (eng::Shape shape : world->shapes) {
    // Only positions change sign; sizes stay positive. At 50 pixels per metre a centre of (2, 1)
    // becomes (100, -50), while a size of (2, 1) becomes (100, 50).
    shape.centre = {shape.centre.x * k, -shape.centre.y * k};
    shape.size = {shape.size.x * k, shape.size.y * k};
    shape.corner_radius *= k;
    shape.outline_width *= k;
    // Mirroring the y axis reverses the sense of a turn, so the angle must change sign along with
    // the positions.
    shape.rotation = -shape.rotation;
    for (auto& p : shape.points) p = {p.x * k, -p.y * k};
    ui->shapes.push_back(std::move(shape));
  }
  return ui;
}

eng::GameObject& group(eng::GameObject& parent, std::string name, bool shown) {
  auto& g = parent.add_child(std::move(name));
  g.set_shown(shown);
  return g;
}

eng::GameObject& card(eng::GameObject& parent, std::string name, float cx, float cy, float w,
                      float h, eng::Color fill, float radius) {
  auto drawing = std::make_shared<eng::Drawing>();
  drawing->shapes.push_back(eng::rounded_rect({0, 0}, {w, h}, radius, fill));
  auto& o = parent.add_child(std::move(name));
  o.set_local_position({cx, cy, 0});
  o.add<eng::Image>(std::move(drawing));
  // The rect repeats the drawing's width and height, so the two must change together.
  o.add<eng::UiRect>(w, h).blocks_pointer = true;
  return o;
}

eng::Text& label(eng::GameObject& parent, std::string name, std::string text, float cx, float cy,
                 float size, eng::Color color, eng::TextAlign align) {
  auto& o = parent.add_child(std::move(name));
  o.set_local_position({cx, cy, 0});
  auto& t = o.add<eng::Text>(std::move(text), size, color);
  t.align = align;
  // Every label starts with this translucent black shadow; a caller that needs another sets it on
  // the returned text, as the splash tagline does.
  t.shadow = eng::rgb(0x000000, 110);
  return t;
}

eng::Button& button(eng::GameObject& parent, const std::string& name, const std::string& caption,
                    float cx, float cy, float w, float h, eng::Component* target, eng::Color color,
                    eng::DrawingRef icon) {
  auto& o = parent.add_child(name);
  o.set_local_position({cx, cy, 0});
  o.add<eng::UiRect>(w, h);
  // A null target gets an empty operation, so a button without a target never carries a name to
  // call.
  auto& b = o.add<eng::Button>(target, target ? operation_of(name) : std::string());
  b.color = color;
  // Each channel drops to three quarters and alpha is kept: the default sky colour (63, 167, 245)
  // becomes (47, 125, 183). The product is computed as int, so 255 * 3 doesn't wrap before the
  // division.
  b.pressed_color =
      eng::Color{static_cast<uint8_t>(color.r * 3 / 4), static_cast<uint8_t>(color.g * 3 / 4),
                 static_cast<uint8_t>(color.b * 3 / 4), color.a};
  b.corner_radius = std::min(w, h) * 0.3f;
  // The icon sits at the left end of a captioned button, or fills an icon-only one; the caption
  // is centred in the room the icon leaves, and shrinks rather than run under it.
  const float pad = std::max(6.0f, h * 0.1f);
  // The left edge of the caption's room, measured from the button's centre, hence the negative
  // half width.
  float text_left = -w / 2 + pad;
  if (icon) {
    const auto bounds = art::drawing_bounds(*icon);
    const float extent = std::max(bounds.width(), bounds.height());
    const float icon_size = caption.empty() ? h * 0.86f : h * 0.7f;
    // Fits the icon's longer side to icon_size and keeps its proportions. A drawing with no extent
    // keeps scale 1 instead of dividing by zero.
    const float scale = extent > 0.0f ? icon_size / extent : 1.0f;
    auto& picture = o.add_child(name + " icon");
    picture.set_local_position({caption.empty() ? 0.0f : -w / 2 + pad + icon_size / 2, 0.0f, 0.0f});
    picture.set_scale({scale, scale});
    picture.add<eng::Image>(std::move(icon));
    text_left = -w / 2 + pad + icon_size + pad / 2;
  }
  if (!caption.empty()) {
    // A 200 by 60 button with an icon has pad 6 and icon_size 42, so text_left is -49 and room is
    // 143. "PLAY" could reach about 49 but is held to 27 by the height; twelve characters shrink
    // to about 16.5. The caption's centre lands at 22.5.
    const float room = w / 2 - pad - text_left;
    // Bold capitals of this font run about 0.72 of their size wide.
    const float fits = room / (0.72f * static_cast<float>(caption.size()));
    const float size = std::min({h * 0.45f, 34.0f, fits});
    auto& text = label(o, name + " caption", caption, (text_left + w / 2 - pad) / 2, 0.0f, size);
    text.bold = true;
  }
  return b;
}

eng::Button& button(const ClickSound& click, eng::GameObject& parent, const std::string& name,
                    const std::string& caption, float cx, float cy, float w, float h,
                    eng::Component* target, eng::Color color, eng::DrawingRef icon) {
  auto& b = button(parent, name, caption, cx, cy, w, h, target, color, std::move(icon));
  // Added after the plain overload has finished, so the button's own target and operation stay as
  // that one set them.
  b.also_calls.emplace_back(click.player, click.operation);
  return b;
}

eng::PointerDownTrigger& down_trigger(eng::GameObject& parent, const std::string& name, float cx,
                                      float cy, float w, float h, eng::Component* target) {
  auto& o = parent.add_child(name);
  o.set_local_position({cx, cy, 0});
  o.add<eng::UiRect>(w, h);
  // The operation comes from the name whatever the target is, whereas button() leaves it empty for
  // a null target.
  return o.add<eng::PointerDownTrigger>(target, operation_of(name));
}

eng::Slider& slider(eng::GameObject& parent, std::string name, float cx, float cy, float w, float h,
                    float min_value, float max_value, eng::Color fill) {
  auto& o = parent.add_child(std::move(name));
  o.set_local_position({cx, cy, 0});
  o.add<eng::UiRect>(w, h);
  auto& s = o.add<eng::Slider>(min_value, max_value);
  s.fill_color = fill;
  return s;
}

eng::Image& image(eng::GameObject& parent, std::string name, eng::DrawingRef picture, float cx,
                  float cy) {
  auto& o = parent.add_child(std::move(name));
  o.set_local_position({cx, cy, 0});
  // No UiRect is added here, unlike in card(), so the node gets a picture but no rect of its own.
  return o.add<eng::Image>(std::move(picture));
}

}  // namespace nestward::ui

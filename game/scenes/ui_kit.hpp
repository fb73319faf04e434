#pragma once

#include <string>

#include "engine/base/color.hpp"
#include "engine/base/drawing.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

// Small builders for the scenes' user interface. Positions are canvas pixels (1280x720, y down)
// relative to the parent; panels sit at the origin so their children use screen coordinates.
namespace nestward::ui {

namespace palette {
inline constexpr eng::Color ink = eng::rgb(0x1d2433);
inline constexpr eng::Color paper = eng::rgb(0xfffaf0);
inline constexpr eng::Color sun = eng::rgb(0xffc83d);
inline constexpr eng::Color leaf = eng::rgb(0x4cc26a);
inline constexpr eng::Color sky = eng::rgb(0x3fa7f5);
inline constexpr eng::Color berry = eng::rgb(0xe8505b);
inline constexpr eng::Color plum = eng::rgb(0x8a5cf6);
inline constexpr eng::Color shade = eng::rgb(0x10141f, 190);
}  // namespace palette

// A grouping node at the origin (shown or hidden as a whole).
eng::GameObject& group(eng::GameObject& parent, std::string name, bool shown = true);
// A rounded card drawn behind other elements.
eng::GameObject& card(eng::GameObject& parent, std::string name, float cx, float cy, float w,
                      float h, eng::Color fill, float radius = 24.0f);
eng::Text& label(eng::GameObject& parent, std::string name, std::string text, float cx, float cy,
                 float size, eng::Color color = palette::paper,
                 eng::TextAlign align = eng::TextAlign::Center);
// A control named `name`; it calls the operation before any '#' in the name on `target`.
eng::Button& button(eng::GameObject& parent, const std::string& name, const std::string& caption,
                    float cx, float cy, float w, float h, eng::Component* target,
                    eng::Color color = palette::sky, eng::DrawingRef icon = nullptr);
// The sound a scene's controls play as they are pressed: an operation on the component that
// plays it.
struct ClickSound {
  eng::Component* player = nullptr;
  std::string operation;
};
// The same control, sounding `click` as it is pressed, before its own operation runs (a control
// that hides itself or changes the scene is still heard).
eng::Button& button(const ClickSound& click, eng::GameObject& parent, const std::string& name,
                    const std::string& caption, float cx, float cy, float w, float h,
                    eng::Component* target, eng::Color color = palette::sky,
                    eng::DrawingRef icon = nullptr);
eng::PointerDownTrigger& down_trigger(eng::GameObject& parent, const std::string& name, float cx,
                                      float cy, float w, float h, eng::Component* target);
eng::Slider& slider(eng::GameObject& parent, std::string name, float cx, float cy, float w, float h,
                    float min_value, float max_value, eng::Color fill = palette::sun);
eng::Image& image(eng::GameObject& parent, std::string name, eng::DrawingRef picture, float cx,
                  float cy);
// A world picture (metres, y up) redrawn for the canvas (pixels, y down).
eng::DrawingRef world_to_ui(const eng::DrawingRef& world, float pixels_per_metre);

// The operation a control's name calls: "exit_giftpage#2" calls "exit_giftpage".
std::string operation_of(const std::string& control_name);

}  // namespace nestward::ui

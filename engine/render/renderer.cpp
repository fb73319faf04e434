#include "engine/render/renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <stdexcept>

#include "engine/base/warn.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/blend_fill.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {

constexpr int kWidth = static_cast<int>(kCanvasWidth);
constexpr int kHeight = static_cast<int>(kCanvasHeight);
constexpr Color kDisabledIconTint{150, 150, 150, 170};

// How a world point lands on the canvas.
Affine world_to_canvas(const CameraView& view) {
  const float ppm = view.pixels_per_metre();
  return {ppm,
          0,
          0,
          -ppm,
          kCanvasWidth / 2 - view.centre.x * ppm,
          kCanvasHeight / 2 + view.centre.y * ppm};
}

// An object's own placement: scale, then turn (counter-clockwise on screen), then move. A y-down
// space turns the other way in numbers to look the same on screen.
Affine placement(const GameObject& o, Vec2 at, bool y_up, bool flip_x) {
  const Vec2 s = o.scale();
  const float rotation = y_up ? o.rotation() : -o.rotation();
  Affine xf = Affine::translate(at);
  if (rotation != 0.0f) xf = xf * Affine::rotate(rotation);
  return xf * Affine::scale(flip_x ? -s.x : s.x, s.y);
}

bool off_canvas(Vec2 centre, float radius) {
  return centre.x + radius < 0 || centre.x - radius > kCanvasWidth || centre.y + radius < 0 ||
         centre.y - radius > kCanvasHeight;
}

std::vector<Vec2> star_points(Vec2 centre, float outer, float angle_degrees) {
  std::vector<Vec2> points;
  points.reserve(10);
  const float start = angle_degrees * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = start + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return points;
}

Vec2 xy(Vec3 p) {
  return {p.x, p.y};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(std::ostream& warnings,
                                           const std::filesystem::path& font_dir) {
  SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888));
  if (!canvas) throw std::runtime_error(std::string("cannot make the canvas: ") + SDL_GetError());
  SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
  if (!renderer)
    throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  return std::unique_ptr<Renderer>(
      new Renderer(std::move(canvas), std::move(renderer), warnings, font_dir));
}

Renderer::Renderer(SurfacePtr canvas, SdlRendererPtr renderer, std::ostream& warnings,
                   const std::filesystem::path& font_dir)
    : m_canvas(std::move(canvas)),
      m_renderer(std::move(renderer)),
      m_warnings(&warnings),
      m_painter(m_renderer.get()),
      m_text(m_renderer.get(), font_dir, warnings) {
  SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
}

// The text cache's textures belong to the renderer and must go first.
Renderer::~Renderer() = default;

void Renderer::draw(const Scene& scene) {
  m_stats = {};
  m_list.collect(scene);
  const CameraView& view = m_director.update(scene, m_list.rigs);

  SDL_SetRenderDrawColor(m_renderer.get(), clear_color.r, clear_color.g, clear_color.b, 255);
  SDL_RenderClear(m_renderer.get());
  draw_backdrops(view);
  draw_world(view);
  draw_tints(scene);
  for (const auto& canvas : m_list.canvases) draw_canvas(*canvas.root, 0.0f, true);
  m_painter.flush();
  SDL_RenderFlush(m_renderer.get());
}

void Renderer::draw_pause_overlay(const std::string& title, const std::string& hint) {
  m_painter.blend_rect(SDL_FRect{0, 0, kCanvasWidth, kCanvasHeight}, Color{12, 16, 28, 170});
  m_painter.rounded_rect({kCanvasWidth / 2, kCanvasHeight / 2}, {560, 240}, 28,
                         Color{31, 42, 68, 255});
  // Two bars: the pause sign players know.
  m_painter.rounded_rect({kCanvasWidth / 2 - 22, kCanvasHeight / 2 - 58}, {26, 70}, 6,
                         Color{255, 250, 240, 255});
  m_painter.rounded_rect({kCanvasWidth / 2 + 22, kCanvasHeight / 2 - 58}, {26, 70}, 6,
                         Color{255, 250, 240, 255});
  Text heading(title, 56, Color{255, 200, 61, 255});
  heading.bold = true;
  draw_text(heading, {kCanvasWidth / 2, kCanvasHeight / 2 + 22}, 1.0f);
  Text line(hint, 24, Color{255, 250, 240, 255});
  draw_text(line, {kCanvasWidth / 2, kCanvasHeight / 2 + 82}, 1.0f);
  m_painter.flush();
  SDL_RenderFlush(m_renderer.get());
}

namespace {

bool mesh_is_opaque(const Mesh& mesh) {
  return std::all_of(mesh.polygons.begin(), mesh.polygons.end(), [](const Mesh::Polygon& p) {
    return p.color.a == 255 && (!p.gradient || p.color_to.a == 255);
  });
}

}  // namespace

// A layer can be drawn once and copied when copying gives the same pixels: the first layer over
// the cleared canvas (copied whole), or one made only of opaque shapes (copied over what is
// there). Anything else is drawn afresh each frame.
const Renderer::BackdropTile* Renderer::backdrop_tile(const Backdrop& backdrop, bool first,
                                                      float tile, float reach) {
  const Drawing* key = backdrop.drawing.get();
  auto found = m_backdrop_tiles.find(key);
  if (found != m_backdrop_tiles.end()) {
    const BackdropTile& cached = found->second;
    if (!cached.owner.expired() && cached.tint == backdrop.tint && cached.first == first &&
        (!first || cached.clear == clear_color)) {
      return &cached;
    }
    m_backdrop_tiles.erase(found);
  }
  // A layer seen for the first time is drawn directly: a tile only pays from its second frame on,
  // and the first frame (the splash's, at start-up) comes sooner without it.
  if (m_backdrops_seen.insert(key).second) return nullptr;
  const Mesh& mesh = m_drawings.mesh(backdrop.drawing, 1.0f, false);
  const bool opaque = mesh_is_opaque(mesh) && backdrop.tint.a == 255;
  if (!first && !opaque) return nullptr;
  const int width = static_cast<int>(tile);
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(kCanvasHeight), 32,
                                     first ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  SdlRendererPtr painter_target(SDL_CreateSoftwareRenderer(surface.get()));
  if (!painter_target) return nullptr;
  SDL_SetRenderDrawBlendMode(painter_target.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(painter_target.get(), clear_color.r, clear_color.g, clear_color.b,
                         first ? 255 : 0);
  SDL_RenderClear(painter_target.get());
  // The tile holds every repeat that reaches into it, so tiles laid side by side are seamless.
  Painter painter(painter_target.get());
  const int spread = static_cast<int>(std::ceil(reach / tile)) + 1;
  for (int k = -spread; k <= spread; ++k) {
    painter.fill(mesh,
                 Affine::translate({tile / 2 + static_cast<float>(k) * tile,
                                    kCanvasHeight / 2 + backdrop.offset.y}),
                 backdrop.tint);
  }
  painter.flush();
  SDL_RenderFlush(painter_target.get());
  SDL_SetSurfaceBlendMode(surface.get(), first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  auto& entry = m_backdrop_tiles[key];
  std::optional<OpaqueRuns> runs;
  if (!first) runs = OpaqueRuns::of(surface.get());
  entry = BackdropTile{backdrop.drawing,   backdrop.tint,  clear_color, first,
                       std::move(surface), std::move(runs)};
  return &entry;
}

void Renderer::draw_backdrops(const CameraView& view) {
  const float ppm = view.pixels_per_metre();
  bool first = true;
  for (const Backdrop* backdrop : m_list.backdrops) {
    const float y = kCanvasHeight / 2 + backdrop->offset.y;
    // Whole pixels, so neighbouring repeats meet without a seam.
    const float base = std::round(kCanvasWidth / 2 + backdrop->offset.x -
                                  view.centre.x * ppm * backdrop->parallax);
    const float tile = backdrop->tile_width;
    if (!(tile > 0.0f) || !std::isfinite(base)) {
      const Mesh& mesh = m_drawings.mesh(backdrop->drawing, 1.0f, false);
      m_painter.fill(mesh, Affine::translate({std::isfinite(base) ? base : kCanvasWidth / 2, y}),
                     backdrop->tint);
      first = false;
      continue;
    }
    // Every repeat that can touch the canvas, a picture's reach either side of its centre.
    const float reach = std::min(m_drawings.radius(backdrop->drawing), 8 * kCanvasWidth);
    const bool covers_whole = first && tile >= kCanvasWidth;
    const BackdropTile* cached = tile >= 16.0f && tile <= 4 * kCanvasWidth
                                     ? backdrop_tile(*backdrop, covers_whole, tile, reach)
                                     : nullptr;
    first = false;
    if (cached) {
      // Copy the tiles straight onto the canvas, after whatever is queued.
      m_painter.flush();
      SDL_RenderFlush(m_renderer.get());
      const float left = base - tile / 2;
      const int from = static_cast<int>(std::floor(-left / tile));
      for (int k = from; left + static_cast<float>(k) * tile < kCanvasWidth; ++k) {
        SDL_Rect at{static_cast<int>(left + static_cast<float>(k) * tile), 0,
                    static_cast<int>(tile), static_cast<int>(kCanvasHeight)};
        if (!cached->runs || !cached->runs->copy(cached->surface.get(), m_canvas.get(), at.x, 0))
          SDL_BlitSurface(cached->surface.get(), nullptr, m_canvas.get(), &at);
      }
      continue;
    }
    const Mesh& mesh = m_drawings.mesh(backdrop->drawing, 1.0f, false);
    const float first_k = std::ceil((-reach - base) / tile);
    const float last_k = std::floor((kCanvasWidth + reach - base) / tile);
    const int count = static_cast<int>(std::clamp(last_k - first_k + 1, 0.0f, 64.0f));
    for (int k = 0; k < count; ++k) {
      const float x = base + (first_k + static_cast<float>(k)) * tile;
      m_painter.fill(mesh, Affine::translate({x, y}), backdrop->tint);
    }
  }
}

void Renderer::draw_world(const CameraView& view) {
  const Affine to_canvas = world_to_canvas(view);
  const float ppm = view.pixels_per_metre();
  for (const auto& item : m_list.world) {
    if (item.burst) {
      const Vec2 at = xy(item.burst->object().position());
      if (off_canvas(to_canvas.apply(at), item.burst->reach() * ppm)) continue;
      draw_burst(*item.burst, to_canvas * Affine::translate(at), ppm);
      continue;
    }
    const Sprite& sprite = *item.sprite;
    const GameObject& o = sprite.object();
    const Vec2 at = xy(o.position());
    const Vec2 s = o.scale();
    const float radius =
        m_drawings.radius(sprite.drawing) * std::max(std::fabs(s.x), std::fabs(s.y)) * ppm;
    if (off_canvas(to_canvas.apply(at), radius)) {
      ++m_stats.sprites_culled;
      continue;
    }
    const Affine xf = to_canvas * placement(o, at, true, sprite.flip_x);
    m_painter.fill(m_drawings.mesh(sprite.drawing, xf.unit_length(), true), xf, sprite.tint);
    ++m_stats.sprites_drawn;
  }
}

void Renderer::draw_burst(const ParticleBurst& burst, const Affine& to_canvas, float px_per_unit) {
  for (const auto& p : burst.particles()) {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    Color c = p.color;
    c.a = static_cast<uint8_t>(std::lround(c.a * (1.0f - t)));
    if (c.a == 0) continue;
    const Vec2 centre = to_canvas.apply(p.position);
    const float size = burst.size * (1.0f - 0.5f * t) * px_per_unit;
    switch (burst.shape) {
      case ParticleBurst::Shape::Circle:
        m_painter.circle(centre, size / 2, c);
        break;
      case ParticleBurst::Shape::Square:
        m_painter.rect(centre, {size, size}, c, p.angle);
        break;
      case ParticleBurst::Shape::Star:
        m_painter.polygon(star_points(centre, size / 2, -p.angle), c);
        break;
    }
  }
}

void Renderer::draw_tints(const Scene& scene) {
  const int64_t frame = scene.frame();
  for (const ScreenTint* tint : m_list.tints) {
    Color c = tint->color;
    c.a = tint->alpha_at(frame);
    if (c.a == 0) continue;
    // Straight onto the canvas, after whatever is queued: SDL blends a rectangle pixel by pixel.
    m_painter.flush();
    SDL_RenderFlush(m_renderer.get());
    if (!blend_fill(m_canvas.get(), c))
      m_painter.blend_rect({0, 0, kCanvasWidth, kCanvasHeight}, c);
  }
}

void Renderer::draw_canvas(const GameObject& o, float y_shift, bool is_root) {
  if (o.destroyed() || !o.shown_in_hierarchy()) return;
  if (!is_root && o.get<Canvas>()) return;  // a nested canvas draws in its own turn
  const Vec3 p = o.position();
  const Vec2 at{p.x, p.y + y_shift};
  float child_shift = y_shift;
  const UiRect* rect = o.get<UiRect>();
  for (const auto& owned : o.components()) {
    const Component* c = owned.get();
    if (!c->enabled() && !dynamic_cast<const Button*>(c)) continue;
    if (const auto* image = dynamic_cast<const Image*>(c)) {
      if (!image->picture) continue;
      const Affine xf = placement(o, at, false, false);
      m_painter.fill(m_drawings.mesh(image->picture, xf.unit_length(), false), xf, image->tint);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(c)) {
      if (!sprite->drawing) continue;
      const Affine xf = placement(o, at, false, sprite->flip_x);
      m_painter.fill(m_drawings.mesh(sprite->drawing, xf.unit_length(), false), xf, sprite->tint);
    } else if (const auto* button = dynamic_cast<const Button*>(c)) {
      const bool disabled = !button->enabled() || !button->accepts_pointer();
      const bool pressed = !disabled && button->pressed();
      const Vec2 face{at.x, at.y + (pressed ? 2.0f : 0.0f)};
      if (pressed) child_shift += 2.0f;
      if (rect) {
        const Color color = disabled  ? button->disabled_color
                            : pressed ? button->pressed_color
                                      : button->color;
        m_painter.rounded_rect(face, {rect->width, rect->height}, button->corner_radius, color);
      }
      if (button->icon) {
        const Affine xf = placement(o, face, false, false);
        m_painter.fill(m_drawings.mesh(button->icon, xf.unit_length(), false), xf,
                       disabled ? kDisabledIconTint : Color{});
      }
    } else if (const auto* slider = dynamic_cast<const Slider*>(c)) {
      if (!rect) continue;
      const float radius = std::min(rect->width, rect->height) / 2;
      m_painter.rounded_rect(at, {rect->width, rect->height}, radius, slider->back_color);
      const float fill = std::clamp(slider->fraction(), 0.0f, 1.0f) * rect->width;
      if (fill > 0.0f) {
        const float left = at.x - rect->width / 2;
        m_painter.rounded_rect({left + fill / 2, at.y}, {fill, rect->height}, radius,
                               slider->fill_color);
      }
    } else if (const auto* text = dynamic_cast<const Text*>(c)) {
      draw_text(*text, at, std::fabs(o.scale().y));
    } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(c)) {
      // Particles keep y up; the canvas runs y down.
      draw_burst(*burst, Affine{1, 0, 0, -1, at.x, at.y}, 1.0f);
    }
  }
  for (size_t i = 0; i < o.children().size(); ++i)
    draw_canvas(*o.children()[i], child_shift, false);
}

void Renderer::draw_text(const Text& text, Vec2 anchor, float scale) {
  if (text.text.empty() || text.color.a == 0 || !m_text.available()) return;
  const int size = static_cast<int>(std::lround(text.font_size * scale));
  if (size < 1) return;
  const int wrap = text.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                   : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER;
  auto place = [&](const TextCache::Rendered& r, float dx, float dy) {
    float x = anchor.x;
    if (text.align == TextAlign::Center) x -= static_cast<float>(r.width) / 2;
    if (text.align == TextAlign::Right) x -= static_cast<float>(r.width);
    // Whole pixels keep glyphs crisp on the software renderer.
    return SDL_FRect{std::round(x + dx),
                     std::round(anchor.y - static_cast<float>(r.height) / 2 + dy),
                     static_cast<float>(r.width), static_cast<float>(r.height)};
  };
  if (text.shadow.a > 0) {
    const auto* shadow = m_text.get(text.text, size, text.shadow, text.bold, wrap);
    if (shadow) {
      const float d = std::max(1.0f, std::round(static_cast<float>(size) / 16));
      SDL_SetTextureAlphaMod(shadow->texture,
                             static_cast<uint8_t>(text.shadow.a * text.color.a / 255));
      m_painter.texture(shadow->texture, place(*shadow, d, d));
    }
  }
  const auto* rendered = m_text.get(text.text, size, text.color, text.bold, wrap);
  if (!rendered) return;
  SDL_SetTextureAlphaMod(rendered->texture, text.color.a);
  m_painter.texture(rendered->texture, place(*rendered, 0, 0));
  ++m_stats.labels_drawn;
}

bool Renderer::save_png(const std::filesystem::path& file) const {
  if (IMG_SavePNG(m_canvas.get(), file.string().c_str()) != 0) {
    warn(*m_warnings, "cannot write screenshot ", file.string(), ": ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng

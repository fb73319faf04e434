#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/base/warn.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/blend_fill.hpp"
#include "engine/render/png_encoder.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

namespace {

constexpr int kWidth = static_cast<int>(kCanvasWidth);
constexpr int kHeight = static_cast<int>(kCanvasHeight);

// How a world point lands on the canvas.
Affine world_to_canvas(const CameraView& view) {
  const float ppm = view.pixels_per_metre();
  // Scales metres to pixels, flips y and puts the view's centre mid-canvas. At 100 pixels a metre
  // with the centre at (2, 1), the point (3, 2) lands at x = 300 + 640 - 200 = 740 and y = -200 +
  // 360 + 100 = 260.
  return {ppm,
          0,
          0,
          -ppm,
          kCanvasWidth / 2 - view.centre.x * ppm,
          kCanvasHeight / 2 + view.centre.y * ppm};
}

// Tests the square around the circle, so a circle just beyond a corner may still count as visible;
// the mistake only costs a draw. Touching an edge counts as on the canvas.
bool off_canvas(Vec2 centre, float radius) {
  return centre.x + radius < 0 || centre.x - radius > kCanvasWidth || centre.y + radius < 0 ||
         centre.y - radius > kCanvasHeight;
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
  SDL_Renderer* drawn_by = renderer.get();
  return std::unique_ptr<Renderer>(
      new Renderer(std::move(canvas), std::move(renderer), drawn_by, warnings, font_dir));
}

std::unique_ptr<Renderer> Renderer::create_on_screen(SDL_Renderer* screen, std::ostream& warnings,
                                                     const std::filesystem::path& font_dir) {
  if (!screen) throw std::runtime_error("no screen renderer to draw on");
  std::unique_ptr<Renderer> renderer(new Renderer(nullptr, nullptr, screen, warnings, font_dir));
  renderer->m_painter.split_opaque(false);
  renderer->m_text.tint_as_drawn(true);
  return renderer;
}

Renderer::Renderer(SurfacePtr canvas, SdlRendererPtr owned, SDL_Renderer* renderer,
                   std::ostream& warnings, const std::filesystem::path& font_dir)
    : m_canvas(std::move(canvas)),
      m_owned_renderer(std::move(owned)),
      m_renderer(renderer),
      m_warnings(&warnings),
      m_painter(m_renderer),
      m_text(m_renderer, font_dir, warnings),
      m_target(m_painter, m_drawings, m_text, m_stats.labels_drawn) {
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// The text cache's textures belong to the renderer and must go first.
Renderer::~Renderer() = default;

void Renderer::draw(const Scene& scene) {
  m_stats = {};
  m_list.collect(scene);
  const CameraView& view = m_director.update(scene, m_list.rigs);

  begin_frame();
  if (FrameRecording* recording = m_painter.recording()) {
    recording->ops.clear();
    recording->ops.push_back({.kind = FrameRecording::Op::Kind::Clear, .color = clear_color});
  }
  draw_backdrops(view);
  draw_world(view);
  draw_tints(scene);
  m_focus_ring.reset();
  for (const auto& canvas : m_list.canvases) draw_canvas(*canvas.root, {}, true);
  draw_focus_ring();
  m_painter.flush();
  // A screen's queue is run by its present; the canvas must be finished now.
  if (!on_screen()) SDL_RenderFlush(m_renderer);
}

void Renderer::begin_frame() {
  if (!on_screen()) {
    SDL_SetRenderDrawColor(m_renderer, clear_color.r, clear_color.g, clear_color.b, 255);
    SDL_RenderClear(m_renderer);
    return;
  }
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) width = height = 0;
  m_box = fit(width, height);
  m_painter.set_view(m_box.scale,
                     {static_cast<float>(m_box.offset_x), static_cast<float>(m_box.offset_y)});
  // The canvas's own colour, black bars around it, and nothing drawn past its edges. A clear
  // costs far less than filling a rectangle, so the whole output is cleared and the bars filled.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, clear_color.r, clear_color.g, clear_color.b, 255);
  SDL_RenderClear(m_renderer);
  const SDL_Rect area{m_box.offset_x, m_box.offset_y, m_box.width, m_box.height};
  const SDL_Rect bars[4] = {
      {0, 0, width, area.y},
      {0, area.y + area.h, width, height - area.y - area.h},
      {0, area.y, area.x, area.h},
      {area.x + area.w, area.y, width - area.x - area.w, area.h},
  };
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_renderer, &bar);
  SDL_RenderSetClipRect(m_renderer, &area);
}

// Over everything, so the ring is seen whatever the control's own look: a light band with a dark
// edge on either side, clear on light and dark backgrounds alike.
void Renderer::draw_focus_ring() {
  if (!m_focus_ring) return;
  const auto& [centre, size] = *m_focus_ring;
  constexpr float kGap = 6.0f;
  const Vec2 ring{size.x + 2 * kGap, size.y + 2 * kGap};
  const float radius = std::min(ring.x, ring.y) / 4;
  m_painter.rounded_rect_outline(centre, {ring.x + 4, ring.y + 4}, radius + 2, 10.0f,
                                 Color{20, 24, 40, 230});
  m_painter.rounded_rect_outline(centre, ring, radius, 5.0f, Color{255, 214, 64, 255});
}

void Renderer::draw_pause_overlay(const std::optional<PauseSwitchLook>& control,
                                  const std::string& title, const std::string& hint) {
  using namespace pause_card;
  m_painter.blend_rect(SDL_FRect{0, 0, kCanvasWidth, kCanvasHeight}, Color{12, 16, 28, 170});
  // With a switch the card grows downwards; the sign, title and hint keep their places.
  const Vec2 size = control ? kSizeWithSwitch : kSize;
  const Vec2 centre{kCentre.x, kCentre.y + (size.y - kSize.y) / 2};
  m_painter.rounded_rect(centre, size, 28, Color{31, 42, 68, 255});
  // Two bars: the pause sign players know.
  m_painter.rounded_rect({kCanvasWidth / 2 - 22, kCanvasHeight / 2 - 58}, {26, 70}, 6,
                         Color{255, 250, 240, 255});
  m_painter.rounded_rect({kCanvasWidth / 2 + 22, kCanvasHeight / 2 - 58}, {26, 70}, 6,
                         Color{255, 250, 240, 255});
  Text heading(title, 56, Color{255, 200, 61, 255});
  heading.bold = true;
  m_target.text(heading, {kCanvasWidth / 2, kCanvasHeight / 2 + 22}, 1.0f);
  Text line(hint, 24, Color{255, 250, 240, 255});
  m_target.text(line, {kCanvasWidth / 2, kCanvasHeight / 2 + 82}, 1.0f);
  if (control) draw_pause_switch(*control);
  m_painter.flush();
  if (!on_screen()) SDL_RenderFlush(m_renderer);
}

// A pill with the setting's name on the left and a sliding knob on the right: green and to the
// right when on, grey and to the left when off, with the word beside it for those who cannot
// tell the colours apart.
void Renderer::draw_pause_switch(const PauseSwitchLook& look) {
  using namespace pause_card;
  const Vec2 c = kSwitchCentre;
  const Vec2 s = kSwitchSize;
  m_painter.rounded_rect(c, s, s.y / 2, Color{48, 62, 96, 255});
  Text name(look.label, 30, Color{255, 250, 240, 255});
  name.bold = true;
  m_target.text(name, {c.x - 62, c.y}, 1.0f);
  const Vec2 track{c.x + 88, c.y};
  const Vec2 track_size{104, 52};
  m_painter.rounded_rect(track, track_size, track_size.y / 2,
                         look.on ? Color{86, 196, 104, 255} : Color{112, 118, 134, 255});
  const float knob_x = track.x + (look.on ? 1.0f : -1.0f) * (track_size.x - track_size.y) / 2;
  m_painter.circle({knob_x, track.y}, track_size.y / 2 - 5, Color{255, 250, 240, 255});
  Text state(look.on ? "ON" : "OFF", 18, Color{255, 250, 240, 255});
  state.bold = true;
  m_target.text(state, {track.x - (look.on ? 1.0f : -1.0f) * 22, track.y}, 1.0f);
  if (look.focused) {
    constexpr float kGap = 6.0f;
    m_painter.rounded_rect_outline(c, {s.x + 2 * kGap + 4, s.y + 2 * kGap + 4}, s.y / 2 + kGap + 2,
                                   10.0f, Color{20, 24, 40, 230});
    m_painter.rounded_rect_outline(c, {s.x + 2 * kGap, s.y + 2 * kGap}, s.y / 2 + kGap, 5.0f,
                                   Color{255, 214, 64, 255});
  }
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
  const float scale = m_painter.view_scale();
  auto found = m_backdrop_tiles.find(key);
  if (found != m_backdrop_tiles.end()) {
    const BackdropTile& cached = found->second;
    if (!cached.owner.expired() && cached.tint == backdrop.tint && cached.first == first &&
        (!first || cached.clear == clear_color) && cached.scale == scale) {
      return &cached;
    }
    m_backdrop_tiles.erase(found);
  }
  // A layer seen for the first time is drawn directly: a tile only pays from its second frame on,
  // and the first frame (the splash's, at start-up) comes sooner without it.
  if (m_backdrops_seen.insert(key).second) return nullptr;
  const Mesh& mesh = m_drawings.mesh(backdrop.drawing, scale, false);
  const bool opaque = mesh_is_opaque(mesh) && backdrop.tint.a == 255;
  if (!first && !opaque) return nullptr;
  BackdropTile entry{backdrop.drawing, backdrop.tint, clear_color, first, scale, {}, {}, 0, {}};
  if (!paint_tile(entry, mesh, backdrop, tile, reach)) return nullptr;
  return &(m_backdrop_tiles[key] = std::move(entry));
}

bool Renderer::paint_tile(BackdropTile& entry, const Mesh& mesh, const Backdrop& backdrop,
                          float tile, float reach) {
  const bool first = entry.first;
  SdlRendererPtr surface_painter;
  SDL_Renderer* target = nullptr;
  SDL_Texture* screen_target = nullptr;
  if (!on_screen()) {
    entry.surface.reset(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(tile), static_cast<int>(kCanvasHeight), 32,
        first ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888));
    if (!entry.surface) return false;
    surface_painter.reset(SDL_CreateSoftwareRenderer(entry.surface.get()));
    target = surface_painter.get();
  } else {
    entry.texture.reset(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          static_cast<int>(std::ceil(tile * entry.scale)),
                          static_cast<int>(std::ceil(kCanvasHeight * entry.scale))));
    // What is queued goes to the screen before the tile takes the renderer over.
    m_painter.flush();
    screen_target = SDL_GetRenderTarget(m_renderer);
    if (entry.texture && SDL_SetRenderTarget(m_renderer, entry.texture.get()) == 0)
      target = m_renderer;
  }
  if (!target) return false;
  SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target, clear_color.r, clear_color.g, clear_color.b, first ? 255 : 0);
  SDL_RenderClear(target);
  // The tile holds every repeat that reaches into it, so tiles laid side by side are seamless.
  Painter painter(target);
  if (on_screen()) {
    const float top = static_cast<float>(entry.texture_top);
    painter.set_view(entry.scale, {0.0f, -top}, {tile, kCanvasHeight});
  }
  const int spread = static_cast<int>(std::ceil(reach / tile)) + 1;
  for (int k = -spread; k <= spread; ++k) {
    painter.fill(mesh,
                 Affine::translate({tile / 2 + static_cast<float>(k) * tile,
                                    kCanvasHeight / 2 + backdrop.offset.y}),
                 backdrop.tint);
  }
  painter.flush();
  SDL_RenderFlush(target);
  const SDL_BlendMode blend = first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (on_screen()) {
    SDL_SetRenderTarget(m_renderer, screen_target);
    SDL_SetTextureBlendMode(entry.texture.get(), blend);
    return true;
  }
  SDL_SetSurfaceBlendMode(entry.surface.get(), blend);
  if (!first) entry.runs = OpaqueRuns::of(entry.surface.get());
  return true;
}

void Renderer::copy_tiles(const BackdropTile& cached, float base, float tile) {
  // Straight onto the picture, after whatever is queued.
  m_painter.flush();
  const float left = base - tile / 2;
  const int from = static_cast<int>(std::floor(-left / tile));
  if (on_screen()) {
    // Each tile from a whole pixel at or left of its place: neighbours overlap by at most a
    // pixel column and never leave a gap.
    int width = 0, height = 0;
    SDL_QueryTexture(cached.texture.get(), nullptr, nullptr, &width, &height);
    for (int k = from; left + static_cast<float>(k) * tile < kCanvasWidth; ++k) {
      const Vec2 at = m_painter.to_output({left + static_cast<float>(k) * tile, 0.0f});
      const SDL_Rect to{static_cast<int>(std::floor(at.x)),
                        static_cast<int>(std::floor(at.y)) + cached.texture_top, width, height};
      SDL_RenderCopy(m_renderer, cached.texture.get(), nullptr, &to);
    }
    return;
  }
  SDL_RenderFlush(m_renderer);
  for (int k = from; left + static_cast<float>(k) * tile < kCanvasWidth; ++k) {
    SDL_Rect at{static_cast<int>(left + static_cast<float>(k) * tile), 0, static_cast<int>(tile),
                static_cast<int>(kCanvasHeight)};
    if (!cached.runs || !cached.runs->copy(cached.surface.get(), m_canvas.get(), at.x, 0))
      SDL_BlitSurface(cached.surface.get(), nullptr, m_canvas.get(), &at);
    if (FrameRecording* recording = m_painter.recording())
      recording->ops.push_back({.kind = FrameRecording::Op::Kind::Tile,
                                .tile = cached.surface.get(),
                                .runs = cached.runs ? &*cached.runs : nullptr,
                                .x = at.x});
  }
}

void Renderer::draw_backdrops(const CameraView& view) {
  const float ppm = view.pixels_per_metre();
  const float detail = m_painter.view_scale();
  bool first = true;
  for (const Backdrop* backdrop : m_list.backdrops) {
    const float y = kCanvasHeight / 2 + backdrop->offset.y;
    // Whole pixels, so neighbouring repeats meet without a seam.
    const float base = std::round(kCanvasWidth / 2 + backdrop->offset.x -
                                  view.centre.x * ppm * backdrop->parallax);
    const float tile = backdrop->tile_width;
    if (!(tile > 0.0f) || !std::isfinite(base)) {
      const Mesh& mesh = m_drawings.mesh(backdrop->drawing, detail, false);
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
      copy_tiles(*cached, base, tile);
      continue;
    }
    const Mesh& mesh = m_drawings.mesh(backdrop->drawing, detail, false);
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
  DrawPlace place{true, world_to_canvas(view), {}, view.pixels_per_metre()};
  for (const auto& item : m_list.world) {
    place.at = xy(item.visual->object().position());
    // The visual gives its reach in world units, while the canvas test needs pixels.
    const float reach = item.visual->world_reach(m_target) * place.px_per_unit;
    if (off_canvas(place.world_to_canvas.apply(place.at), reach)) {
      ++m_stats.world_culled;
      continue;
    }
    item.visual->draw(m_target, place);
    ++m_stats.world_drawn;
  }
}

void Renderer::draw_tints(const Scene& scene) {
  const int64_t frame = scene.frame();
  for (const ScreenTint* tint : m_list.tints) {
    Color c = tint->color;
    c.a = tint->alpha_at(frame);
    if (c.a == 0) continue;
    if (on_screen()) {
      m_painter.blend_rect({0, 0, kCanvasWidth, kCanvasHeight}, c);
      continue;
    }
    // Straight onto the canvas, after whatever is queued: SDL blends a rectangle pixel by pixel.
    m_painter.flush();
    SDL_RenderFlush(m_renderer);
    if (!blend_fill(m_canvas.get(), c)) {
      m_painter.blend_rect({0, 0, kCanvasWidth, kCanvasHeight}, c);
    } else if (FrameRecording* recording = m_painter.recording()) {
      recording->ops.push_back({.kind = FrameRecording::Op::Kind::Wash, .color = c});
    }
  }
}

void Renderer::draw_canvas(const GameObject& o, Vec2 shift, bool is_root) {
  if (o.destroyed() || !o.shown_in_hierarchy()) return;
  if (!is_root && o.get<Canvas>()) return;  // a nested canvas draws in its own turn
  const Vec3 p = o.position();
  const DrawPlace place{false, {}, {p.x + shift.x, p.y + shift.y}, 1.0f};
  if (const auto* rect = o.get<UiRect>(); rect && rect->focused)
    m_focus_ring = {{p.x + shift.x, p.y + shift.y}, {rect->width, rect->height}};
  Vec2 child_shift = shift;
  for (const auto& owned : o.components()) {
    const auto* visual = dynamic_cast<const Visual*>(owned.get());
    if (!visual || (!visual->enabled() && !visual->drawn_while_off())) continue;
    visual->draw(m_target, place);
    const Vec2 offset = visual->children_offset();
    child_shift = {child_shift.x + offset.x, child_shift.y + offset.y};
  }
  for (size_t i = 0; i < o.children().size(); ++i)
    draw_canvas(*o.children()[i], child_shift, false);
}

bool Renderer::save_png(const std::filesystem::path& file) const {
  if (!m_canvas) {
    warn(*m_warnings, "cannot write screenshot ", file.string(), ": the game draws on a screen");
    return false;
  }
  std::string error;
  if (!write_png(m_canvas.get(), file, error)) {
    warn(*m_warnings, "cannot write screenshot ", file.string(), ": ", error);
    return false;
  }
  return true;
}

}  // namespace eng

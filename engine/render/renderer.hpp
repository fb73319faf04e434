#pragma once

#include <SDL.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/color.hpp"
#include "engine/base/sdl_handles.hpp"
#include "engine/render/camera_director.hpp"
#include "engine/render/canvas_target.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/drawing_cache.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/opaque_runs.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/ui/pause_card.hpp"

namespace eng {

class GameObject;
class Scene;

// Draws a scene from its draw list, either into a 1280x720 canvas surface with SDL's software
// renderer, or straight onto a screen's GPU renderer at the screen's own pixels.
//
// The canvas is the exact picture: headless runs, screenshots and tests draw there, and a display
// without a GPU shows it. On a screen the same draw list is drawn with the 1280x720 layout scaled
// and letterboxed into the renderer's output: shapes as geometry at that scale, labels rasterised
// at the size they show at, and backdrop tiles kept as textures made at that scale (made again when
// it changes). The two pictures differ only where a shape's edge or a glyph falls between pixels.
//
// Order: backdrops; the world's visuals through the live camera by (layer, order, authoring
// order), skipping those wholly off screen; screen tints; then each Canvas subtree by sort_order,
// its objects depth first, each visual drawing itself in its object's turn.
class Renderer {
 public:
  // Throws std::runtime_error when SDL cannot make the canvas. Missing fonts are one warning;
  // labels are then skipped.
  static std::unique_ptr<Renderer> create(std::ostream& warnings,
                                          const std::filesystem::path& font_dir);
  // Draws onto `screen`, which must outlive the renderer (its textures belong to it). The caller
  // presents the renderer after each draw.
  static std::unique_ptr<Renderer> create_on_screen(SDL_Renderer* screen, std::ostream& warnings,
                                                    const std::filesystem::path& font_dir);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  void draw(const Scene& scene);
  // Over the frame just drawn: the held game dimmed, a title and a hint. The game is only
  // paused by the engine; this shows it, on the desktop and in a browser alike.
  // With `control`, the card is taller and carries that switch.
  void draw_pause_overlay(const std::optional<PauseSwitchLook>& control = std::nullopt,
                          const std::string& title = "PAUSED",
                          const std::string& hint = "Tap, click or press Space to play on");
  // Writes the canvas as PNG; false (and a warning) when it cannot, or draws on a screen.
  bool save_png(const std::filesystem::path& file) const;

  // The next draws also note every drawing call into `recording` (cleared at each draw); none
  // stops it. For benchmarks that replay a real frame.
  void record_into(FrameRecording* recording) { m_painter.record_into(recording); }
  // The SDL renderer that draws the canvas: the recorded textures belong to it.
  SDL_Renderer* sdl_renderer() { return m_renderer; }

  // Null for a renderer that draws on a screen.
  SDL_Surface* canvas() { return m_canvas.get(); }
  const SDL_Surface* canvas() const { return m_canvas.get(); }
  bool on_screen() const { return !m_canvas; }
  // The world view of the last frame drawn.
  const CameraView& camera() const { return m_director.view(); }
  TextCache& text_cache() { return m_text; }

  Color clear_color{0, 0, 0, 255};

  struct Stats {
    int world_drawn = 0;   // visuals drawn in the world (sprites, bursts)
    int world_culled = 0;  // and those left out, wholly off screen
    int labels_drawn = 0;
  };
  const Stats& stats() const { return m_stats; }

 private:
  Renderer(SurfacePtr canvas, SdlRendererPtr owned, SDL_Renderer* renderer, std::ostream& warnings,
           const std::filesystem::path& font_dir);

  // Clears the picture and sets where the canvas lies on it.
  void begin_frame();
  void draw_backdrops(const CameraView& view);
  // A backdrop drawn once into a surface, then copied: full-screen layers are what costs most.
  struct BackdropTile {
    std::weak_ptr<const Drawing> owner;
    Color tint;
    Color clear;
    bool first;
    float scale;                     // output pixels a canvas pixel
    SurfacePtr surface;              // on the canvas
    TexturePtr texture;              // on a screen, made at its scale, as tall as the picture
    int texture_top = 0;             // output pixels from the canvas's top to the texture's
    std::optional<OpaqueRuns> runs;  // a layer over others: its opaque pixels, copied unblended
  };
  const BackdropTile* backdrop_tile(const Backdrop& backdrop, bool first, float tile, float reach);
  // The tile's picture on the output's renderer: a surface of its own or a target texture.
  bool paint_tile(BackdropTile& entry, const Mesh& mesh, const Backdrop& backdrop, float tile,
                  float reach);
  void copy_tiles(const BackdropTile& tile, float base, float width);
  void draw_world(const CameraView& view);
  void draw_tints(const Scene& scene);
  // `shift`: how far the parents moved their children (a pressed button sinks them).
  void draw_canvas(const GameObject& object, Vec2 shift, bool is_root);
  void draw_focus_ring();
  void draw_pause_switch(const PauseSwitchLook& look);

  SurfacePtr m_canvas;              // empty on a screen
  SdlRendererPtr m_owned_renderer;  // the canvas's; a screen's belongs to its window
  SDL_Renderer* m_renderer;
  Letterbox m_box;  // where the canvas lies on the output this frame
  std::ostream* m_warnings;
  Stats m_stats;
  Painter m_painter;
  DrawingCache m_drawings;
  TextCache m_text;
  CanvasTarget m_target;
  CameraDirector m_director;
  DrawList m_list;
  std::unordered_map<const Drawing*, BackdropTile> m_backdrop_tiles;
  std::unordered_set<const Drawing*> m_backdrops_seen;
  // Centre and size of the control the keys' focus is on, found while drawing the canvases.
  std::optional<std::pair<Vec2, Vec2>> m_focus_ring;
};

}  // namespace eng

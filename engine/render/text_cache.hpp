#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/color.hpp"
#include "engine/base/sdl_handles.hpp"
#include "engine/render/font_library.hpp"

namespace eng {

// Rendered label textures keyed by (text, size, colour, weight). Score and distance labels change
// every few frames, so the cache is a bounded least-recently-used list rather than a growing map.
// Alpha is not part of the key: fades reuse one texture with an alpha modulation.
class TextCache {
 public:
  static constexpr size_t kDefaultCapacity = 256;

  // The fonts, DejaVuSans.ttf (and DejaVuSans-Bold.ttf) from `font_dir`, and the font library
  // are loaded when a label first needs them, or earlier by load_aside(). A library that cannot
  // start or a missing regular font is one warning and leaves the cache unavailable; a missing
  // bold font falls back to the regular one.
  TextCache(SDL_Renderer* renderer, const std::filesystem::path& font_dir, std::ostream& warnings,
            size_t capacity = kDefaultCapacity);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // On a GPU: labels are rasterised once in white and tinted by the texture's colour as they are
  // drawn, so a label and its shadow share one texture. The canvas keeps a texture a colour: its
  // software blits are exact that way, and a tinted copy would take another blitter.
  void tint_as_drawn(bool on) { m_tint_as_drawn = on; }

  // Starts loading the fonts on a thread of their own (a window does so once its first frame,
  // which shows no label, is up); a label needed sooner waits for them. Once.
  void load_aside();
  // Whether labels can be drawn: loads the fonts, or waits for them, first.
  bool available() { return fonts().regular != nullptr; }

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // Null when fonts are unavailable, the text is empty or SDL could not render it. The texture
  // stays valid until the next call; its colour modulation is set for `rgb`.
  const Rendered* get(const std::string& text, int size_px, Color rgb, bool bold, int wrap_align);

  size_t size() const { return m_entries.size(); }
  size_t capacity() const { return m_capacity; }
  int64_t renders() const { return m_renders; }  // textures made, for tests of reuse

 private:
  struct Key {
    std::string text;
    int size;
    uint32_t rgb;
    bool bold;
    int align;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    TexturePtr texture;
    Rendered rendered;
  };

  struct Fonts {
    std::unique_ptr<FontLibrary> library;  // before the fonts: stops after they close
    FontLibrary::FontPtr regular;
    FontLibrary::FontPtr bold;
    std::filesystem::path regular_file;
    std::filesystem::path bold_file;
    // One font a (size, weight) shown. Resizing a single font empties its glyph cache, so
    // labels of two sizes in turn would load and hint every glyph again on each new text.
    std::map<std::pair<int, bool>, FontLibrary::FontPtr> sized;
  };
  static Fonts load_fonts(const std::filesystem::path& font_dir, std::ostream& warnings);
  const Fonts& fonts();
  // The font for a label of `size` px: its own, or the shared one resized when the file cannot
  // be opened again.
  TTF_Font* font_at(int size, bool bold);

  SDL_Renderer* m_renderer;
  std::ostream* m_warnings;
  std::filesystem::path m_font_dir;
  std::future<Fonts> m_loading;
  Fonts m_fonts;
  bool m_loaded = false;
  size_t m_capacity;
  std::list<Entry> m_entries;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
  int64_t m_renders = 0;
  bool m_warned_render = false;
  bool m_tint_as_drawn = false;
};

}  // namespace eng

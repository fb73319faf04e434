/*
 * Turns label text into textures and reuses them. A request first makes sure the fonts are loaded,
 * on the calling thread or by collecting the load started aside, then looks its key up: a hit
 * moves to the front of the list, a miss is rasterised, uploaded and stored, pushing out the entry
 * at the back when the cache is full. The list owns the textures while the index holds iterators
 * into it, so the two must change together.
 */
#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/base/warn.hpp"

namespace eng {

namespace {

// Asking with an error_code makes a missing or unreadable file a null result instead of an
// exception. Size 32 is only a start: font_at() sets the real size before a label is drawn.
FontLibrary::FontPtr open_font(const FontLibrary& fonts, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return fonts.open(file.string(), 32);
}

}  // namespace

// Static, so that it can run on the loading thread without touching a member; the result travels
// back by value. Both early returns leave `regular` null, which is what available() tests. A
// missing bold font gives no warning.
TextCache::Fonts TextCache::load_fonts(const std::filesystem::path& font_dir,
                                       std::ostream& warnings) {
  Fonts fonts;
  fonts.library = FontLibrary::start(warnings);
  if (!fonts.library) return fonts;
  const auto regular = font_dir / "DejaVuSans.ttf";
  fonts.regular = open_font(*fonts.library, regular);
  if (!fonts.regular) {
    warn(warnings, "cannot open font ", regular.string(), "; labels are not drawn");
    return fonts;
  }
  fonts.bold = open_font(*fonts.library, font_dir / "DejaVuSans-Bold.ttf");
  fonts.regular_file = regular;
  fonts.bold_file = font_dir / "DejaVuSans-Bold.ttf";
  return fonts;
}

// Equality compares the whole key, so a collision costs time, not correctness. With a 64-bit
// size_t the colour, shifted by one, fills bits 1 to 24 and the alignment starts at bit 40, clear
// of it.
size_t TextCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= (static_cast<size_t>(k.size) * 0x9e3779b97f4a7c15ull) + (h << 6) + (h >> 2);
  // The alignment goes to the high bits, wherever they are: size_t is 32 bits in wasm32.
  constexpr int align_shift = sizeof(size_t) >= 8 ? 40 : 24;
  h ^= (static_cast<size_t>(k.rgb) << 1) ^ (k.bold ? 0x51ed27u : 0u) ^
       (static_cast<size_t>(k.align) << align_shift);
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& font_dir,
                     std::ostream& warnings, size_t capacity)
    : m_renderer(renderer),
      m_warnings(&warnings),
      m_font_dir(font_dir),
      m_capacity(std::max<size_t>(capacity, 1)) {}

// Both tests are needed: get() on the future leaves it invalid, and from then on only m_loaded
// tells that the work is done.
void TextCache::load_aside() {
  if (m_loaded || m_loading.valid()) return;
  m_loading =
      std::async(std::launch::async, &TextCache::load_fonts, m_font_dir, std::ref(*m_warnings));
}

// A failed load also counts as loaded, so its warning comes once and the files are not tried again
// for each label.
const TextCache::Fonts& TextCache::fonts() {
  if (!m_loaded) {
    m_fonts = m_loading.valid() ? m_loading.get() : load_fonts(m_font_dir, *m_warnings);
    m_loaded = true;
  }
  return m_fonts;
}

// Needs loaded fonts with a regular one, and `bold` only when a bold font exists; get() sees to
// both. The pointer stays owned by m_fonts, and a later call may clear it away.
TTF_Font* TextCache::font_at(int size, bool bold) {
  // A window resized again and again could ask for many sizes: the fonts are few enough to
  // open again after a clear.
  constexpr size_t kMostSizes = 32;
  auto found = m_fonts.sized.find({size, bold});
  if (found != m_fonts.sized.end()) return found->second.get();
  if (m_fonts.sized.size() >= kMostSizes) m_fonts.sized.clear();
  auto font = open_font(*m_fonts.library, bold ? m_fonts.bold_file : m_fonts.regular_file);
  if (!font) {
    // The file went away after it was first read: the shared font, resized, still draws.
    TTF_Font* shared = bold ? m_fonts.bold.get() : m_fonts.regular.get();
    m_fonts.library->set_font_size(shared, size);
    return shared;
  }
  m_fonts.library->set_font_size(font.get(), size);
  return m_fonts.sized.emplace(std::pair{size, bold}, std::move(font)).first->second.get();
}

const TextCache::Rendered* TextCache::get(const std::string& text, int size_px, Color rgb,
                                          bool bold, int wrap_align) {
  if (text.empty() || !available()) return nullptr;
  const Color tint = rgb;
  // With white in the key, a red label and its black shadow find the same entry.
  if (m_tint_as_drawn) rgb = Color{255, 255, 255, 255};
  // The key holds what will really be drawn: size 900 becomes 512, and bold without a bold font
  // becomes regular, so equal pictures share an entry.
  Key key{text, std::clamp(size_px, 1, 512),
          (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b, bold && m_fonts.bold != nullptr,
          wrap_align};
  // Set on hits too, since the shared texture still has the colour of its last use.
  auto tinted = [&](const Rendered& rendered) {
    if (m_tint_as_drawn) SDL_SetTextureColorMod(rendered.texture, tint.r, tint.g, tint.b);
    return &rendered;
  };
  if (auto found = m_index.find(key); found != m_index.end()) {
    // Splicing relinks the node without moving it, so the iterator in the index stays valid.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return tinted(found->second->rendered);
  }

  TTF_Font* font = font_at(key.size, key.bold);
  const FontLibrary& library = *m_fonts.library;
  const SDL_Color color{rgb.r, rgb.g, rgb.b, 255};
  SurfacePtr surface;
  // A wrap width of 0 breaks lines at the newlines alone.
  if (text.find('\n') != std::string::npos) {
    library.set_font_wrapped_align(font, wrap_align);
    surface.reset(library.render_utf8_blended_wrapped(font, text.c_str(), color, 0));
  } else {
    surface.reset(library.render_utf8_blended(font, text.c_str(), color));
  }
  TexturePtr texture(surface ? SDL_CreateTextureFromSurface(m_renderer, surface.get()) : nullptr);
  // Nothing is stored on failure, so the next request for this label tries again.
  if (!texture) {
    if (!m_warned_render) {
      warn(*m_warnings, "cannot draw a label: ", SDL_GetError());
      m_warned_render = true;
    }
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  ++m_renders;

  if (m_entries.size() >= m_capacity) {
    // The index goes first: its key is read from the entry that pop_back() destroys.
    m_index.erase(m_entries.back().key);
    m_entries.pop_back();
  }
  Rendered rendered{texture.get(), surface->w, surface->h};
  m_entries.push_front(Entry{std::move(key), std::move(texture), rendered});
  // `key` was moved into the entry, so the index copies it from there.
  m_index.emplace(m_entries.front().key, m_entries.begin());
  return tinted(m_entries.front().rendered);
}

}  // namespace eng

#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <ostream>

#include "engine/base/warn.hpp"

namespace eng {

namespace {

FontPtr open_font(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return FontPtr(TTF_OpenFont(file.string().c_str(), 32));
}

}  // namespace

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
    : m_renderer(renderer), m_warnings(&warnings), m_capacity(std::max<size_t>(capacity, 1)) {
  if (!TTF_WasInit()) {
    warn(warnings, "the font library is not started; labels are not drawn");
    return;
  }
  const auto regular = font_dir / "DejaVuSans.ttf";
  m_regular = open_font(regular);
  if (!m_regular) {
    warn(warnings, "cannot open font ", regular.string(), "; labels are not drawn");
    return;
  }
  m_bold = open_font(font_dir / "DejaVuSans-Bold.ttf");
}

const TextCache::Rendered* TextCache::get(const std::string& text, int size_px, Color rgb,
                                          bool bold, int wrap_align) {
  if (!m_regular || text.empty()) return nullptr;
  Key key{text, std::clamp(size_px, 1, 512),
          (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b, bold && m_bold != nullptr,
          wrap_align};
  if (auto found = m_index.find(key); found != m_index.end()) {
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return &found->second->rendered;
  }

  TTF_Font* font = key.bold ? m_bold.get() : m_regular.get();
  TTF_SetFontSize(font, key.size);
  const SDL_Color color{rgb.r, rgb.g, rgb.b, 255};
  SurfacePtr surface;
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, wrap_align);
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), color));
  }
  TexturePtr texture(surface ? SDL_CreateTextureFromSurface(m_renderer, surface.get()) : nullptr);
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
    m_index.erase(m_entries.back().key);
    m_entries.pop_back();
  }
  Rendered rendered{texture.get(), surface->w, surface->h};
  m_entries.push_front(Entry{std::move(key), std::move(texture), rendered});
  m_index.emplace(m_entries.front().key, m_entries.begin());
  return &m_entries.front().rendered;
}

}  // namespace eng

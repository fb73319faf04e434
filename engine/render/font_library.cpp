/*
 * Opens SDL_ttf at run time and reports failure as a null pointer with a warning. The constructor
 * looks the functions up, then start() calls init and marks the library as started only on
 * success, so the destructor's quit pairs with an init that worked.
 */
#include "engine/render/font_library.hpp"

#include <ostream>

#include "engine/base/warn.hpp"

namespace eng {

std::unique_ptr<FontLibrary> FontLibrary::start(std::ostream& warnings) {
  constexpr const char* without = "labels are not drawn";
  auto fonts =
      open_late_library<FontLibrary>(NESTWARD_FONT_LIBRARY_FILE, "font", without, warnings);
  if (!fonts) return nullptr;
  if (fonts->init() != 0) {
    warn(warnings, "cannot start the font library: ", SDL_GetError(), "; ", without);
    return nullptr;
  }
  fonts->m_started = true;
  return fonts;
}

FontLibrary::FontLibrary(std::unique_ptr<LateLibrary> library) : m_library(std::move(library)) {
  LateLibrary& lib = *m_library;
  NESTWARD_LATE_FUNCTION(lib, init, TTF_Init);
  NESTWARD_LATE_FUNCTION(lib, quit, TTF_Quit);
  NESTWARD_LATE_FUNCTION(lib, open_font, TTF_OpenFont);
  NESTWARD_LATE_FUNCTION(lib, close_font, TTF_CloseFont);
  NESTWARD_LATE_FUNCTION(lib, set_font_size, TTF_SetFontSize);
  NESTWARD_LATE_FUNCTION(lib, set_font_wrapped_align, TTF_SetFontWrappedAlign);
  NESTWARD_LATE_FUNCTION(lib, render_utf8_blended, TTF_RenderUTF8_Blended);
  NESTWARD_LATE_FUNCTION(lib, render_utf8_blended_wrapped, TTF_RenderUTF8_Blended_Wrapped);
}

// The body runs before m_library is released, so quit can still be called here.
FontLibrary::~FontLibrary() {
  // SDL_ttf counts its starts: this stops only ours.
  if (m_started) quit();
}

// The closer keeps a plain pointer to this object, so each font must be released before it.
FontLibrary::FontPtr FontLibrary::open(const std::string& file, int size_px) const {
  return FontPtr(open_font(file.c_str(), size_px), FontCloser{this});
}

}  // namespace eng

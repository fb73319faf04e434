#include "engine/render/font_library.hpp"

#include <ostream>

#include "engine/base/warn.hpp"

namespace eng {

std::unique_ptr<FontLibrary> FontLibrary::start(std::ostream& warnings) {
  std::string error;
  auto library = LateLibrary::open(NESTWARD_FONT_LIBRARY_FILE, error);
  if (!library) {
    warn(warnings, "cannot open the font library: ", error, "; labels are not drawn");
    return nullptr;
  }
  auto fonts = std::make_unique<FontLibrary>(Key{}, std::move(library));
  if (!fonts->m_library->missing().empty()) {
    warn(warnings, "the font library ", fonts->m_library->file(), " lacks ",
         fonts->m_library->missing(), "; labels are not drawn");
    return nullptr;
  }
  if (fonts->init() != 0) {
    warn(warnings, "cannot start the font library: ", SDL_GetError(), "; labels are not drawn");
    return nullptr;
  }
  fonts->m_started = true;
  return fonts;
}

FontLibrary::FontLibrary(Key, std::unique_ptr<LateLibrary> library)
    : m_library(std::move(library)) {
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

FontLibrary::~FontLibrary() {
  // SDL_ttf counts its starts: this stops only ours.
  if (m_started) quit();
}

FontLibrary::FontPtr FontLibrary::open(const std::string& file, int size_px) const {
  return FontPtr(open_font(file.c_str(), size_px), FontCloser{this});
}

}  // namespace eng

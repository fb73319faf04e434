/*
 * Carries the game's calls to the page's JavaScript, nearly all of them to methods of
 * Module.nestwardPage, which must exist before the first such call. The C++ functions reduce
 * booleans, strings and the canvas to numbers and pointers that EM_JS can pass, and the JavaScript
 * bodies turn them back.
 */
#include "app/web/page.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, js_show_canvas, (const unsigned char* pixels, int width, int height), {
  Module.nestwardPage.showCanvas(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, js_page_screen_on_gpu, (int on_gpu), {
  Module.nestwardPage.screenOnGpu(on_gpu !== 0);
});
EM_JS(void, js_page_frame_drawn, (), { Module.nestwardPage.frameDrawn(); });
// UTF8ToString copies the text into a JavaScript string, so the page may keep it after the C++
// string is gone.
EM_JS(void, js_page_warning, (const char* line), {
  Module.nestwardPage.warning(UTF8ToString(line));
});
EM_JS(void, js_page_failure, (const char* message), {
  Module.nestwardPage.failure(UTF8ToString(message));
});
EM_JS(void, js_page_started, (), { Module.nestwardPage.started(); });
EM_JS(void, js_page_finished, (), { Module.nestwardPage.finished(); });
EM_JS(void, js_page_committed, (), { Module.nestwardPage.committed(); });
EM_JS(void, js_page_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, js_page_open_link, (const char* url), {
  return Module.nestwardPage.openLink(UTF8ToString(url)) ? 1 : 0;
});
EM_JS(void, js_page_share_run, (const char* code), {
  Module.nestwardPage.shareRun(UTF8ToString(code));
});
EM_JS(void, js_page_mount_save, (const char* dir), {
  Module.nestwardPage.mountSave(UTF8ToString(dir));
});
// clang-format on

namespace nestward::web {

// The pitch is not passed, so rows must be packed: 1280x720 is read as 3,686,400 bytes. The page
// gets a view of the game's memory, not a copy, so a later draw changes what it sees.
void show_canvas(const SDL_Surface* canvas) {
  js_show_canvas(static_cast<const unsigned char*>(canvas->pixels), canvas->w, canvas->h);
}

void page_screen_on_gpu(bool on_gpu) {
  js_page_screen_on_gpu(on_gpu ? 1 : 0);
}
void page_frame_drawn() {
  js_page_frame_drawn();
}

void page_warning(const std::string& line) {
  js_page_warning(line.c_str());
}
void page_failure(const std::string& message) {
  js_page_failure(message.c_str());
}
void page_started() {
  js_page_started();
}
void page_finished() {
  js_page_finished();
}
void page_committed() {
  js_page_committed();
}
void page_share_run(const std::string& code) {
  js_page_share_run(code.c_str());
}
void page_vibrate(int milliseconds) {
  js_page_vibrate(milliseconds);
}
bool page_open_link(const std::string& url) {
  return js_page_open_link(url.c_str()) != 0;
}
void page_mount_save(const std::string& dir) {
  js_page_mount_save(dir.c_str());
}

// No put area is set, so characters arrive here one by one and gather until a newline: after "a",
// newline, "b", the page has a and m_line holds b.
int PageWarnings::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (c == '\n') {
    page_warning(m_line);
    m_line.clear();
  } else {
    m_line.push_back(static_cast<char>(c));
  }
  return c;
}

}  // namespace nestward::web

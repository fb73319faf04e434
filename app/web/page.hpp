#pragma once

#include <SDL.h>

#include <ostream>
#include <streambuf>
#include <string>

// What the game asks of the page around it (index.html and its script).
namespace nestward::web {

// Shows a finished canvas (XRGB8888, rows packed) in the page's <canvas>.
void show_canvas(const SDL_Surface* canvas);
// The game draws on the page's canvas with WebGL itself (true), at the canvas's device pixels,
// which the page then keeps at its CSS size times devicePixelRatio; or hands it finished
// 1280x720 canvases (false, as before the first call).
void page_screen_on_gpu(bool on_gpu);
// A frame was drawn on the page's canvas by the game itself.
void page_frame_drawn();
// A warning line for the browser console and the page's notice (a damaged save, ...).
void page_warning(const std::string& line);
// The game cannot go on (a save in use, a bad level): the page says so in place of the game.
void page_failure(const std::string& message);
// The game has started, or has run the frames it was asked for.
void page_started();
void page_finished();
// A frame's end-of-frame commit wrote to the save: the page may copy it to the browser's storage.
void page_committed();
void page_vibrate(int milliseconds);
bool page_open_link(const std::string& url);
// SHARE: the page makes the link from its own address and the run's code, puts it on the
// clipboard or, where the browser refuses, shows it to copy by hand, and says which.
void page_share_run(const std::string& code);
// Loads the save folder at `dir` from the browser's storage, then calls nestward_start.
void page_mount_save(const std::string& dir);

// An ostream whose every line goes to page_warning.
class PageWarnings final : public std::streambuf {
 public:
  std::ostream& stream() { return m_stream; }

 private:
  int overflow(int c) override;
  std::string m_line;
  std::ostream m_stream{this};
};

}  // namespace nestward::web

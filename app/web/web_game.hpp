#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/web/web_device.hpp"
#include "app/web/web_screen.hpp"
#include "engine/audio/audio_opened_aside.hpp"
#include "engine/render/display_path.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_context.hpp"

namespace eng {
class Scene;
}

namespace nestward::web {

// The game in a browser page. The browser calls frame() once per display frame; the runtime's
// frame step runs the logic frames the time calls for and draws. Where the page's WebGL runs on a
// GPU the frame is drawn there at the canvas's device pixels; otherwise (no WebGL, or WebGL drawn
// on the CPU by SwiftShader) into the 1280x720 software canvas, which the page shows.
// NESTWARD_DISPLAY forces the choice ("gpu"; "surface" or "texture" for the canvas). Screenshots
// always come from the software canvas. Pointer events arrive already in canvas space.
class WebGame {
 public:
  // Opens the save and loads the first scene (throws app::RunFailure).
  WebGame(const app::Options& options, const std::filesystem::path& asset_dir,
          std::ostream& warnings);

  // One display frame at `now_ms`; false once the game has quit or done its frames.
  bool frame(double now_ms);
  void pointer(bool press, float x, float y);
  // The tab was hidden or lost focus: a moving run pauses until a tap, sound holds and the save
  // is committed. When the page is back, sound goes on unless the game is still paused.
  void page_away();
  void page_back();
  bool paused();
  // Commits what frames wrote, so the page can copy the save to IndexedDB.
  void commit_save();
  // Commits and folds the log into the save file, so that file alone holds the save.
  void fold_save();
  int64_t commits_written();
  // The same JSON as --report, for the page's test hook.
  std::string report_json();
  // Where a shown control's centre is in canvas space, as "x,y"; empty when none is shown.
  std::string control_centre(const std::string& name);
  // For measuring: each display frame that ran logic or drew, its logic, draw and hand-over to
  // the page in milliseconds and the logic frames it ran, as JSON
  // {"logic":[...],"draw":[...],"show":[...],"steps":[...]}. With WebGL the hand-over is SDL's
  // queue of drawing calls made into WebGL calls.
  std::string frame_times_json() const;

 private:
  void show(const eng::Scene& scene);
  eng::Renderer& canvas_renderer();
  void hold_sound(bool held);
  void finish();

  std::filesystem::path m_font_dir;
  std::ostream* m_warnings;
  std::optional<eng::DisplayPath> m_forced;  // by NESTWARD_DISPLAY
  std::unique_ptr<eng::SdlContext> m_sdl;
  std::unique_ptr<WebScreen> m_screen;        // the GPU path
  std::unique_ptr<eng::Renderer> m_renderer;  // the software canvas, made when first needed
  // Opened in the display frame after the first picture: making the page's audio context holds
  // the page for tens of milliseconds that the first frame need not wait for, and a browser holds
  // every sound until the first touch anyway. A play before then opens it at once.
  eng::AudioOpenedAside m_sound;
  WebDevice m_device;
  app::Session m_session;
  bool m_away = false;
  bool m_sound_held = false;
  bool m_down = false;
  bool m_finished = false;
  bool m_shown = false;  // a frame has gone to the page
  struct FrameTime {
    float logic_ms;
    float draw_ms;
    float show_ms;
    int steps;
  };
  static constexpr size_t kMostFrameTimes = size_t{60} * 60 * 10;  // ten minutes of play
  std::vector<FrameTime> m_times;
  double m_draw_ms = 0.0;  // of the display frame in progress
  double m_show_ms = 0.0;
};

}  // namespace nestward::web

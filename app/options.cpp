/*
 * Turns the command line into an Options value, or into one error message when an argument cannot
 * be used. parse_options walks the arguments once from left to right; its helper lambdas take an
 * option's value and word the complaint, and two strict parsers read numbers and sizes. The first
 * problem ends the walk and discards what was gathered so far. Paths are only stored here, so a
 * file that does not exist is not noticed at this stage.
 */
#include "app/options.hpp"

#include <charconv>

namespace nestward::app {

namespace {

// Splits at the first 'x', lower case only, and needs a whole number on both sides: "1280x720x2"
// fails because the right part is "720x2". On failure `width` or `height` may already have been
// overwritten, so callers must drop them, as parse_options does by returning no options.
bool parse_size(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto read = [](std::string_view part, int& out) {
    const auto* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, out);
    // Without `ptr == end`, "720p" would pass as 720, since from_chars stops at the first
    // character it cannot use. Numbers too big for an int fail through `ec`.
    return ec == std::errc() && ptr == end && out >= 160 && out <= 16384;
  };
  return read(std::string_view(text).substr(0, x), width) &&
         read(std::string_view(text).substr(x + 1), height);
}

// Zero is accepted. "-5" parses as a number and is turned down by the sign check, while "1e3"
// fails because reading stops at the 'e'.
bool parse_frames(const std::string& text, int64_t& frames) {
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, frames);
  return !text.empty() && ec == std::errc() && ptr == end && frames >= 0;
}

}  // namespace

// Kept by hand: a new option needs both a branch in parse_options and a line here, and the default
// window size repeats the one in Options.
std::string usage_text() {
  return "usage: nestward [--headless] [--frames N] [--save-dir DIR] [--scene NAME] [--script "
         "FILE]\n"
         "                [--record FILE] [--report FILE] [--screenshot FILE] [--window WxH]\n"
         "                [--fullscreen] [--replay CODE|FILE] [--help] [--version]\n"
         "\n"
         "  --headless         no window and no audio device; runs as fast as it can\n"
         "  --frames N         stop after N frames\n"
         "  --save-dir DIR     keep save.db in DIR (default: $XDG_DATA_HOME/nestward,\n"
         "                     or ~/.local/share/nestward)\n"
         "  --scene NAME       open the scene NAME first (\"splash\" or \"GamePlay\")\n"
         "  --script FILE      play input from FILE ('-' for standard input): 'FRAME tap',\n"
         "                     'FRAME press NAME', 'FRAME down NAME', 'FRAME back' (Escape),\n"
         "                     '#' comments; NAME is a control's name as the report's\n"
         "                     \"controls\" lists the ones a finger can press\n"
         "  --record FILE      write what the player did to FILE in the script format\n"
         "  --report FILE      write a JSON report of the final state at exit\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --window WxH       window size (default 1280x720)\n"
         "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --replay CODE|FILE  watch a shared run: its code, its link (...#run=CODE) or a\n"
         "                     file holding either; the save is neither read nor written,\n"
         "                     a tap skips to the end, and the run's recorded ending is\n"
         "                     checked (the report's \"replay\" says how it went)\n"
         "  --help, --version\n"
         "\n"
         "keys in a window: Space or Up lays an egg (a tap); Tab, Shift+Tab, the arrows and\n"
         "a gamepad's d-pad move the focus ring over the controls, Return, Enter or the\n"
         "pad's south button press the ringed one (with none ringed the south button taps);\n"
         "Escape or the pad's east button goes back or pauses; F11 or Alt+Enter fullscreen\n"
         "\n"
         "environment:\n"
         "  NESTWARD_DISPLAY   'surface' or 'texture': how the window shows frames (by\n"
         "                     default the surface without a GPU, the texture with one)\n"
         "  NESTWARD_PACER=off  show each frame on the surface the moment it is drawn,\n"
         "                     not held to an even pace (for benchmarks)\n"
         "  NESTWARD_REPORT_TIMES=1  a headless report also tells when the first frame was\n"
         "                     done (first_frame_unix_ms), for benchmarks\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  Options options;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A value that looks like an option is a forgotten value ("--save-dir --frames 9" would
    // make a folder named "--frames"). A lone "-" is standard input, so only a read file takes it.
    std::string bad_value;
    // Moves `i` only on success, so the loop then skips the value taken. A missing or empty
    // argument leaves `bad_value` empty, which fail_value words differently from a refused one.
    auto value = [&](std::string& out, bool reads_a_file = false) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      const std::string& next = args[i + 1];
      // A path that really starts with two dashes can still be given as "./--name".
      if (next.starts_with("--") || (next == "-" && !reads_a_file)) {
        bad_value = next;
        return false;
      }
      out = args[++i];
      return true;
    };
    // A value that was taken but did not parse also leaves `bad_value` empty: "--window 1280" gets
    // the plain "needs a size" message.
    auto fail_value = [&](const std::string& needs) {
      if (bad_value.empty()) return fail(arg + " needs " + needs);
      if (bad_value == "-") {
        return fail(arg + " needs " + needs + "; '-' (standard input) is only for --script");
      }
      return fail(arg + " needs " + needs + ", not the option '" + bad_value + "'");
    };
    std::string v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help is still an error.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--frames") {
      int64_t frames = 0;
      if (!value(v) || !parse_frames(v, frames)) return fail_value("a whole number >= 0");
      // When an option is repeated, the last value wins.
      options.frames = frames;
    } else if (arg == "--save-dir") {
      if (!value(v)) return fail_value("a folder");
      options.save_dir = v;
    } else if (arg == "--scene") {
      if (!value(v)) return fail_value("a scene name");
      options.scene = v;
    } else if (arg == "--script") {
      if (!value(v, true)) return fail_value("a file");
      options.script = v;
    } else if (arg == "--record") {
      if (!value(v)) return fail_value("a file");
      options.record = v;
    } else if (arg == "--report") {
      if (!value(v)) return fail_value("a file");
      options.report = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return fail_value("a file");
      options.screenshot = v;
    } else if (arg == "--replay") {
      if (!value(v)) return fail_value("a run's code or a file holding one");
      options.replay = v;
    } else if (arg == "--window") {
      if (!value(v) || !parse_size(v, options.window_width, options.window_height)) {
        return fail_value("a size like 1280x720 (each side 160 to 16384)");
      }
    } else {
      // Options are compared whole, so "--frames=9" ends here, as do stray words and empty
      // arguments.
      return fail("unknown option '" + arg + "'");
    }
  }
  return ParsedOptions{options, {}};
}

}  // namespace nestward::app

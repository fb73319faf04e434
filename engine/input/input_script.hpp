#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Scripted pointer input, one event a line:
//   FRAME tap          press and release away from any control
//   FRAME press NAME   press and release on the shown control named NAME
//   FRAME down NAME    pointer down on it
//   FRAME back         "back" (Escape): closes what answers it, else pauses
// '#' starts a comment at the start of a line or after whitespace; inside NAME it is part of it.
enum class ScriptAction { Tap, Press, Down, Back };

struct ScriptEvent {
  int64_t frame = 0;  // frames count from the first scene load; 0 is the first frame
  ScriptAction action = ScriptAction::Tap;
  std::string control;  // empty for Tap and Back
  int line = 0;         // where it was read, 0 when made in code; not part of what it does

  bool operator==(const ScriptEvent& other) const {
    return frame == other.frame && action == other.action && control == other.control;
  }
};

// what() is "file:LINE: message"; line 0 when the file itself could not be read.
class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(std::string file, int line, const std::string& message);

  std::string file;
  int line;
  std::string message;  // without the "file:LINE: " prefix
};

// Letters, digits, '_', '#', '+', '-', not starting with '#' (that would read as a comment).
bool is_valid_control_name(std::string_view name);

std::vector<ScriptEvent> parse_input_script(std::string_view text, std::string_view file_name);
// Reads the file to its end as a stream (pipes and /proc files work); "-" is standard input.
std::vector<ScriptEvent> load_input_script(const std::filesystem::path& path);
// Reads an open descriptor to its end; `file_name` names it in errors.
std::vector<ScriptEvent> read_input_script(int fd, std::string_view file_name);

// Writes events in the format parse_input_script reads back to the same events. Throws
// std::invalid_argument for events that could not round-trip (negative or decreasing frames, a
// bad control name, a tap with a control).
std::string format_input_script(const std::vector<ScriptEvent>& events);

}  // namespace eng

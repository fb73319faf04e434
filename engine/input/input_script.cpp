/*
 * Reads and writes input scripts, text with one event per line: a frame number, an action and, for
 * press and down, a control name. load_input_script() opens the source, read_input_script()
 * gathers its bytes, and parse_input_script() cuts them into lines for a Parser, which appends
 * events in frame order. The first bad line ends the parse with an InputScriptError naming file
 * and line. format_input_script() goes the other way and applies the same rules, so its output can
 * be parsed again.
 */
#include "engine/input/input_script.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace eng {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxQuoted = 40;  // keeps messages short when a line is garbage

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '#' || c == '+' || c == '-';
}

// Makes any bytes printable for a message: the first 40 are kept, and those outside printable
// ASCII become hex, so byte 0x1b turns into `\x1b` (high half 1, low half 11, which is `b`).
std::string quote_word(std::string_view word) {
  std::string out = "'";
  for (char c : word.substr(0, kMaxQuoted)) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  if (word.size() > kMaxQuoted) out += "...";
  return out + "'";
}

const char* action_word(ScriptAction action) {
  switch (action) {
    case ScriptAction::Tap:
      return "tap";
    case ScriptAction::Press:
      return "press";
    case ScriptAction::Down:
      return "down";
    case ScriptAction::Back:
      return "back";
  }
  return "tap";
}

// Splits a line into words, stopping at a word that starts with '#'.
int split_words(std::string_view line, std::array<std::string_view, 4>& words) {
  int count = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    // A '#' starts a comment only at the beginning of a word; inside one, as in `a#b`, it is an
    // ordinary character.
    if (i == line.size() || line[i] == '#') break;
    const std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    // Only the first four matter: a fourth word is already one too many.
    if (count < 4) words[count] = line.substr(start, i - start);
    // The count goes on past the four stored words, so check it before indexing. parse_line()
    // expects at most three words, which keeps words[expected] within the array.
    ++count;
  }
  return count;
}

// Carries what must outlast a single line: the file name and line number for messages, and the
// line of the last accepted event.
class Parser {
 public:
  explicit Parser(std::string_view file) : m_file(file) {}

  [[noreturn]] void fail(const std::string& message) const {
    throw InputScriptError(std::string(m_file), m_line, message);
  }

  void parse_line(std::string_view line, int line_no, std::vector<ScriptEvent>& out) {
    // Must come first, because fail() reports m_line.
    m_line = line_no;
    std::array<std::string_view, 4> words;
    const int count = split_words(line, words);
    if (count == 0) return;

    ScriptEvent event;
    event.line = line_no;
    event.frame = parse_frame(words[0]);
    if (count < 2) fail("missing action after frame " + std::to_string(event.frame));
    const std::string_view action = words[1];
    // Counts all words on the line, frame and action included. `120 press jump` has the three it
    // needs; `120 tap jump` needs two, so `jump` is reported as the extra word.
    int expected = 3;
    if (action == "tap") {
      event.action = ScriptAction::Tap;
      expected = 2;
    } else if (action == "press") {
      event.action = ScriptAction::Press;
    } else if (action == "down") {
      event.action = ScriptAction::Down;
    } else if (action == "back") {
      event.action = ScriptAction::Back;
      expected = 2;
    } else {
      fail("unknown action " + quote_word(action) + " (expected tap, press, down or back)");
    }
    if (count < expected)
      fail(std::string("missing control name after ") + action_word(event.action));
    if (count > expected) {
      fail("extra word " + quote_word(words[expected]) + ": " + action_word(event.action) +
           (expected == 2 ? " takes no control name" : " takes one control name"));
    }
    if (expected == 3) {
      if (!is_valid_control_name(words[2])) fail("bad control name " + quote_word(words[2]));
      event.control = std::string(words[2]);
    }
    // Equal frames are allowed and keep their order in the file. Only going backwards fails, for
    // example frame 90 after frame 120.
    if (!out.empty() && event.frame < out.back().frame) {
      fail("frame " + std::to_string(event.frame) + " comes after frame " +
           std::to_string(out.back().frame) + " of line " + std::to_string(m_last_line) +
           "; events must be in frame order");
    }
    // Remembered separately from m_line, since blank and comment lines may lie between two events.
    m_last_line = line_no;
    out.push_back(std::move(event));
  }

 private:
  // The word is never empty, as split_words() yields only non-empty ones, so front() is valid.
  // `-5` gets its own message, while `-`, `+5` and `1x` fail as bad numbers.
  int64_t parse_frame(std::string_view word) const {
    if (word.front() == '-' && word.size() > 1 && word[1] >= '0' && word[1] <= '9') {
      fail("negative frame number " + quote_word(word));
    }
    for (char c : word) {
      if (c < '0' || c > '9') fail("bad frame number " + quote_word(word));
    }
    int64_t frame = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // Only digits are left by now, so size is the one thing that can go wrong: 9223372036854775808
    // is one more than int64_t holds.
    if (ec == std::errc::result_out_of_range) fail("frame number too large " + quote_word(word));
    if (ec != std::errc() || end != word.data() + word.size()) {
      fail("bad frame number " + quote_word(word));
    }
    return frame;
  }

  std::string_view m_file;
  int m_line = 0;
  int m_last_line = 0;
};

}  // namespace

InputScriptError::InputScriptError(std::string file_name, int line_no, const std::string& text)
    : std::runtime_error(line_no > 0 ? file_name + ":" + std::to_string(line_no) + ": " + text
                                     : file_name + ": " + text),
      file(std::move(file_name)),
      line(line_no),
      message(text) {}

bool is_valid_control_name(std::string_view name) {
  // A leading '#' would be read back as the start of a comment, so such a name could not be
  // written in a script.
  if (name.empty() || name.front() == '#') return false;
  for (char c : name) {
    if (!is_name_char(c)) return false;
  }
  return true;
}

std::vector<ScriptEvent> parse_input_script(std::string_view text, std::string_view file_name) {
  std::vector<ScriptEvent> events;
  Parser parser(file_name);
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Steps over the newline. On a last line without one, pos ends up past the text and the loop
    // stops; a final newline adds no empty line.
    pos = end + 1;
    ++line_no;
    // Drops the carriage return of a Windows line ending, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    parser.parse_line(line, line_no, events);
  }
  return events;
}

std::vector<ScriptEvent> load_input_script(const std::filesystem::path& path) {
  // Standard input is not ours, so it is read without the Closer below and stays open.
  if (path == "-") return read_input_script(STDIN_FILENO, "standard input");
  const std::string file = path.string();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw InputScriptError(file, 0, std::string("cannot read the script: ") + std::strerror(errno));
  // Closes the descriptor on every way out, including when reading or parsing throws.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  return read_input_script(fd, file);
}

std::vector<ScriptEvent> read_input_script(int fd, std::string_view file_name) {
  // Read as a stream to the end: a pipe, /dev/stdin or a /proc file has no size to ask for.
  const std::string file(file_name);
  std::string text;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came; try again.
      if (errno == EINTR) continue;
      throw InputScriptError(file, 0,
                             std::string("cannot read the script: ") + std::strerror(errno));
    }
    // Tested before appending, so the text never grows beyond the limit; exactly 67108864 bytes
    // still pass.
    if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
      throw InputScriptError(file, 0, "script is larger than 64 MiB");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return parse_input_script(text, file);
}

std::string format_input_script(const std::vector<ScriptEvent>& events) {
  std::string out;
  out.reserve(events.size() * 24);
  // Starting at 0 also refuses a negative first frame, which the parser would not accept.
  int64_t previous = 0;
  for (const ScriptEvent& e : events) {
    if (e.frame < previous) {
      throw std::invalid_argument("script event at frame " + std::to_string(e.frame) +
                                  " is out of frame order");
    }
    previous = e.frame;
    out += std::to_string(e.frame);
    out += ' ';
    out += action_word(e.action);
    // A control on these actions is refused rather than dropped, because the parser would reject
    // the written line for its extra word.
    if (e.action == ScriptAction::Tap || e.action == ScriptAction::Back) {
      if (!e.control.empty()) {
        throw std::invalid_argument(std::string("a ") + action_word(e.action) +
                                    " has no control, got " + quote_word(e.control));
      }
    } else {
      if (!is_valid_control_name(e.control)) {
        throw std::invalid_argument("bad control name " + quote_word(e.control));
      }
      out += ' ';
      out += e.control;
    }
    out += '\n';
  }
  return out;
}

}  // namespace eng

#pragma once

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

namespace nestward::app {

// The program's name, as it signs what it prints.
inline constexpr const char* kProgramName = "nestward";

// Where the engine's warnings go: every line it writes comes out as "nestward: warning: ...", so
// the engine itself never names the program. The game starts on two threads at once, and each
// write (a whole line, as eng::warn makes it) goes out whole even when both warn together.
class WarningStream : public std::ostream {
 public:
  explicit WarningStream(std::ostream& out);

 private:
  class PrefixedLines : public std::streambuf {
   public:
    PrefixedLines(std::ostream& out, std::string prefix)
        : m_out(out), m_prefix(std::move(prefix)) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;
    int sync() override;

   private:
    bool put(char c);  // with m_mutex held

    std::ostream& m_out;
    std::string m_prefix;
    bool m_line_start = true;
    std::mutex m_mutex;
  };
  PrefixedLines m_lines;
};

}  // namespace nestward::app

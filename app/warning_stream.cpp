#include "app/warning_stream.hpp"

namespace nestward::app {

WarningStream::WarningStream(std::ostream& out)
    : std::ostream(nullptr), m_lines(out, std::string(kProgramName) + ": warning: ") {
  rdbuf(&m_lines);
}

WarningStream::PrefixedLines::int_type WarningStream::PrefixedLines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (m_line_start) m_out << m_prefix;
  const char ch = traits_type::to_char_type(c);
  m_out.put(ch);
  m_line_start = ch == '\n';
  // A warning is read as it happens: a crash must not swallow the last one.
  if (m_line_start) m_out.flush();
  return m_out ? c : traits_type::eof();
}

int WarningStream::PrefixedLines::sync() {
  m_out.flush();
  return m_out ? 0 : -1;
}

}  // namespace nestward::app

/*
 * Puts the program's prefix before each line written to the stream and passes the characters on.
 * Writes and flushes arrive through overflow, xsputn and sync, which take the mutex before they
 * touch the output.
 */
#include "app/warning_stream.hpp"

namespace nestward::app {

WarningStream::WarningStream(std::ostream& out)
    : std::ostream(nullptr), m_lines(out, std::string(kProgramName) + ": warning: ") {
  // The base starts with a null buffer because m_lines is not built yet; attaching it here also
  // clears the error state that the null buffer set.
  rdbuf(&m_lines);
}

bool WarningStream::PrefixedLines::put(char c) {
  if (m_line_start) m_out << m_prefix;
  m_out.put(c);
  m_line_start = c == '\n';
  // A warning is read as it happens: a crash must not swallow the last one.
  if (m_line_start) m_out.flush();
  return static_cast<bool>(m_out);
}

WarningStream::PrefixedLines::int_type WarningStream::PrefixedLines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const std::lock_guard<std::mutex> hold(m_mutex);
  return put(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize WarningStream::PrefixedLines::xsputn(const char_type* text, std::streamsize count) {
  const std::lock_guard<std::mutex> hold(m_mutex);
  for (std::streamsize i = 0; i < count; ++i) {
    if (!put(text[i])) return i;
  }
  return count;
}

int WarningStream::PrefixedLines::sync() {
  const std::lock_guard<std::mutex> hold(m_mutex);
  m_out.flush();
  return m_out ? 0 : -1;
}

}  // namespace nestward::app

#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace eng {

// Says what the engine could not do and what it does instead: one line on the program's warning
// stream. The program (app/) gives that stream its name and the warning prefix, so every warning
// reads the same wherever in the engine it comes from. The line is written in one piece, so lines
// from threads that start the game side by side never mix.
template <class... Parts>
void warn(std::ostream& out, const Parts&... parts) {
  std::ostringstream line;
  (line << ... << parts) << '\n';
  const std::string text = line.str();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace eng

#pragma once

#include <ostream>

namespace eng {

// Says what the engine could not do and what it does instead: one line on the program's warning
// stream. The program (app/) gives that stream its name and the warning prefix, so every warning
// reads the same wherever in the engine it comes from.
template <class... Parts>
void warn(std::ostream& out, const Parts&... parts) {
  (out << ... << parts) << '\n';
}

}  // namespace eng

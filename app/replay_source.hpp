#pragma once

#include <string>

namespace nestward::app {

// What --replay names: a file holding a code or a link, or else the code or link itself. A file
// is read only up to a little past the longest code (RunFailure when it is longer or unreadable).
std::string read_replay_source(const std::string& argument);

}  // namespace nestward::app

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace nestward::app {

// An output that could not be written; what() names the file and the system's reason.
class OutputError : public std::runtime_error {
  using runtime_error::runtime_error;
};

// Writes `bytes` to `target`, checking every write and the close. A regular file, or one not made
// yet, is written to a temporary file in the same folder and renamed over the target only once it
// is whole, so a failed write never destroys an older good copy. Anything else (a device, a pipe,
// /dev/stdout) is written in place and never replaced. `what` says what the bytes are ("the
// report") for the message. Throws OutputError.
void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       std::string_view what);

}  // namespace nestward::app

#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace nestward::app {

struct FileIdentity;

// An output that could not be written; what() names the file and the system's reason.
class OutputError : public std::runtime_error {
  using runtime_error::runtime_error;
};

// Writes `bytes` to `target`, checking every write and the close. A regular file, or one not made
// yet, is written to a temporary file in the same folder and renamed over the target only once it
// is whole, so a failed write never destroys an older good copy. Anything else (a device, a pipe,
// /dev/stdout) is written in place and never replaced. `what` says what the bytes are ("the
// report") for the message. A path ending in '/' names a folder, which no output can be.
// `check` is shown the file about to be written (opened, or the one a whole new copy replaces)
// and may throw to stop the write. Throws OutputError.
using OutputCheck = std::function<void(const FileIdentity&)>;
void write_output_file(const std::filesystem::path& target, std::string_view bytes,
                       std::string_view what, const OutputCheck& check = {});

}  // namespace nestward::app

#include <fcntl.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/warning_stream.hpp"

namespace {

// Started with standard input, output or error closed, the first file we open would take that
// number, and "--report /dev/stdout" or a stray print would land in the save. /dev/null holds
// the place instead, opened for reading only: a write to a stream that was closed still fails
// (with "Bad file descriptor"), so "--report /dev/stdout" says it wrote nothing.
void hold_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      if (::open("/dev/null", O_RDONLY) != fd) break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nestward::app;
  hold_standard_descriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) {
    std::cerr << kProgramName << ": " << parsed.error << "\n\n" << usage_text();
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::cout << usage_text();
    return kExitOk;
  }
  if (parsed.options->version) {
    std::cout << "nestward " << NESTWARD_VERSION << "\n";
    return kExitOk;
  }
  return run_game(*parsed.options, argc > 0 ? argv[0] : nullptr, std::cerr);
}

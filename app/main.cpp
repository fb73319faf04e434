#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/warning_stream.hpp"

int main(int argc, char** argv) {
  using namespace nestward::app;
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
  return run_game(*parsed.options, argc > 0 ? argv[0] : nullptr, std::cout, std::cerr);
}

// Any byte string must either parse or fail with a line number; what parses must survive
// being written back out and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::ScriptEvent> events;
  try {
    events = eng::parse_input_script(text, "fuzz.script");
  } catch (const eng::InputScriptError& e) {
    if (e.line < 1) std::abort();
    return 0;
  }
  const std::string written = eng::format_input_script(events);
  if (eng::parse_input_script(written, "round-trip") != events) std::abort();
  if (eng::format_input_script(eng::parse_input_script(written, "again")) != written) std::abort();
  return 0;
}

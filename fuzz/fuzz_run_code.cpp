// A run's code comes from a link anyone can make: any text must be refused or read, and what is
// read must be the one code that run has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "game/replays/run_code.hpp"

// The seeds in fuzz/corpus/run_code were made for this level set.
constexpr uint64_t kLevelSet = 0x0123456789abcdefull;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view code = nestward::replays::code_in_text(text);
  const auto decoded = nestward::replays::decode_run_code(code, kLevelSet);
  const auto* run = std::get_if<nestward::replays::RunRecord>(&decoded);
  if (run == nullptr) return 0;
  if (nestward::replays::encode_run_code(*run) != code) std::abort();
  if (code.size() > nestward::replays::kMaxCodeLength) std::abort();
  return 0;
}

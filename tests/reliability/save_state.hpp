#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/save_store.hpp"

namespace reliability {

// A saved state as one line; floats by their bits, so equal text means an identical save.
inline std::string state_text(const std::vector<std::pair<std::string, eng::PrefValue>>& entries) {
  std::ostringstream out;
  for (const auto& [key, v] : entries) {
    out << key << '=';
    if (const auto* i = std::get_if<int32_t>(&v.value)) out << "int:" << *i;
    if (const auto* f = std::get_if<float>(&v.value)) {
      out << "float:" << *f << "/" << std::hex << std::bit_cast<uint32_t>(*f) << std::dec;
    }
    if (const auto* s = std::get_if<std::string>(&v.value)) out << "string:" << *s;
    out << "; ";
  }
  return out.str();
}

// What the save in `dir` holds, read the way the game reads it.
inline std::string saved_state(const std::filesystem::path& dir) {
  std::ostringstream warnings;
  return state_text(eng::SaveStore::open(dir, warnings)->entries()) + warnings.str();
}

}  // namespace reliability

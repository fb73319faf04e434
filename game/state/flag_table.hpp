#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace nestward::flags {

// Every shared flag by its "Class.name", for the report and for tests.
struct FlagEntry {
  std::string_view name;
  std::variant<bool, int32_t> value;
};
std::vector<FlagEntry> all_flags();

}  // namespace nestward::flags

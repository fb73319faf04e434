#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/save_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Reads every row of prefs; rows whose type and value disagree are skipped.
PrefMap load_prefs(sqlite3* db);

// Binds (key, type, value) to parameters 1..3. The strings must outlive the statement's next step.
void bind_pref(sqlite3_stmt* stmt, std::string_view key, const PrefValue& pref);

}  // namespace eng

/*
 * Moves preferences between the prefs table and memory. Loading checks each value's SQLite type
 * against the type name in its row, and binding writes those names. The strings in type_name() and
 * decode() therefore have to match, or saved rows would be skipped at the next load.
 */
#include "engine/store/pref_rows.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace eng {

namespace {

const char* type_name(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "";
}

// The text is fetched before its size because fetching may convert the value and change its
// length. The explicit size keeps text with zero bytes inside whole.
std::string column_string(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  const int size = sqlite3_column_bytes(stmt, col);
  return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::optional<PrefValue> decode(std::string_view type, sqlite3_stmt* stmt, int col) {
  // Asked before the value is read, since a conversion would make the answer meaningless.
  const int kind = sqlite3_column_type(stmt, col);
  if (type == "int") {
    if (kind != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
    // 2147483647 loads, while 2147483648 does not fit and its row is skipped rather than wrapped
    // to a negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return PrefValue{PrefType::Int, static_cast<int32_t>(v)};
  }
  if (type == "float") {
    // A whole number typed into the file by hand is still a fine float.
    if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
    return PrefValue{PrefType::Float, static_cast<float>(sqlite3_column_double(stmt, col))};
  }
  if (type == "string") {
    if (kind != SQLITE_TEXT) return std::nullopt;
    return PrefValue{PrefType::String, column_string(stmt, col)};
  }
  return std::nullopt;
}

}  // namespace

PrefMap load_prefs(sqlite3* db) {
  sqlite::Stmt select = sqlite::prepare(db, "SELECT key, type, value FROM prefs");
  PrefMap prefs;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const std::string type = column_string(select.get(), 1);
    if (auto pref = decode(type, select.get(), 2)) {
      prefs.emplace(column_string(select.get(), 0), std::move(*pref));
    }
  }
  // The loop also stops on an error, and without this check a half-read table would pass for the
  // whole one. The mask keeps the primary code: 266 becomes 10, SQLITE_IOERR.
  if (rc != SQLITE_DONE) throw sqlite::Error(rc & 0xff, sqlite3_errmsg(db));
  return prefs;
}

void bind_pref(sqlite3_stmt* stmt, std::string_view key, const PrefValue& pref) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(stmt, 2, type_name(pref.type), -1, SQLITE_STATIC);
  if (const auto* i = std::get_if<int32_t>(&pref.value)) {
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const auto* f = std::get_if<float>(&pref.value)) {
    // Each float widens to a double exactly, so the cast back in decode() gives the same number.
    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(pref.value);
    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

}  // namespace eng

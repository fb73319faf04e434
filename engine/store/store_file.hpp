#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "engine/store/sqlite_handle.hpp"

namespace eng {

// The table as people and tools see it with `sqlite3 save.db .schema`.
inline constexpr std::string_view kPrefsSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,\n"
    "                   type TEXT NOT NULL CHECK (type IN ('int','float','string')),\n"
    "                   value ANY NOT NULL) STRICT";

// Opens `file` as a verified store, creating it if needed, in WAL mode with the file held
// exclusively. A file that is not a valid store is renamed to <file>.corrupt-<unix time> and a
// warning naming it goes to `warnings`; a fresh store takes its place. The caller must already
// hold the save's FileLock. Throws StoreLockedError or StoreError.
sqlite::Db open_store_file(const std::filesystem::path& file, std::ostream& warnings);

// A private in-memory database with the prefs table.
sqlite::Db open_memory_store();

}  // namespace eng

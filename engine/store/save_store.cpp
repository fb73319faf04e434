#include "engine/store/save_store.hpp"

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/base/std_compat.hpp"
#include "engine/store/pref_rows.hpp"
#include "engine/store/store_file.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

void make_save_dir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    throw StoreError("cannot create the save folder " + dir.string() + ": " + ec.message());
  }
  if (!fs::is_directory(dir, ec)) {
    throw StoreError("the save folder " + dir.string() + " is not a folder");
  }
}

// Bitwise for floats, so that writing -0.0 over 0.0 still counts as a change.
bool same_value(const PrefValue& a, const PrefValue& b) {
  if (a.type != b.type) return false;
  if (a.type == PrefType::Float) {
    return eng::bit_cast<uint32_t>(std::get<float>(a.value)) ==
           eng::bit_cast<uint32_t>(std::get<float>(b.value));
  }
  return a.value == b.value;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::open(const fs::path& dir, std::ostream& warnings) {
  make_save_dir(dir);
  fs::path file = dir / "save.db";
  FileLock lock = FileLock::acquire(dir / "save.db.lock", file);
  sqlite::Db db = open_store_file(file, warnings);
  return std::make_unique<SaveStore>(Key{}, std::move(db), std::move(lock), std::move(file));
}

std::unique_ptr<SaveStore> SaveStore::open_in_memory() {
  return std::make_unique<SaveStore>(Key{}, open_memory_store(), FileLock{}, fs::path{});
}

SaveStore::SaveStore(Key, sqlite::Db db, FileLock lock, fs::path path)
    : lock_(std::move(lock)), db_(std::move(db)), path_(std::move(path)) {
  try {
    sqlite3* h = db_.get();
    values_ = load_prefs(h);
    begin_ = sqlite::prepare(h, "BEGIN IMMEDIATE");
    commit_ = sqlite::prepare(h, "COMMIT");
    delete_all_ = sqlite::prepare(h, "DELETE FROM prefs");
    // REPLACE: the table has nothing but the row itself, and it plans cheaper than an upsert.
    upsert_ = sqlite::prepare(h, "REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)");
  } catch (const sqlite::Error& e) {
    throw StoreError("cannot read the save file " + path_.string() + ": " + e.what());
  }
}

SaveStore::~SaveStore() {
  try {
    commit();
  } catch (...) {
    // Nowhere left to report it; the file still holds the last good commit.
  }
}

int32_t SaveStore::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<int32_t>(&it->second.value);
  return v != nullptr ? *v : 0;
}

float SaveStore::get_float(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second.value);
  return v != nullptr ? *v : fallback;
}

std::string SaveStore::get_string(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second.value);
  return v != nullptr ? *v : std::string();
}

std::optional<PrefValue> SaveStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SaveStore::set_int(std::string_view key, int32_t v) {
  put(key, PrefValue{PrefType::Int, v});
}

void SaveStore::set_float(std::string_view key, float v) {
  if (std::isnan(v)) {
    throw std::invalid_argument("cannot save NaN under the key \"" + std::string(key) + "\"");
  }
  put(key, PrefValue{PrefType::Float, v});
}

void SaveStore::set_string(std::string_view key, std::string_view v) {
  put(key, PrefValue{PrefType::String, std::string(v)});
}

void SaveStore::put(std::string_view key, PrefValue v) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(v)).first;
  } else if (same_value(it->second, v)) {
    return;  // nothing to write: memory already matches what the file will hold
  } else {
    it->second = std::move(v);
  }
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void SaveStore::erase_all() {
  values_.clear();
  pending_.clear();
  erase_pending_ = true;
}

bool SaveStore::commit() {
  if (!dirty()) return false;
  sqlite3* h = db_.get();
  try {
    sqlite::run(h, begin_.get());
    if (erase_pending_) sqlite::run(h, delete_all_.get());
    for (const std::string& key : pending_) {
      bind_pref(upsert_.get(), key, values_.find(key)->second);
      sqlite::run(h, upsert_.get());
    }
    sqlite::run(h, commit_.get());
  } catch (const sqlite::Error& e) {
    if (sqlite3_get_autocommit(h) == 0) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    throw StoreError("cannot write the save file " + path_.string() + ": " + e.what());
  }
  pending_.clear();
  erase_pending_ = false;
  return true;
}

std::vector<std::pair<std::string, PrefValue>> SaveStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace eng

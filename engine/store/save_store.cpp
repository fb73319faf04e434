#include "engine/store/save_store.hpp"

#include <sqlite3.h>

#include <algorithm>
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
    : m_lock(std::move(lock)), m_db(std::move(db)), m_path(std::move(path)) {
  try {
    sqlite3* h = m_db.get();
    m_values = load_prefs(h);
    m_begin = sqlite::prepare(h, "BEGIN IMMEDIATE");
    m_commit = sqlite::prepare(h, "COMMIT");
    m_delete_all = sqlite::prepare(h, "DELETE FROM prefs");
    // A key already saved is updated in place: its row changes, the key's index does not. A
    // REPLACE would delete and insert both, and so write twice the pages.
    m_update = sqlite::prepare(h, "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1");
    m_insert = sqlite::prepare(h, "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3)");
  } catch (const sqlite::Error& e) {
    throw StoreError("cannot read the save file " + m_path.string() + ": " + e.what());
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
  const auto it = m_values.find(key);
  if (it == m_values.end()) return 0;
  const auto* v = std::get_if<int32_t>(&it->second.value);
  return v != nullptr ? *v : 0;
}

float SaveStore::get_float(std::string_view key, float fallback) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second.value);
  return v != nullptr ? *v : fallback;
}

std::string SaveStore::get_string(std::string_view key) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second.value);
  return v != nullptr ? *v : std::string();
}

std::optional<PrefValue> SaveStore::find(std::string_view key) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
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
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), std::move(v)).first;
  } else if (same_value(it->second, v)) {
    return;  // nothing to write: memory already matches what the file will hold
  } else {
    it->second = std::move(v);
  }
  if (std::find(m_pending.begin(), m_pending.end(), it) == m_pending.end()) m_pending.push_back(it);
}

void SaveStore::erase_all() {
  m_values.clear();
  m_pending.clear();
  m_erase_pending = true;
}

void SaveStore::checkpoint_aside() {
  if (m_checkpointer || m_path.empty()) return;
  m_checkpointer = LogCheckpointer::start(m_db.get());
}

bool SaveStore::commit() {
  if (!dirty()) return false;
  if (m_checkpointer) m_checkpointer->wait_until_idle();
  sqlite3* h = m_db.get();
  // One changed key is one row, written by one statement (an update, or an insert where the
  // update found no row), and SQLite makes a statement its own transaction.
  const bool one_row = m_pending.size() == 1 && !m_erase_pending;
  try {
    if (!one_row) sqlite::run(h, m_begin.get());
    if (m_erase_pending) sqlite::run(h, m_delete_all.get());
    for (const Values::iterator& entry : m_pending) {
      write_row(*entry);
    }
    if (!one_row) sqlite::run(h, m_commit.get());
  } catch (const sqlite::Error& e) {
    if (sqlite3_get_autocommit(h) == 0) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    // A commit appends to the log; the save file itself is written only when the log is folded.
    throw StoreError("cannot write the save's write-ahead log " + m_path.string() +
                     "-wal: " + e.what());
  }
  m_pending.clear();
  m_erase_pending = false;
  ++m_commits_written;
  if (m_checkpointer) m_checkpointer->after_commit();
  return true;
}

void SaveStore::fold_log() {
  if (m_path.empty()) return;
  if (m_checkpointer) m_checkpointer->wait_until_idle();
  try {
    sqlite::exec(m_db.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const sqlite::Error& e) {
    throw StoreError("cannot fold the save's write-ahead log " + m_path.string() +
                     "-wal: " + e.what());
  }
}

// Alone, each statement is a transaction of its own; an update that finds no row writes nothing.
void SaveStore::write_row(const Values::value_type& entry) {
  sqlite3* h = m_db.get();
  bind_pref(m_update.get(), entry.first, entry.second);
  sqlite::run(h, m_update.get());
  if (sqlite3_changes(h) > 0) return;
  bind_pref(m_insert.get(), entry.first, entry.second);
  sqlite::run(h, m_insert.get());
}

std::vector<std::pair<std::string, PrefValue>> SaveStore::entries() const {
  return {m_values.begin(), m_values.end()};
}

}  // namespace eng

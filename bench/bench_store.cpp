#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/store/save_store.hpp"
#include "engine/store/store_file.hpp"

namespace {

// A fresh folder under the system's temp folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nestward-bench-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

// One frame's save on a real file: the three keys a finished level typically touches.
void BM_StoreCommit(benchmark::State& state) {
  const TempFolder dir;
  if (dir.path.empty()) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  {
    std::ostringstream warnings;
    auto store = eng::SaveStore::open(dir.path, warnings);
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;  // new values each frame, or the store would have nothing to write
      store->set_int("coins", frame);
      store->set_float("highscore", static_cast<float>(frame) * 0.5f);
      store->set_int("level", frame % 8);
      benchmark::DoNotOptimize(store->commit());
    }
  }
}
BENCHMARK(BM_StoreCommit);

// The floor under BM_StoreCommit: plain SQLite, the same table, the same settings (exclusive
// lock, write-ahead log, synchronous NORMAL) and the same three rows in one transaction, with
// statements prepared once.
void BM_StoreCommitFloor(benchmark::State& state) {
  const TempFolder dir;
  sqlite3* db = nullptr;
  if (dir.path.empty() || sqlite3_open((dir.path / "save.db").string().c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open a database");
    sqlite3_close(db);
    return;
  }
  const std::string schema(eng::kPrefsSchema);
  for (const char* sql : {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA journal_mode = WAL",
                          "PRAGMA synchronous = NORMAL", schema.c_str()})
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* replace = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db, "REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1, &replace,
                     nullptr);
  const auto run = [](sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
  };
  const auto put = [&](const char* key, const char* type, auto value) {
    sqlite3_bind_text(replace, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(replace, 2, type, -1, SQLITE_STATIC);
    if constexpr (std::is_same_v<decltype(value), double>)
      sqlite3_bind_double(replace, 3, value);
    else
      sqlite3_bind_int(replace, 3, value);
    run(replace);
  };
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    run(begin);
    put("coins", "int", frame);
    put("highscore", "float", static_cast<double>(static_cast<float>(frame) * 0.5f));
    put("level", "int", frame % 8);
    run(commit);
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(replace);
  sqlite3_close(db);
}
BENCHMARK(BM_StoreCommitFloor);

}  // namespace

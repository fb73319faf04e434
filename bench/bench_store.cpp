#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "bench/plain_prefs.hpp"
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
BENCHMARK(BM_StoreCommit)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// The floor under BM_StoreCommit: the same three rows in one transaction on a real file.
void BM_StoreCommitFloor(benchmark::State& state) {
  const TempFolder dir;
  if (dir.path.empty()) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  bench::PlainPrefs db((dir.path / "save.db").string());
  if (!db.ready()) {
    state.SkipWithError("cannot open a database");
    return;
  }
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    db.begin();
    db.put("coins", frame);
    db.put("highscore", static_cast<float>(frame) * 0.5f);
    db.put("level", frame % 8);
    db.commit();
  }
}
BENCHMARK(BM_StoreCommitFloor)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

// The floor under BM_SimFrameCommit: one changed "highscore" committed, in plain in-memory SQLite.
void BM_SimFrameCommitFloor(benchmark::State& state) {
  bench::PlainFirstFlight save;
  if (!save.ready()) {
    state.SkipWithError("cannot open a database");
    return;
  }
  for (auto _ : state) save.write();
}
BENCHMARK(BM_SimFrameCommitFloor)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

}  // namespace

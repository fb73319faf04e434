#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/store/save_store.hpp"

namespace {

// One frame's save on a real file: the three keys a finished level typically touches.
void BM_StoreCommit(benchmark::State& state) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "nestward-bench-store-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    std::ostringstream warnings;
    auto store = eng::SaveStore::open(dir, warnings);
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;  // new values each frame, or the store would have nothing to write
      store->set_int("coins", frame);
      store->set_float("highscore", static_cast<float>(frame) * 0.5f);
      store->set_int("level", frame % 8);
      benchmark::DoNotOptimize(store->commit());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreCommit);

}  // namespace

// Arbitrary bytes as save.db: opening must either recover (moving a bad file aside) or throw
// StoreError, never crash; a recovered store must answer reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/save_store.hpp"

namespace {

// One scratch folder per fuzzing process, emptied after every input.
const std::filesystem::path& scratch_dir() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nestward-fuzz-store-" + std::to_string(getpid()));
  return dir;
}

struct CleanUp {
  ~CleanUp() {
    std::error_code ec;
    std::filesystem::remove_all(scratch_dir(), ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CleanUp clean_up;
  const std::filesystem::path& dir = scratch_dir();
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "save.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream warnings;
  try {
    auto store = eng::SaveStore::open(dir, warnings);
    volatile int32_t level = store->get_int("level");
    volatile std::size_t keys = store->entries().size();
    (void)level;
    (void)keys;
    store.reset();  // closes the file before the folder goes
  } catch (const eng::StoreError&) {
    // An unrecoverable save is reported, which is fine here.
  }
  return 0;
}

#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/warn.hpp"

namespace eng {

// A shared library that the game opens when it first needs it, not the loader before main.
// Every library named at link time is mapped and bound before the first line runs, so before
// the window's first frame too; the font and sound libraries bring a dozen more with them and
// are first needed on a thread of their own. Where the build links them instead (the browser,
// NESTWARD_OPEN_LIBRARIES_LATE off) opening does nothing and each function is the linked one.
//
// A library opened late stays loaded until the program ends, as a linked one does: the
// libraries it loaded in turn may keep state or threads of their own behind.
class LateLibrary {
 public:
  // Opens `file`, a name the system's loader finds (e.g. "libopenal.so.1"), binding it whole
  // so that no later call stops a frame to bind. nullptr, with `error` saying why, when it
  // cannot be opened.
  static std::unique_ptr<LateLibrary> open(const std::string& file, std::string& error);
  ~LateLibrary();
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // Sets `slot` to the library's function `name`, or to null and notes the name as missing.
  template <class Function>
  void find(Function*& slot, const char* name) {
    slot = reinterpret_cast<Function*>(address_of(name));
  }
  // The functions looked for and not found, separated by commas; empty when none were.
  const std::string& missing() const { return m_missing; }

 private:
  explicit LateLibrary(void* handle) : m_handle(handle) {}
  void* address_of(const char* name);

  [[maybe_unused]] void* m_handle;  // null where the build links the library
  std::string m_missing;
};

// Opens the `what` library's `file` and the table of its functions that `Functions` (constructed
// from the library, looking its functions up) holds. nullptr, with one line on `warnings` that
// ends with `without` (what the game does then), when the library cannot be opened or lacks a
// function.
template <class Functions>
std::unique_ptr<Functions> open_late_library(const std::string& file, std::string_view what,
                                             std::string_view without, std::ostream& warnings) {
  std::string error;
  auto library = LateLibrary::open(file, error);
  if (!library) {
    warn(warnings, "cannot open the ", what, " library: ", error, "; ", without);
    return nullptr;
  }
  const LateLibrary& opened = *library;
  auto functions = std::make_unique<Functions>(std::move(library));
  if (!opened.missing().empty()) {
    warn(warnings, "the ", what, " library ", file, " lacks ", opened.missing(), "; ", without);
    return nullptr;
  }
  return functions;
}

}  // namespace eng

// Fills `slot` with the function `symbol` of `library`: looked up where the library is opened
// late, the linked function otherwise.
#if NESTWARD_OPEN_LIBRARIES_LATE
#define NESTWARD_LATE_FUNCTION(library, slot, symbol) (library).find(slot, #symbol)
#else
#define NESTWARD_LATE_FUNCTION(library, slot, symbol) ((void)(library), (slot) = &::symbol)
#endif

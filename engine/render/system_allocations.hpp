#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

// While one is alive, LeakSanitizer does not count what gets allocated. SDL's start-up (its
// D-Bus connection), window creation and the first present (the system's X11 and GL libraries)
// keep small blocks to the end of the process that no caller can free; sanitizer builds would
// report them as ours.
// Other builds compile this to nothing.
class SystemAllocations {
 public:
  SystemAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~SystemAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
};

}  // namespace eng

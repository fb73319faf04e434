#include "engine/base/late_library.hpp"

#if NESTWARD_OPEN_LIBRARIES_LATE
#include <dlfcn.h>
#endif

namespace eng {

std::unique_ptr<LateLibrary> LateLibrary::open(const std::string& file, std::string& error) {
#if NESTWARD_OPEN_LIBRARIES_LATE
  // Never unloaded (see the class): also keeps what it allocated traceable to it at exit.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = ::dlerror();
    error = why ? why : "cannot open " + file;
    return nullptr;
  }
#else
  (void)file;
  (void)error;
  void* handle = nullptr;
#endif
  return std::unique_ptr<LateLibrary>(new LateLibrary(handle));
}

LateLibrary::~LateLibrary() {
#if NESTWARD_OPEN_LIBRARIES_LATE
  // Drops our reference; RTLD_NODELETE keeps the code mapped.
  if (m_handle) ::dlclose(m_handle);
#endif
}

void* LateLibrary::address_of(const char* name) {
  void* address = nullptr;
#if NESTWARD_OPEN_LIBRARIES_LATE
  if (m_handle) address = ::dlsym(m_handle, name);
#endif
  if (!address) m_missing += (m_missing.empty() ? "" : ", ") + std::string(name);
  return address;
}

}  // namespace eng

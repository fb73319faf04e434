#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Root reads and writes through file permissions, and CI runs as root. The cases about
// permissions therefore run as the unprivileged user nobody; a run that is already unprivileged
// runs them as itself.
inline constexpr uid_t kNobody = 65534;

inline bool running_as_root() {
  return ::geteuid() == 0;
}

// The words that start `binary` as nobody (setpriv, from util-linux).
inline std::vector<std::string> unprivileged(const std::filesystem::path& binary) {
  if (!running_as_root()) return {binary.string()};
  return {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", binary.string()};
}

// Gives `path` (and all below it) to nobody, so that a case run as nobody starts from folders it
// owns; the permission bits set afterwards decide the rest.
inline void give_to_nobody(const std::filesystem::path& path) {
  if (!running_as_root()) return;
  namespace fs = std::filesystem;
  auto give = [](const fs::path& p) { (void)::lchown(p.c_str(), kNobody, kNobody); };
  give(path);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(path, ec)) give(entry.path());
  }
}

// Runs `body` in a forked child as nobody; its return value is the child's exit code, which this
// returns (-1 when a signal ended it, 125 when the privileges could not be dropped).
inline int run_as_nobody(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (running_as_root() &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      ::_exit(125);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support

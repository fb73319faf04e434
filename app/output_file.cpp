#include "app/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/output_guard.hpp"
#include "app/paths.hpp"

namespace nestward::app {

namespace fs = std::filesystem;

namespace {

class Failure {
 public:
  Failure(const fs::path& target, std::string_view what) : m_target(target), m_what(what) {}
  [[noreturn]] void raise(int error, const std::string& during = {}) const {
    std::string message = "cannot write " + std::string(m_what) + " to " + m_target.string() +
                          ": " + std::strerror(error);
    if (!during.empty()) message += " (" + during + ")";
    throw OutputError(message);
  }

 private:
  const fs::path& m_target;
  std::string_view m_what;
};

// Closes on every path out; the close that counts is checked by hand.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int get() const { return m_fd; }
  // The last chance a file system has to say the data did not fit (NFS, quotas).
  int close_checked() {
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

// 0 or the errno of the write that failed.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// The mode a plain open() would give a new file: 0666 less the process's umask.
mode_t new_file_mode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 0644;
}

// /dev/stdout and its kin name a descriptor this process already holds ("/proc/self/fd/1").
// Writing to that descriptor keeps what the shell set up (an appending redirect, a position in a
// file); opening the name again would start at the front.
std::optional<int> own_descriptor(const fs::path& file) {
  std::vector<std::string> parts;
  for (const auto& part : file) parts.push_back(part.string());
  if (parts.size() != 5 || parts[1] != "proc" || parts[3] != "fd") return std::nullopt;
  if (parts[2] != "self" && parts[2] != std::to_string(::getpid())) return std::nullopt;
  int fd = -1;
  const auto& text = parts[4];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (ec != std::errc() || end != text.data() + text.size() || fd < 0) return std::nullopt;
  return fd;
}

void write_in_place(const fs::path& file, std::string_view bytes, const Failure& fail,
                    const OutputCheck& check) {
  if (const auto held = own_descriptor(file)) {
    if (check) check(identity_of_open_file(*held));
    if (const int err = write_all(*held, bytes)) {
      // A standard stream that was closed when the game started holds /dev/null, read-only.
      fail.raise(err, *held <= 2 && err == EBADF ? "it was closed when the game started" : "");
    }
    return;
  }
  // Opened without truncating: what it is gets looked at before anything in it is touched.
  Fd fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0) fail.raise(errno);
  if (check) check(identity_of_open_file(fd.get()));
  struct stat st = {};
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd.get(), 0) != 0)
    fail.raise(errno);
  if (const int err = write_all(fd.get(), bytes)) fail.raise(err);
  if (const int err = fd.close_checked()) fail.raise(err);
}

void write_replacing(const fs::path& file, mode_t mode, std::string_view bytes, const Failure& fail,
                     const OutputCheck& check) {
  const fs::path folder = file.parent_path();
  if (check) {
    if (const auto target = file_identity(file)) check(*target);
  }
  std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) fail.raise(errno, "making a temporary file in " + folder.string());
  auto give_up = [&](int err, const std::string& during = {}) {
    ::unlink(temp.c_str());
    fail.raise(err, during);
  };
  if (::fchmod(fd.get(), mode) != 0) give_up(errno);
  if (const int err = write_all(fd.get(), bytes)) give_up(err);
  // On disk before the rename, so a power cut never leaves an empty file in the old one's place.
  if (::fsync(fd.get()) != 0) give_up(errno);
  if (const int err = fd.close_checked()) give_up(err);
  if (::rename(temp.c_str(), file.c_str()) != 0) give_up(errno);
}

}  // namespace

void write_output_file(const fs::path& target, std::string_view bytes, std::string_view what,
                       const OutputCheck& check) {
  const Failure fail(target, what);
  if (const std::string& spelt = target.native(); !spelt.empty() && spelt.back() == '/') {
    // "out/" names a folder, which takes no bytes; never a file called "out".
    struct stat st = {};
    const int error = ::stat(spelt.c_str(), &st) != 0 ? errno
                      : S_ISDIR(st.st_mode)           ? EISDIR
                                                      : ENOTDIR;
    fail.raise(error, "a name ending in / names a folder");
  }
  auto resolved = resolve_links(target);
  if (!resolved) fail.raise(ELOOP);
  if (in_proc(*resolved)) {
    // /proc/self/cwd/x and /proc/self/root/x lead to a real folder, where x is made as anywhere.
    std::error_code ec;
    const fs::path folder = fs::canonical(resolved->parent_path(), ec);
    if (!ec && !in_proc(folder)) {
      if (auto onward = resolve_links(folder / resolved->filename())) resolved = std::move(onward);
    }
  }
  struct stat st = {};
  const bool exists = ::stat(resolved->c_str(), &st) == 0;
  if (in_proc(*resolved) || (exists && !S_ISREG(st.st_mode))) {
    write_in_place(*resolved, bytes, fail, check);
  } else {
    write_replacing(*resolved, exists ? st.st_mode & 07777 : new_file_mode(), bytes, fail, check);
  }
}

}  // namespace nestward::app

/*
 * Holds an flock for as long as a FileLock owns the open descriptor: acquire() opens and locks, a
 * move hands the descriptor on, and closing it ends the lock.
 */
#include "engine/store/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/store/store_error.hpp"

namespace eng {

FileLock FileLock::acquire(const std::filesystem::path& lock_file,
                           const std::filesystem::path& guarded) {
  // O_CLOEXEC: a program we start must not keep our save locked after we exit.
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw StoreError("cannot create the lock file " + lock_file.string() + ": " +
                     std::strerror(errno));
  }
  // Takes the descriptor before flock is tried, so both throws below close it.
  FileLock lock(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, as building the message may change errno.
    const int err = errno;
    if (err == EWOULDBLOCK) {
      throw StoreLockedError("the save file " + guarded.string() +
                             " is in use by another running copy; close that copy first");
    }
    throw StoreError("cannot lock " + lock_file.string() + ": " + std::strerror(err));
  }
  return lock;
}

// The source is left with -1, so its destructor closes nothing and the lock stays held.
FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // A lock held until now is let go first.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace eng

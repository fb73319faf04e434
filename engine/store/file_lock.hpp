#pragma once

#include <filesystem>

namespace eng {

// An exclusive flock on a side file, held for the object's lifetime. It guards the save even
// before SQLite has looked at it, so a second copy never moves a file aside that the first is
// using, and it fails at once instead of waiting.
class FileLock {
 public:
  FileLock() = default;
  // Throws StoreLockedError when another open file holds the lock; `guarded` names the file the
  // lock protects in that message. Throws StoreError when the lock file cannot be created.
  static FileLock acquire(const std::filesystem::path& lock_file,
                          const std::filesystem::path& guarded);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return m_fd >= 0; }

 private:
  explicit FileLock(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

}  // namespace eng

#include "engine/store/log_checkpointer.hpp"

#include <sqlite3.h>

#include <exception>
#include <string>
#include <system_error>

#include "engine/store/sqlite_handle.hpp"

namespace eng {

std::unique_ptr<LogCheckpointer> LogCheckpointer::start(sqlite3* db) {
  auto checkpointer = std::make_unique<LogCheckpointer>(Key{}, db);
  // The first write to an empty log syncs its header, so the thread's first job is to fold and
  // start the log before play writes.
  checkpointer->m_due = true;
  try {
    checkpointer->m_thread = std::thread(&LogCheckpointer::run, checkpointer.get());
  } catch (const std::system_error&) {
    return nullptr;
  }
  // Replaces SQLite's own checkpointing, which is a hook of the same kind.
  sqlite3_wal_hook(db, &LogCheckpointer::on_log_written, checkpointer.get());
  return checkpointer;
}

LogCheckpointer::~LogCheckpointer() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  if (!m_thread.joinable()) return;  // never started: SQLite's checkpointing was never replaced
  m_thread.join();
  sqlite3_wal_autocheckpoint(m_db, kLogPages);
}

int LogCheckpointer::on_log_written(void* self, sqlite3* /*db*/, const char* /*schema*/,
                                    int log_pages) {
  static_cast<LogCheckpointer*>(self)->m_log_full = log_pages >= kLogPages;
  return SQLITE_OK;
}

void LogCheckpointer::wait_until_idle() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_due; });
}

void LogCheckpointer::after_commit() {
  if (!m_log_full) return;
  {
    const std::lock_guard lock(m_mutex);
    m_due = true;
  }
  m_changed.notify_all();
}

void LogCheckpointer::run() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_changed.wait(lock, [this] { return m_due || m_stopping; });
    if (m_stopping) return;
    lock.unlock();
    checkpoint();
    lock.lock();
    m_due = false;
    m_changed.notify_all();
  }
}

void LogCheckpointer::checkpoint() {
  // A failure leaves the log as it is: the next commit finds it still full and asks again, as
  // SQLite's own checkpointing would.
  int log_frames = 0;
  int folded = 0;
  if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_frames, &folded) !=
      SQLITE_OK)
    return;
  m_log_full = false;
  if (folded == log_frames) start_log_over();
}

void LogCheckpointer::start_log_over() {
  // A log folded whole starts over at the next write, which syncs the log's new header. Setting
  // the file's user version to what it is writes the file's first page, unchanged, and takes
  // that sync off the game's thread too. A failure changes nothing: the game's commit syncs.
  try {
    const std::string version = sqlite::query_text(m_db, "PRAGMA user_version");
    sqlite::exec(m_db, ("PRAGMA user_version = " + std::to_string(std::stoll(version))).c_str());
  } catch (const std::exception&) {
  }
}

}  // namespace eng

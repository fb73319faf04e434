#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace eng {

// Folds a save's write-ahead log back into its file on a thread of its own. SQLite does that
// inside the commit that fills the log, and the fold syncs the disk three times: 6-8 ms taken
// from one frame in about a thousand that wrote. Here that commit only wakes this thread.
//
// The connection is never used by both threads at once: the store calls wait_until_idle()
// before each commit and after_commit() after it, and the thread works only in between.
class LogCheckpointer {
  struct Key {};  // keeps the constructor for start()

 public:
  // SQLite's own limit, in pages of the log.
  static constexpr int kLogPages = 1000;

  // Takes checkpointing of `db`'s log over from SQLite. nullptr where no thread can be started:
  // SQLite then goes on checkpointing inside the commit.
  static std::unique_ptr<LogCheckpointer> start(sqlite3* db);
  LogCheckpointer(Key, sqlite3* db) : m_db(db) {}
  // Stops the thread once its current checkpoint is done and gives checkpointing back to SQLite.
  ~LogCheckpointer();
  LogCheckpointer(const LogCheckpointer&) = delete;
  LogCheckpointer& operator=(const LogCheckpointer&) = delete;

  // Returns once no checkpoint runs: at once in play, where commits come a frame apart.
  void wait_until_idle();
  // Wakes the thread if the commit just made filled the log.
  void after_commit();

 private:
  static int on_log_written(void* self, sqlite3* db, const char* schema, int log_pages);
  void run();
  void checkpoint();
  void start_log_over();

  sqlite3* m_db;
  bool m_log_full = false;  // touched only by the thread that holds the connection
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_due = false;  // the thread holds the connection while this is set
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace eng

/*
 * Puts the save file, its folder or the disk into a bad state and checks what SaveStore does about
 * it. The tests build that state in a TempDir of their own with plain writes, raw SQLite or
 * permissions, then open the store and often reopen it to see what lasted. An open store holds a
 * lock, so it is closed before the next open except where the lock is what is tested. Work that
 * needs another process runs in a forked child that answers with an exit code, as a failed
 * assertion there would not reach the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/save_store.hpp"
#include "store_test_support.hpp"
#include "unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using eng::SaveStore;
using eng::StoreError;
using eng::StoreLockedError;
using store_test::TempDir;

std::vector<fs::path> corrupt_copies(const TempDir& dir) {
  // Looks only at the folder's top level and in no fixed order; an empty result means nothing was
  // moved aside.
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().starts_with("save.db.corrupt-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// A real store with enough rows to span many pages, so cutting it in half loses data.
std::string valid_store_bytes(const TempDir& scratch) {
  {
    // The inner block destroys the store before the file is read back. While it is open, rows may
    // still sit in save.db-wal, and save.db alone would be incomplete.
    std::ostringstream warnings;
    auto store = SaveStore::open(scratch.path(), warnings);
    for (int i = 0; i < 2000; ++i)
      store->set_string("key" + std::to_string(i), std::string(80, 'x'));
  }
  return store_test::read_text(scratch.save_file());
}

struct BadFile {
  const char* name;
  // A function rather than a string, so a case that needs a store of its own builds it in a
  // scratch folder only when its turn comes.
  std::function<std::string()> bytes;
};

TEST(SaveStoreFile, InvalidFileIsMovedAsideAndTheStoreStartsEmpty) {
  const BadFile cases[] = {
      {"garbage", [] { return std::string(5000, '\x5a'); }},
      {"short text", [] { return std::string("hello\n"); }},
      {"truncated store",
       [] {
         TempDir scratch;
         const std::string whole = valid_store_bytes(scratch);
         return whole.substr(0, whole.size() / 2);
       }},
      {"other prefs layout",
       [] {
         TempDir scratch;
         {
           auto raw = eng::sqlite::open(scratch.save_file().string(),
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
           // A sound SQLite database, but its prefs table has two columns where the store's rows
           // have three, so the layout alone has to get it rejected.
           eng::sqlite::exec(raw.get(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
         }
         return store_test::read_text(scratch.save_file());
       }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string bad = c.bytes();
    store_test::write_text(dir.save_file(), bad);
    std::ostringstream warnings;
    {
      // Closing the store at the end of this block saves coins and frees the lock for the second
      // open below.
      auto store = SaveStore::open(dir.path(), warnings);
      EXPECT_TRUE(store->entries().empty());
      store->set_int("coins", 5);
    }
    const auto copies = corrupt_copies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(store_test::read_text(copies[0]), bad);
    EXPECT_NE(warnings.str().find(copies[0].string()), std::string::npos) << warnings.str();

    // The second open must find the value and stay silent, which shows that the replacement is a
    // valid store and the bad file is not reported twice.
    std::ostringstream again;
    EXPECT_EQ(SaveStore::open(dir.path(), again)->get_int("coins"), 5);
    EXPECT_EQ(again.str(), "");
  }
}

TEST(SaveStoreFile, ZeroLengthFileIsAFreshStore) {
  TempDir dir;
  store_test::write_text(dir.save_file(), "");
  std::ostringstream warnings;
  // The temporary store ends with this statement, so level is on disk before the next open. Unlike
  // the damaged files above, an empty one brings no warning and no moved copy.
  SaveStore::open(dir.path(), warnings)->set_int("level", 2);
  EXPECT_EQ(warnings.str(), "");
  EXPECT_TRUE(corrupt_copies(dir).empty());
  EXPECT_EQ(SaveStore::open(dir.path(), warnings)->get_int("level"), 2);
}

TEST(SaveStoreFile, RowsWhoseValueDoesNotMatchTheirTypeAreSkipped) {
  TempDir dir;
  std::ostringstream warnings;
  // Opening once creates the prefs table, and closing at once lets the raw connection write rows
  // that the store's own setters could not produce.
  SaveStore::open(dir.path(), warnings).reset();
  {
    auto raw = store_test::open_raw(dir.save_file());
    eng::sqlite::exec(raw.get(),
                      "INSERT INTO prefs VALUES ('text_int', 'int', 'x'), ('real_int', 'int', 1.5),"
                      " ('wide_int', 'int', 4294967296), ('text_float', 'float', 'x'),"
                      " ('int_string', 'string', 5), ('blob_string', 'string', x'00'),"
                      " ('whole_float', 'float', 3), ('good', 'int', 7)");
  }
  const auto store = SaveStore::open(dir.path(), warnings);
  // Eight rows go in and two come out. 4294967296 is 2^32, too wide for a 32-bit int, and 1.5 is
  // not whole, while an integer 3 is accepted as the float 3.0. The other rows are dropped without
  // a warning.
  ASSERT_EQ(store->entries().size(), 2u);
  EXPECT_EQ(store->get_int("good"), 7);
  EXPECT_EQ(store->get_float("whole_float", 0.0f), 3.0f);
  EXPECT_EQ(warnings.str(), "");
}

// Exit codes from the child, so the parent's failure says what went wrong.
enum ChildResult { kLocked = 0, kOpened = 1, kOtherError = 2, kVagueMessage = 3, kToolGotIn = 4 };

TEST(SaveStoreFile, SecondProcessOnTheSameSaveGetsStoreLockedError) {
  TempDir dir;
  std::ostringstream warnings;
  auto store = SaveStore::open(dir.path(), warnings);
  store->set_int("coins", 1);
  store->commit();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(30);  // a hang must fail the test, not stall the suite
    // Stays kOpened if the open below returns instead of throwing, so a missing lock is told apart
    // from a wrong error.
    int result = kOpened;
    try {
      std::ostringstream child_warnings;
      SaveStore::open(dir.path(), child_warnings);
    } catch (const StoreLockedError& e) {
      result = std::string(e.what()).find(dir.save_file().string()) != std::string::npos
                   ? kLocked
                   : kVagueMessage;
    } catch (...) {
      result = kOtherError;
    }
    if (result == kLocked) {
      // A tool going straight to the file, past our lock file, must be kept out as well.
      try {
        auto raw = store_test::open_raw(dir.save_file());
        sqlite3_busy_timeout(raw.get(), 50);
        // SQLite takes its file lock when it first reads, not on opening, so a real query is
        // needed to meet the lock. The busy timeout gives up after 50 ms.
        eng::sqlite::query_text(raw.get(), "SELECT count(*) FROM prefs");
        result = kToolGotIn;
      } catch (const eng::sqlite::Error&) {
      }
    }
    // _exit skips destructors, so the child's inherited copy of the parent's store is never closed
    // from here.
    _exit(result);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child died from signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kLocked);

  store.reset();  // the lock goes with the store
  EXPECT_EQ(SaveStore::open(dir.path(), warnings)->get_int("coins"), 1);
}

TEST(SaveStoreFile, FolderThatCannotBeCreatedGivesStoreError) {
  TempDir dir;
  const fs::path file = dir.path() / "plain-file";
  store_test::write_text(file, "x");
  // Neither target can become a folder: the first is already a plain file, and the second would
  // have to lie inside it.
  for (const fs::path& target : {file, file / "save-dir"}) {
    SCOPED_TRACE(target.string());
    std::ostringstream warnings;
    try {
      SaveStore::open(target, warnings);
      ADD_FAILURE() << "open succeeded";
    } catch (const StoreLockedError&) {
      ADD_FAILURE() << "reported as locked";
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
  }
}

TEST(SaveStoreFile, ReadOnlyFolderGivesStoreError) {
  TempDir dir;
  const fs::path locked_dir = dir.path() / "ro";
  fs::create_directory(locked_dir);
  // Others may pass through the outer folder but not list it, which is enough for the other user
  // to reach "ro" by its full path.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
  test_support::give_to_nobody(locked_dir);
  fs::permissions(locked_dir, fs::perms::owner_read | fs::perms::owner_exec);
  // The open runs as an unprivileged user because root ignores permission bits and could create
  // save.db in a folder without write permission.
  const int outcome = test_support::run_as_nobody([&] {
    std::ostringstream warnings;
    try {
      SaveStore::open(locked_dir, warnings);
    } catch (const StoreError& e) {
      const std::string what = e.what();
      return what.find((locked_dir / "save.db").string()) != std::string::npos &&
                     what.find("Permission denied") != std::string::npos
                 ? 0
                 : 2;
    }
    return 1;
  });
  EXPECT_EQ(outcome, 0) << "1: opened anyway; 2: the message lacks the file or the reason";
  EXPECT_FALSE(fs::exists(locked_dir / "save.db"));
  fs::permissions(locked_dir, fs::perms::owner_all);
}

// A commit the disk refuses (here the log may not grow) throws and keeps its writes; the next
// commit that can write saves them. One changed key and several go different ways to the file.
TEST(SaveStoreFile, ACommitTheDiskRefusesKeepsItsWritesForTheNextCommit) {
  for (const int keys : {1, 3}) {
    SCOPED_TRACE(std::to_string(keys) + " changed keys");
    TempDir dir;
    // The file size limit and the ignored signal belong to the whole process, so a child takes
    // them and the test program keeps its own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);  // an over-long write fails with EFBIG instead of killing us
      std::ostringstream warnings;
      auto store = SaveStore::open(dir.path(), warnings);
      store->set_int("first", 1);
      store->commit();
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlimit unlimited = limit;
      // With the limit at the log's present size, a write that would make the log longer fails.
      // Only the soft limit is lowered, so the process may raise it again without privileges.
      limit.rlim_cur = static_cast<rlim_t>(fs::file_size(dir.path() / "save.db-wal"));
      setrlimit(RLIMIT_FSIZE, &limit);
      for (int i = 0; i < keys; ++i) store->set_int("key" + std::to_string(i), 10 + i);
      try {
        store->commit();
        _exit(3);  // the full disk went unnoticed
      } catch (const StoreError&) {
      }
      setrlimit(RLIMIT_FSIZE, &unlimited);
      // The same store commits again with no new set_int calls, so a success must come from the
      // writes kept after the failure. A false return ends as exit code 4.
      _exit(store->commit() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ostringstream warnings;
    // The child left through _exit, so no destructor could have saved late: what is read here was
    // written by its commits. With three keys that means 10, 11 and 12 beside first.
    auto store = SaveStore::open(dir.path(), warnings);
    EXPECT_EQ(store->get_int("first"), 1);
    for (int i = 0; i < keys; ++i) EXPECT_EQ(store->get_int("key" + std::to_string(i)), 10 + i);
  }
}

}  // namespace

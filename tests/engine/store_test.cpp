/*
 * Exercises a key-value preference store, through its own calls and through a raw SQLite
 * connection to the same file. Rules that need no file are checked on an in-memory store. Tests of
 * what reaches disk work in a TempDir: an inner scope writes and ends, and a fresh store then
 * reads the folder back. The end of that scope matters, because destroying a store writes whatever
 * is still pending.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/store/save_store.hpp"
#include "engine/store/store_file.hpp"
#include "store_test_support.hpp"

namespace {

using eng::PrefType;
using eng::PrefValue;
using eng::SaveStore;
using store_test::TempDir;

// Fails the calling test if opening printed a warning, so each reopen through it also checks that
// the saved file was accepted without complaint.
std::unique_ptr<SaveStore> open_quiet(const TempDir& dir) {
  std::ostringstream warnings;
  auto store = SaveStore::open(dir.path(), warnings);
  EXPECT_EQ(warnings.str(), "");
  return store;
}

// One key and what each typed getter must return for it. A getter of the wrong type must give its
// default, not a conversion.
struct ReadCase {
  const char* key;
  int32_t as_int;
  float as_float;
  const char* as_string;
};

TEST(SaveStore, ReadsOnlyTheStoredTypeAndDefaultsOtherwise) {
  auto store = SaveStore::open_in_memory();
  store->set_int("coins", 7);
  store->set_float("highscore", 2.5f);
  store->set_string("name", "robin");
  const ReadCase cases[] = {
      {"coins", 7, -1.0f, ""},
      {"highscore", 0, 2.5f, ""},
      {"name", 0, -1.0f, "robin"},
      {"missing", 0, -1.0f, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->get_int(c.key), c.as_int);
    // The fallback of -1 differs from a float's natural zero, so it shows that the caller's
    // default is what comes back.
    EXPECT_EQ(store->get_float(c.key, -1.0f), c.as_float);
    EXPECT_EQ(store->get_string(c.key), c.as_string);
  }
  EXPECT_EQ(store->find("coins"), (PrefValue{PrefType::Int, 7}));
  EXPECT_FALSE(store->find("missing").has_value());
}

TEST(SaveStore, CommitWritesOnlyWhatChanged) {
  auto store = SaveStore::open_in_memory();
  EXPECT_FALSE(store->dirty());
  EXPECT_FALSE(store->commit());

  store->set_int("level", 3);
  EXPECT_TRUE(store->dirty());
  EXPECT_TRUE(store->commit());
  EXPECT_FALSE(store->dirty());
  EXPECT_FALSE(store->commit());

  store->set_int("level", 3);  // same value: nothing to write
  EXPECT_FALSE(store->dirty());
  store->set_float("level", 3.0f);  // same number, new type
  EXPECT_TRUE(store->dirty());
  EXPECT_TRUE(store->commit());
  // Negative zero is committed first so that only the sign bit changes next. The two zeros compare
  // equal with ==, so change detection by plain comparison would miss the write.
  store->set_float("level", -0.0f);
  store->commit();
  store->set_float("level", 0.0f);  // equal as numbers, different bits on disk
  EXPECT_TRUE(store->dirty());
}

TEST(SaveStore, RejectsNaN) {
  auto store = SaveStore::open_in_memory();
  EXPECT_THROW(store->set_float("highscore", std::numeric_limits<float>::quiet_NaN()),
               std::invalid_argument);
  // The rejected call must leave no trace: neither a stored value nor a pending change.
  EXPECT_FALSE(store->find("highscore").has_value());
  EXPECT_FALSE(store->dirty());
}

TEST(SaveStore, ReopenKeepsEveryValueAndType) {
  TempDir dir;
  // The explicit length keeps the byte after the embedded zero; built from the literal alone, the
  // string would stop at "a".
  const std::string with_nul("a\0b", 3);
  {
    auto store = open_quiet(dir);
    store->set_int("max", std::numeric_limits<int32_t>::max());
    store->set_int("min", std::numeric_limits<int32_t>::min());
    store->set_float("tiny", 1.17549435e-38f);
    store->set_float("inf", std::numeric_limits<float>::infinity());
    store->set_float("third", 1.0f / 3.0f);
    store->set_string("empty", "");
    store->set_string("nul", with_nul);
    store->set_string("utf8", "nid \xc3\xa9t\xc3\xa9");
    store->set_int("retyped", 1);
    store->commit();
    // The row already exists as an int, so this write has to replace its type as well as its
    // value.
    store->set_string("retyped", "now text");
    store->set_int("uncommitted", 42);  // written by the destructor
  }
  const auto store = open_quiet(dir);
  // Listed in ascending key order, which differs from the order of writing, because the vectors
  // are compared element by element.
  const std::vector<std::pair<std::string, PrefValue>> expected = {
      {"empty", {PrefType::String, std::string()}},
      {"inf", {PrefType::Float, std::numeric_limits<float>::infinity()}},
      {"max", {PrefType::Int, std::numeric_limits<int32_t>::max()}},
      {"min", {PrefType::Int, std::numeric_limits<int32_t>::min()}},
      {"nul", {PrefType::String, with_nul}},
      {"retyped", {PrefType::String, std::string("now text")}},
      {"third", {PrefType::Float, 1.0f / 3.0f}},
      {"tiny", {PrefType::Float, 1.17549435e-38f}},
      {"uncommitted", {PrefType::Int, 42}},
      {"utf8", {PrefType::String, std::string("nid \xc3\xa9t\xc3\xa9")}},
  };
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(store->path(), dir.save_file());
}

TEST(SaveStore, EraseAllDropsEarlierRowsButKeepsLaterWrites) {
  TempDir dir;
  {
    auto store = open_quiet(dir);
    store->set_int("a", 1);
    store->set_int("b", 2);
    store->commit();
    store->set_int("c", 3);  // pending when the erase comes: must go too
    store->erase_all();
    // A store that still compared against the erased value would skip this write, and the reopened
    // file would hold no "b".
    store->set_int("b", 2);  // same value as the erased row: still a write
    EXPECT_EQ(store->get_int("a"), 0);
    EXPECT_TRUE(store->commit());
  }
  {
    auto store = open_quiet(dir);
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->get_int("b"), 2);
    store->erase_all();  // with nothing after it, and left to the destructor
  }
  EXPECT_TRUE(open_quiet(dir)->entries().empty());
}

TEST(SaveStore, FileHasTheDocumentedSchemaInWalMode) {
  TempDir dir;
  // The temporary store dies at the end of this statement, which puts the row on disk before the
  // raw connection opens.
  open_quiet(dir)->set_int("coins", 1);
  auto raw = store_test::open_raw(dir.save_file());
  // What `sqlite3 save.db .schema` prints, less its trailing ';'.
  EXPECT_EQ(eng::sqlite::query_text(raw.get(), "SELECT group_concat(sql, ';') FROM sqlite_schema"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,\n"
            "                   type TEXT NOT NULL CHECK (type IN ('int','float','string')),\n"
            "                   value ANY NOT NULL) STRICT");
  EXPECT_EQ(eng::sqlite::query_text(raw.get(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(eng::sqlite::query_text(raw.get(), "SELECT type || '=' || value FROM prefs"), "int=1");
}

// The log is folded back into the file aside from the game's thread; this catches a log that is
// never folded at all, which would grow by a page every frame that writes.
TEST(SaveStore, ManyCommitsKeepTheLogBoundedAndTheValues) {
  TempDir dir;
  // Two and a half times the checkpoint limit: a limit of 100 pages would give 250 commits.
  // Multiplying before dividing keeps the half.
  constexpr int kCommits = 5 * eng::LogCheckpointer::kLogPages / 2;
  {
    auto store = open_quiet(dir);
    store->checkpoint_aside();
    for (int i = 1; i <= kCommits; ++i) {
      store->set_int("distance", i);
      ASSERT_TRUE(store->commit());
    }
    // Measured while the store is open, since SQLite normally folds and deletes the log when the
    // last connection closes.
    const auto log_bytes = std::filesystem::file_size(dir.save_file().string() + "-wal");
    constexpr std::uintmax_t kFrameBytes = 4096 + 24;  // a page and its header
    EXPECT_LE(log_bytes, 32 + (eng::LogCheckpointer::kLogPages + 4) * kFrameBytes);
  }
  EXPECT_EQ(open_quiet(dir)->get_int("distance"), kCommits);
}

}  // namespace

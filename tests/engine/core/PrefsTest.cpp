/*
 * Checks eng::Prefs, a key-value store of settings that works in memory and, once opened on a
 * folder, keeps its rows in a SQLite file there. Writes wait as pending changes until Save, and a
 * store that is closed or destroyed drops them. Most tests write through one store, then reopen
 * the folder with another or query the file over a raw connection, to tell what reached the disk
 * from what was only in memory. Further tests plant foreign, damaged, locked or read-only files,
 * or end child processes midway, and check that saved rows survive.
 */
#include "eng/core/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "eng/core/Log.h"
#include "eng/test/Harness.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for its own lifetime. The process id, a counter and a random number together
// keep names apart between processes, between objects in one process and between runs.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("overtown-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The overload with an error code does not throw, so a failed removal cannot throw out of the
    // destructor and end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads in binary mode so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, so the bytes are in
  // the file when the function returns.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A raw connection, as another tool would open the file.
class RawDb {
 public:
  // SQLite creates a missing database, which lets the tests below build files from nothing.
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    // On success err is still null, and sqlite3_free accepts null.
    sqlite3_free(err);
  }
  // Rows joined by '\n', columns by '|'.
  std::string Query(const std::string& sql) {
    std::string out;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // The statement is null if preparing it failed; the failed expectation is then already
    // recorded and the result stays empty.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      if (!out.empty()) out += '\n';
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c) out += '|';
        const unsigned char* t = sqlite3_column_text(s, c);
        out += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  // The whole name must match: eight digits, six digits and at most one numeric suffix. A
  // companion ending in "-wal" therefore does not count as a set of its own.
  static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
  return out;
}

// Floats are compared by bits because == takes 0.0 and -0.0 as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The same behaviour must hold with and without a file behind the store.
class PrefsBothStores : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Without the parameter the store is left as constructed, which is the memory-only form.
    if (GetParam()) {
      ASSERT_TRUE(prefs_.Open(folder_.path()));
    }
  }
  // Declared before the store so that it is destroyed after it: the database is closed before its
  // folder is removed.
  TempFolder folder_;
  eng::Prefs prefs_;
};

TEST_P(PrefsBothStores, TypedValuesSetGetHasDelete) {
  EXPECT_EQ(prefs_.GetString("missing", "d"), "d");
  EXPECT_EQ(prefs_.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs_.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_FALSE(prefs_.HasKey("missing"));

  prefs_.SetString("name", "Ana");
  prefs_.SetInt("volume", -3);
  prefs_.SetFloat("gamma", 2.2f);
  EXPECT_EQ(prefs_.GetString("name"), "Ana");
  EXPECT_EQ(prefs_.GetInt("volume"), -3);
  EXPECT_EQ(prefs_.GetFloat("gamma"), 2.2f);
  // Keys come back sorted, not in the order they were set: "name" was set first but follows
  // "gamma".
  EXPECT_EQ(prefs_.Keys(), (std::vector<std::string>{"gamma", "name", "volume"}));

  prefs_.SetInt("volume", 9);
  EXPECT_EQ(prefs_.GetInt("volume"), 9);

  prefs_.DeleteKey("name");
  // Deleting a key that was never set does nothing.
  prefs_.DeleteKey("never-set");
  EXPECT_FALSE(prefs_.HasKey("name"));
  EXPECT_EQ(prefs_.GetString("name", "gone"), "gone");
  EXPECT_EQ(prefs_.Keys(), (std::vector<std::string>{"gamma", "volume"}));

  prefs_.Save();
  EXPECT_EQ(prefs_.PendingCount(), 0u);
  EXPECT_EQ(prefs_.GetInt("volume"), 9);

  prefs_.DeleteAll();
  EXPECT_TRUE(prefs_.Keys().empty());
  // A key set after DeleteAll must survive the Save, while the keys from before it must not
  // return. The clearing therefore has to take effect before the new write.
  prefs_.SetInt("after", 1);
  prefs_.Save();
  EXPECT_EQ(prefs_.Keys(), (std::vector<std::string>{"after"}));
}

// Each stored kind read through the two other getters gives their defaults, and re-setting a key with
// another kind moves it to that kind.
TEST_P(PrefsBothStores, KindIsRememberedPerKey) {
  struct Case {
    const char* kind;
    std::function<void(eng::Prefs&)> set;
    bool asString, asInt, asFloat;
  };
  const Case cases[] = {
      {"string", [](eng::Prefs& p) { p.SetString("k", "12"); }, true, false, false},
      {"int", [](eng::Prefs& p) { p.SetInt("k", 12); }, false, true, false},
      {"float", [](eng::Prefs& p) { p.SetFloat("k", 12.f); }, false, false, true},
  };
  // The key is never deleted between the cases, so the second and third also check that a new kind
  // replaces the old one. There is no conversion between kinds: the text "12" does not read as the
  // integer 12.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.set(prefs_);
    EXPECT_EQ(prefs_.GetString("k", "def"), c.asString ? "12" : "def");
    EXPECT_EQ(prefs_.GetInt("k", -1), c.asInt ? 12 : -1);
    EXPECT_EQ(prefs_.GetFloat("k", -1.f), c.asFloat ? 12.f : -1.f);
    EXPECT_TRUE(prefs_.HasKey("k"));
  }
}

TEST_P(PrefsBothStores, NanIsRefusedAndKeepsThePreviousValue) {
  eng::LogCapture log;
  prefs_.SetFloat("f", 1.5f);
  // Saving first brings the pending count to zero, so the check below can show that the refused
  // NaN queued nothing.
  prefs_.Save();
  prefs_.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(prefs_.GetFloat("f"), 1.5f);
  EXPECT_EQ(prefs_.PendingCount(), 0u);
  EXPECT_TRUE(log.Contains("NaN", eng::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsBothStores, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

class PrefsFile : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.path() / "settings.db"; }
  TempFolder folder_;
};

TEST_F(PrefsFile, OnlySavedWritesSurviveARestart) {
  {
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder_.path()));
    EXPECT_TRUE(p.IsOpen());
    EXPECT_EQ(p.FilePath(), File());
    p.SetInt("saved", 1);
    p.SetString("doomed", "x");
    p.Save();
    p.DeleteKey("doomed");
    p.SetInt("saved", 2);
    p.SetFloat("unsaved", 3.f);
    // Changes are counted per key: one deletion, one new value for "saved" and one new key. The
    // reads that follow already see them although nothing has been written.
    EXPECT_EQ(p.PendingCount(), 3u);
    EXPECT_EQ(p.GetInt("saved"), 2);
    EXPECT_FALSE(p.HasKey("doomed"));
  }  // destroyed without Save
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  // The file still has the state of the one Save: the deleted key is back and "unsaved" was never
  // stored.
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"doomed", "saved"}));
  EXPECT_EQ(p.GetInt("saved"), 1);

  // Close drops pending writes too, and leaves an empty memory store.
  p.SetInt("saved", 5);
  p.Close();
  EXPECT_FALSE(p.IsOpen());
  EXPECT_TRUE(p.FilePath().empty());
  EXPECT_TRUE(p.Keys().empty());
  ASSERT_TRUE(p.Open(folder_.path()));
  EXPECT_EQ(p.GetInt("saved"), 1);
}

TEST_F(PrefsFile, SavedChangesAndKindsReachTheFile) {
  {
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder_.path()));
    for (int i = 0; i < 50; ++i) p.SetInt("n" + std::to_string(i), i);
    p.SetString("kind", "old");
    p.Save();
    p.DeleteKey("n0");
    p.SetInt("kind", 4);  // string -> int
    p.SetFloat("f", 0.5f);
    p.SetInt("n1", 1);  // unchanged: nothing to write
    // The three are the deletion of n0, the changed "kind" and the new "f". Setting n1 to the
    // value it already has adds nothing.
    EXPECT_EQ(p.PendingCount(), 3u);
    p.Save();
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  // 50 numbers and "kind" make 51, less n0 and plus "f" makes 51 again.
  EXPECT_EQ(p.Keys().size(), 51u);
  EXPECT_FALSE(p.HasKey("n0"));
  EXPECT_EQ(p.GetInt("n49"), 49);
  EXPECT_EQ(p.GetInt("kind", -1), 4);
  EXPECT_EQ(p.GetString("kind", "def"), "def");
  EXPECT_EQ(p.GetFloat("f"), 0.5f);

  p.DeleteAll();
  // Clearing the store counts as one pending change, however many keys it removes.
  EXPECT_EQ(p.PendingCount(), 1u);
  p.Save();
  p.Close();
  RawDb raw(File());
  EXPECT_EQ(raw.Query("SELECT count(*) FROM settings"), "0");
}

TEST_F(PrefsFile, FileIsPlainSqliteForOtherTools) {
  {
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder_.path()));
    p.SetString("s", "text");
    p.SetInt("i", 42);
    p.SetFloat("f", 0.25f);
    p.Save();
    RawDb raw(File());  // reads while the game still has it open
    EXPECT_EQ(raw.Query("SELECT key, kind, typeof(value), value FROM settings ORDER BY key"),
              "f|float|real|0.25\ni|int|integer|42\ns|string|text|text");
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Query("SELECT name FROM sqlite_master WHERE type = 'table'"), "settings");
    // The value column has no declared type, so SQLite does not convert what is put in it. That is
    // how an integer, a real and a text can each keep their own storage type in one column.
    EXPECT_EQ(raw.Query("SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')"),
              "key|TEXT|1|1\nkind|TEXT|1|0\nvalue||1|0");
  }
  {
    // A hand edit with the CLI: a float typed as an integer is still a float.
    RawDb raw(File());
    raw.Exec("INSERT INTO settings VALUES('tool', 'float', 3)");
    raw.Exec("UPDATE settings SET value = 'edited' WHERE key = 's'");
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  // The row holds the SQLite integer 3, so the loader has to go by the kind column and convert,
  // instead of expecting a real.
  EXPECT_EQ(p.GetFloat("tool"), 3.f);
  EXPECT_EQ(p.GetString("s"), "edited");
}

TEST_F(PrefsFile, FloatsRoundTripBitExactly) {
  // SQLite keeps reals as 64-bit doubles, which can hold these values exactly. 16777217 is just
  // past the range where a float can hold every integer, so the literal itself already rounds to
  // 16777216.
  const float values[] = {0.1f,
                          1.f / 3.f,
                          1e-44f,  // denormal
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.f,
                          3.14159274f};
  {
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder_.path()));
    for (size_t i = 0; i < std::size(values); ++i) p.SetFloat("f" + std::to_string(i), values[i]);
    p.SetFloat("zero", 0.0f);
    p.Save();
    p.SetFloat("zero", -0.0f);  // a sign change is a change
    // A plain == between the old and new value would see no difference here and queue nothing.
    EXPECT_EQ(p.PendingCount(), 1u);
    p.Save();
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    // The default of 99 makes a lost key show as a mismatch, which a default of zero could hide
    // for the zero entries.
    EXPECT_EQ(Bits(p.GetFloat("f" + std::to_string(i), 99.f)), Bits(values[i]));
  }
  EXPECT_EQ(Bits(p.GetFloat("zero", 99.f)), Bits(-0.0f));
}

TEST_F(PrefsFile, AwkwardKeysAndValuesAreStoredVerbatim) {
  // Quotes, SQL fragments and placeholder marks would break statements built by pasting text
  // together. The strings with a NUL inside are given their lengths, 10 and 3, since building them
  // from the pointer alone would stop at the NUL.
  const std::pair<std::string, std::string> entries[] = {
      {"O'Brien", "it's"},
      {"进入游戏", "开始"},
      {"say \"hi\"", "\\n stays two chars"},
      {"'); DROP TABLE settings; --", "?1 ?2 :name @x $y"},
      {"", "empty key"},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {"emoji 🎮", std::string(10000, 'x')},
  };
  {
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder_.path()));
    for (const auto& [k, v] : entries) p.SetString(k, v);
    p.Save();
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  // An equal count shows that no two keys ran together, for instance by being cut at a NUL.
  EXPECT_EQ(p.Keys().size(), std::size(entries));
  for (const auto& [k, v] : entries) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.GetString(k, "missing"), v);
  }
  p.DeleteKey("O'Brien");
  p.Save();
  p.Close();
  ASSERT_TRUE(p.Open(folder_.path()));
  EXPECT_FALSE(p.HasKey("O'Brien"));
  EXPECT_TRUE(p.HasKey("进入游戏"));
}

// Files that are not our store: each is moved aside untouched, logged, and a fresh store works.
TEST_F(PrefsFile, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  // Turns a list of statements into a function that builds the file later. The list is captured by
  // value because the argument is gone by the time the function runs.
  auto sqliteFile = [](const std::vector<std::string>& sql) {
    return [sql](const fs::path& file) {
      RawDb raw(file);
      for (const auto& s : sql) raw.Exec(s);
    };
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason = "";  // in the logged line, when given
  };
  // The layout the store accepts. The cases using it add just one foreign thing each, so the
  // logged reason has to name that thing.
  constexpr const char* kOurTable =
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& file) {
         std::mt19937 rng(1234);
         std::string bytes(3000, '\0');
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteFile(file, bytes);
       }},
      {"text file", [](const fs::path& file) { WriteFile(file, "volume=7\nname=Ana\n"); }},
      {"other table layout", sqliteFile({"CREATE TABLE prefs(name TEXT, val)", "INSERT INTO prefs VALUES('a', 1)"})},
      {"our table name, other columns",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY, value)", "INSERT INTO settings VALUES('a', 1)"})},
      {"our table plus another",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                   "CREATE TABLE extra(x)"})},
      // Our writes would run through these, so the file is moved aside before anything writes to it.
      {"a view named settings",
       sqliteFile({"CREATE TABLE t(key, kind, value)", "CREATE VIEW settings AS SELECT * FROM t"}),
       "tables other than 'settings' ('t')"},
      {"a view alone named settings", sqliteFile({"CREATE VIEW settings AS SELECT 'a' AS key, 'int' AS kind, 1 AS value"}),
       "a view 'settings'"},
      {"our table with a trigger",
       sqliteFile({kOurTable, "INSERT INTO settings VALUES('a', 'int', 1)",
                   "CREATE TRIGGER wipe AFTER UPDATE ON settings BEGIN DELETE FROM settings; END"}),
       "a trigger 'wipe' on 'settings'"},
      {"our table with an index of its own", sqliteFile({kOurTable, "CREATE UNIQUE INDEX v ON settings(value)"}),
       "an index 'v'"},
      {"our table, a value that may be NULL",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"}),
       "column 'value' of 'settings' allows NULL where NOT NULL was expected"},
      {"our table without row ids",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID"}),
       "no row ids"},
      {"truncated database",
       [](const fs::path& file) {
         {
           eng::Prefs p;
           ASSERT_TRUE(p.Open(file.parent_path()));
           for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
           p.Save();
         }
         // Makes sure the rows are in the main file and not still in a WAL; 400 values of 200
         // bytes are 80000 bytes. Without enough data there, cutting the file in half might not
         // damage it in the way meant.
         ASSERT_GT(fs::file_size(file), 40000u);
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"directory in its place", [](const fs::path& file) { fs::create_directories(file / "inner"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    c.make(file);
    // An ASSERT inside a maker only leaves that maker, so its failure has to be looked for here to
    // stop the test.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const bool isDir = fs::is_directory(file);
    // Taken before Open so that the set-aside file can be compared byte for byte. A directory has
    // no bytes to read and is checked by its inner folder instead.
    const std::string before = isDir ? "" : ReadFile(file);
    // A stray WAL must go along with its file, not be replayed into the fresh store.
    if (!isDir) WriteFile(file.string() + "-wal", "stale wal");

    eng::LogCapture log;
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder.path()));
    EXPECT_TRUE(p.IsOpen());
    EXPECT_TRUE(p.Keys().empty());

    const auto aside = AsideFiles(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(aside[0].filename().string(), eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.reason, eng::LogLevel::Error)) << c.reason;
    // This is SQLite's text for a result of OK. Finding it in the log would mean the reason was
    // read from a connection that had no error to report.
    EXPECT_FALSE(log.Contains("not an error"));
    if (isDir) {
      EXPECT_TRUE(fs::is_directory(aside[0] / "inner"));
    } else {
      EXPECT_EQ(ReadFile(aside[0]), before);
      // The WAL takes the new name of its database plus "-wal", because SQLite finds a WAL by that
      // name.
      EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stale wal");
    }

    p.SetInt("fresh", 1);
    p.Save();
    p.Close();
    // Opening once more shows that the replacement is itself an acceptable store and is not moved
    // aside in turn.
    ASSERT_TRUE(p.Open(folder.path()));
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"fresh"}));
  }
}

TEST_F(PrefsFile, RepeatedCorruptionKeepsEveryAsideFile) {
  // Rounds this quick can fall within the same second and get the same time stamp, so the names
  // need something more to keep them apart.
  for (int round = 0; round < 3; ++round) {
    WriteFile(File(), "garbage " + std::to_string(round));
    eng::Prefs p;
    EXPECT_TRUE(p.Open(folder_.path()));
  }
  const auto aside = AsideFiles(folder_.path());
  ASSERT_EQ(aside.size(), 3u);
  // Comparing contents, not just the number of files, shows that no earlier file was overwritten
  // by a later one.
  std::set<std::string> contents;
  for (const auto& f : aside) contents.insert(ReadFile(f));
  EXPECT_EQ(contents, (std::set<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(PrefsFile, FolderThatCannotHoldAStoreKeepsWorkingInMemory) {
  const fs::path notAFolder = folder_.path() / "file";
  WriteFile(notAFolder, "i am a file");
  eng::LogCapture log;
  eng::Prefs p;
  EXPECT_FALSE(p.Open(notAFolder));
  // Here the path runs through a regular file, so the folder cannot be created either. Each of the
  // two attempts logs one error.
  EXPECT_FALSE(p.Open(notAFolder / "deeper"));
  EXPECT_FALSE(p.IsOpen());
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_EQ(ReadFile(notAFolder), "i am a file");
  p.SetInt("still", 3);
  p.Save();
  EXPECT_EQ(p.GetInt("still"), 3);
  // With no file behind the store, Save has nothing to write to and simply clears the pending
  // changes.
  EXPECT_EQ(p.PendingCount(), 0u);
}

TEST_F(PrefsFile, SaveBlockedByAnotherWriterStaysPending) {
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  p.SetInt("a", 1);
  p.Save();
  {
    RawDb tool(File());
    // Takes SQLite's write lock at once, without waiting for a first write, so the Save below
    // cannot begin its own.
    tool.Exec("BEGIN IMMEDIATE");
    eng::LogCapture log;
    p.SetInt("a", 2);
    p.SetInt("b", 3);
    p.Save();  // gives up once the busy timeout runs out
    EXPECT_TRUE(log.Contains("stay pending", eng::LogLevel::Error));
    // A failed Save gives back both changes, and reads go on returning the new values. The next
    // Save then writes them without their being set again.
    EXPECT_EQ(p.PendingCount(), 2u);
    EXPECT_EQ(p.GetInt("a"), 2);
    tool.Exec("ROLLBACK");
  }
  p.Save();
  EXPECT_EQ(p.PendingCount(), 0u);
  eng::Prefs again;
  ASSERT_TRUE(again.Open(folder_.path()));
  EXPECT_EQ(again.GetInt("a"), 2);
  EXPECT_EQ(again.GetInt("b"), 3);
}

// A writer SIGKILLed between or inside Saves leaves a store holding exactly the first saves.
TEST_F(PrefsFile, KilledWriterLeavesAPrefixOfItsSaves) {
  constexpr int kSaves = 100;
  std::random_device rd;
  const unsigned seed = rd();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 4; ++round) {
    const fs::path folder = folder_.path() / ("round" + std::to_string(round));
    // At most 90 of the 100 saves are waited for, which leaves the child some saves to be killed
    // in.
    const int waitFor = std::uniform_int_distribution<int>(1, kSaves - 10)(rng);
    SCOPED_TRACE("killed after " + std::to_string(waitFor) + " saves");

    int fds[2];
    // The child sends the number of each finished save as one byte; 100 still fits. The parent
    // thus knows which saves had returned before the kill.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit on every path, so it neither runs the remaining tests nor
    // destroys the fixture, whose folder the parent still needs. Exit codes 2, 3 and 4 tell a
    // failed open, save and pipe write apart.
    if (pid == 0) {
      close(fds[0]);
      eng::Log::SetConsoleEnabled(false);
      eng::Prefs p;
      if (!p.Open(folder)) _exit(2);
      for (int i = 0; i < kSaves; ++i) {
        // Two rows per save: a half-applied save would show as a count that disagrees with the keys.
        p.SetString("value" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
        p.SetInt("count", i + 1);
        p.Save();
        if (p.PendingCount() != 0) _exit(3);
        const unsigned char done = static_cast<unsigned char>(i + 1);
        if (write(fds[1], &done, 1) != 1) _exit(4);
      }
      _exit(0);
    }
    // As long as the parent held the write end too, read would never see the end of the pipe, and
    // a child that died early would leave the parent waiting forever.
    close(fds[1]);
    int seen = 0;
    unsigned char done = 0;
    while (seen < waitFor && read(fds[0], &done, 1) == 1) seen = done;
    // Jitter spreads the kill over the child's Set/Save cycle instead of always just after a save.
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    // A child that has already finished keeps its process id until waitpid collects it, so the
    // signal cannot reach another process.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fds[0]);
    // The child may get through all its saves before the signal arrives, so a normal exit with
    // code 0 is accepted as well.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    ASSERT_GE(seen, waitFor);

    eng::LogCapture log;
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(AsideFiles(folder).empty());
    const int count = p.GetInt("count", -1);
    // The count may be higher than the last byte read, as the child went on saving during the
    // pause. A lower one would mean a save that had returned was lost.
    EXPECT_GE(count, seen);
    EXPECT_LE(count, kSaves);
    // One key per save and "count" itself: a count of 40 needs 41 keys. Any other number means
    // that half of a save was applied.
    EXPECT_EQ(p.Keys().size(), static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(p.GetString("value" + std::to_string(i)), std::string(500, static_cast<char>('a' + i % 26))) << i;
    RawDb raw(folder / "settings.db");
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
  }
}

// A store with the progress a player would lose, made by the game, and one bad row added by someone else.
void MakeStoreWithABadRow(const fs::path& folder, const std::string& badRowSql) {
  {
    eng::Prefs p;
    // A failed ASSERT only returns from this helper, so callers check HasFatalFailure afterwards.
    ASSERT_TRUE(p.Open(folder));
    p.SetInt("money", 5000);
    p.SetInt("gems", 77);
    p.SetString("name", "Ana");
    p.Save();
  }
  RawDb raw(folder / "settings.db");
  // Past our kind check, as a hand edit or another tool would.
  raw.Exec("PRAGMA ignore_check_constraints = ON");
  raw.Exec(badRowSql);
}

// One bad row is one bad value: logged, kept whole in settings_damaged, read as missing; the rest loads.
TEST(PrefsBadRow, ABadRowIsSetAsideAndTheProgressStays) {
  // Several rows have a known kind but a value beyond its limit: 4294967296 is 2 to the power 32,
  // 1e300 is far above the largest float of about 3.4e38, and 3000000 characters exceed 1048576.
  const struct {
    const char* name;
    std::string sql;
    const char* reason;
  } cases[] = {
      {"unknown kind", "INSERT INTO settings VALUES('flag', 'bool', 1)", "kind 'bool' with an integer value"},
      {"int beyond 32 bits", "INSERT INTO settings VALUES('big', 'int', 4294967296)", "does not fit 32 bits"},
      {"BLOB value", "INSERT INTO settings VALUES('pic', 'string', x'00ff00')", "kind 'string' with a BLOB value"},
      {"BLOB key", "INSERT INTO settings VALUES(x'6d6f6e6579', 'int', 1)", "its key is a BLOB"},
      {"int holding text", "INSERT INTO settings VALUES('level', 'int', 'abc')", "kind 'int' with text value"},
      {"float out of range", "INSERT INTO settings VALUES('speed', 'float', 1e300)", "out of a float's range"},
      {"huge text", "INSERT INTO settings VALUES('essay', 'string', printf('%.*c', 3000000, 'x'))",
       "above the 1048576 a stored text may have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    MakeStoreWithABadRow(folder.path(), c.sql);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    {
      eng::LogCapture log;
      eng::Prefs p;
      ASSERT_TRUE(p.Open(folder.path()));
      EXPECT_EQ(p.GetInt("money"), 5000);
      EXPECT_EQ(p.GetInt("gems"), 77);
      EXPECT_EQ(p.GetString("name"), "Ana");
      EXPECT_EQ(p.Keys().size(), 3u);
      // In contrast to a wrong table layout, a bad row does not cause the whole file to be moved
      // aside.
      EXPECT_TRUE(AsideFiles(folder.path()).empty());
      EXPECT_EQ(log.Count("is a bad value", eng::LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(c.reason, eng::LogLevel::Error)) << c.reason;
      EXPECT_TRUE(log.Contains("kept in settings_damaged", eng::LogLevel::Error));
      // A bad text shows as a short prefix, never whole.
      for (const std::string& line : log.Texts()) EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
      // The store keeps working around it.
      p.SetInt("money", 5100);
      EXPECT_TRUE(p.Save());
    }
    {
      RawDb raw(file);
      // The bad row has left the main table, so just the three good ones remain.
      EXPECT_EQ(raw.Query("SELECT count(*) FROM settings"), "3");
      // The evidence: the row as it was, with when and why.
      EXPECT_EQ(raw.Query("SELECT count(*), typeof(key), length(CAST(value AS BLOB)) > 0, "
                          "damaged_at LIKE '____-__-__ __:__:__', reason <> '' FROM settings_damaged"),
                std::string("1|") + (std::string(c.name) == "BLOB key" ? "blob" : "text") + "|1|1|1");
    }
    eng::LogCapture again;
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder.path()));
    // The row was dealt with by the first open and is not reported again. The extra
    // settings_damaged table must also pass the layout check, or this store would be moved aside.
    EXPECT_EQ(again.ErrorCount(), 0);
    EXPECT_EQ(p.GetInt("money"), 5100);
  }
}

// Runs f in a child process as a user the file permissions hold for (root ignores them) and returns its exit code.
int RunAsUser(const std::function<int()>& f) {
  const pid_t pid = fork();
  if (pid == 0) {
    eng::Log::SetConsoleEnabled(false);
    // The group is changed first, because a process that has given up the root user may no longer
    // change it.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // Leaving through _exit keeps the child from destroying the caller's objects, such as the
    // temporary folder the parent goes on using.
    _exit(f());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // 200 stands for a child ended by a signal and 100 for one that could not change user, so the
  // callback should return neither of them.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(PrefsReadOnly, AReadOnlyStoreKeepsItsRowsInMemory) {
  // Our own stores stay in WAL mode; one copied from elsewhere may not be, and cannot be switched.
  for (const char* journal : {"wal", "delete"}) {
    SCOPED_TRACE(journal);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    {
      eng::Prefs p;
      ASSERT_TRUE(p.Open(folder.path()));
      p.SetInt("money", 5000);
      p.SetString("name", "Ana");
      p.Save();
    }
    // The temporary connection closes at the end of the statement. The bytes read next are
    // therefore those of a file that nothing has open.
    RawDb(file).Exec(std::string("PRAGMA journal_mode=") + journal);
    const std::string before = ReadFile(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder stays writable, as SQLite needs for the lock file of a read-only WAL store.
    fs::permissions(folder.path(), fs::perms::all);
    const int code = RunAsUser([&] {
      eng::LogCapture log;
      eng::Prefs p;
      // Open reports failure and the store counts as not open, yet the rows were loaded, as the
      // next check shows.
      if (p.Open(folder.path()) || p.IsOpen()) return 1;
      if (p.GetInt("money") != 5000 || p.GetString("name") != "Ana") return 2;
      if (!log.Contains("cannot be written", eng::LogLevel::Warning) || log.ErrorCount() != 0) return 3;
      p.SetInt("money", 6000);
      // Save succeeds because the store now works in memory only; the file is compared with its
      // earlier bytes after the child ends.
      if (!p.Save() || p.GetInt("money") != 6000) return 4;
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
  }
}

// A kill at any step of moving a store aside loses no committed row: the newest commits, still in the WAL,
// end up whole in one set aside, and no WAL is ever replayed into the fresh store.
TEST_F(PrefsFile, AnInterruptedMoveAsideLosesNoCommittedRow) {
  auto makeStore = [](const fs::path& folder) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "settings.db").c_str(), &db), SQLITE_OK);
    // SQLite normally copies the WAL into the database and deletes it when the last connection
    // closes. Turning that off, and automatic checkpoints below, leaves the committed rows in the
    // WAL as a killed process would.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                            "INSERT INTO settings VALUES('old', 'int', 1)", "INSERT INTO settings VALUES('newest', 'int', 2)",
                            // Not ours: moved aside at the next start.
                            "CREATE TABLE extra(x)"})
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(folder / "settings.db-wal"), 0u);
  };
  // Whether one set aside, read with its WAL, holds every committed row.
  auto someSetIsWhole = [](const fs::path& folder) {
    for (const fs::path& aside : AsideFiles(folder)) {
      // A set without its WAL cannot be whole, since the rows were never copied into the main
      // file.
      if (!fs::exists(aside.string() + "-wal")) continue;
      TempFolder scratch;
      // Opening a database can change it and its WAL, so a copy is read instead. Both copies get
      // matching names, or SQLite would not take the WAL into account.
      fs::copy_file(aside, scratch.path() / "x.db");
      fs::copy_file(aside.string() + "-wal", scratch.path() / "x.db-wal");
      RawDb raw(scratch.path() / "x.db");
      if (raw.Query("SELECT group_concat(key) FROM (SELECT key FROM settings ORDER BY key)") == "newest,old") return true;
    }
    return false;
  };
  std::vector<std::string> steps;
  {
    TempFolder folder;
    makeStore(folder.path());
    // This first run goes through undisturbed and only notes the step names, so the loop below can
    // stop at each step without a list kept by hand.
    eng::Prefs::SetMoveAsideStepHook([&](const std::string& step) { steps.push_back(step); });
    eng::Prefs p;
    EXPECT_TRUE(p.Open(folder.path()));
    // The hook holds a reference to a local variable and applies to every store, so it is cleared
    // before the other opens in this process.
    eng::Prefs::SetMoveAsideStepHook(nullptr);
    EXPECT_TRUE(someSetIsWhole(folder.path()));
  }
  ASSERT_GE(steps.size(), 4u);  // the file and its WAL at least, each linked and unlinked
  for (size_t stop = 0; stop < steps.size(); ++stop) {
    SCOPED_TRACE("killed after " + steps[stop]);
    TempFolder folder;
    makeStore(folder.path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const pid_t pid = fork();
    if (pid == 0) {
      eng::Log::SetConsoleEnabled(false);
      // The hook is called from within Open, and _exit runs no destructors, so the folder is left
      // just as a kill after that step would leave it.
      eng::Prefs::SetMoveAsideStepHook([&](const std::string& step) {
        if (step == steps[stop]) _exit(0);
      });
      eng::Prefs p;
      p.Open(folder.path());
      // Reached only if the wanted step never came up; the parent then fails on the exit code.
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The next start: a fresh store with nothing of the old one in it.
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder.path()));
    // A WAL left under the live name and replayed would bring "old" and "newest" back here.
    EXPECT_TRUE(p.Keys().empty());
    p.SetInt("fresh", 1);
    EXPECT_TRUE(p.Save());
    p.Close();
    RawDb live(folder.path() / "settings.db");
    EXPECT_EQ(live.Query("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(live.Query("SELECT group_concat(key) FROM settings"), "fresh");
    // Checked after the second start, because that one may have had to finish the move the child
    // began.
    EXPECT_TRUE(someSetIsWhole(folder.path()));
  }
}

// Another process holding the write lock costs the frames nothing: each save gives up at once, the values
// stay in memory, and the frames write them once the lock is free.
TEST(PrefsFrames, AHeldWriteLockNeverHoldsTheFrames) {
  eng::test::Harness h;
  eng::Prefs& prefs = h.engine().prefs();
  ASSERT_TRUE(prefs.Open(h.folder()));
  prefs.SetInt("money", 0);
  ASSERT_TRUE(prefs.Save());
  {
    RawDb tool(h.folder() / "settings.db");
    // Keeps the write lock for the whole loop, so no save inside it can succeed.
    tool.Exec("BEGIN IMMEDIATE");
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= 200; ++frame) {
      // The same key is written every time, so the changes merge into one pending entry holding
      // the last value, 200 * 10 = 2000.
      prefs.SetInt("money", frame * 10);
      EXPECT_FALSE(prefs.Save());
      h.Frame();
    }
    // Two hundred saves that each waited for the lock would take minutes; one wait alone is 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(eng::Prefs::kLastSaveWaitMs));
    // Two hundred failed saves give a single error line, so a long lock does not flood the log.
    EXPECT_EQ(h.log().Count("are retried", eng::LogLevel::Error), 1);
    EXPECT_EQ(prefs.GetInt("money"), 2000);
    EXPECT_EQ(prefs.PendingCount(), 1u);
    tool.Exec("ROLLBACK");
  }
  // No more saves are asked for: the frames retry on their own.
  for (int frame = 0; frame < 40 && prefs.PendingCount() > 0; ++frame) h.Frame();
  EXPECT_EQ(prefs.PendingCount(), 0u);
  EXPECT_TRUE(h.log().Contains("failed attempt(s)", eng::LogLevel::Info));
  // A second store reads from the file, which shows that the value was written and not just
  // dropped from the pending count.
  eng::Prefs reader;
  ASSERT_TRUE(reader.Open(h.folder()));
  EXPECT_EQ(reader.GetInt("money"), 2000);
}

}  // namespace

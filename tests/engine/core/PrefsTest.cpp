#include "eng/core/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "eng/core/Log.h"

namespace fs = std::filesystem;

namespace {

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
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A raw connection, as another tool would open the file.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
  }
  // Rows joined by '\n', columns by '|'.
  std::string Query(const std::string& sql) {
    std::string out;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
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
  static const std::regex name(R"(settings\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
  return out;
}

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The same behaviour must hold with and without a file behind the store.
class PrefsBothStores : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(prefs_.Open(folder_.path()));
    }
  }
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
  EXPECT_EQ(prefs_.Keys(), (std::vector<std::string>{"gamma", "name", "volume"}));

  prefs_.SetInt("volume", 9);
  EXPECT_EQ(prefs_.GetInt("volume"), 9);

  prefs_.DeleteKey("name");
  prefs_.DeleteKey("never-set");
  EXPECT_FALSE(prefs_.HasKey("name"));
  EXPECT_EQ(prefs_.GetString("name", "gone"), "gone");
  EXPECT_EQ(prefs_.Keys(), (std::vector<std::string>{"gamma", "volume"}));

  prefs_.Save();
  EXPECT_EQ(prefs_.PendingCount(), 0u);
  EXPECT_EQ(prefs_.GetInt("volume"), 9);

  prefs_.DeleteAll();
  EXPECT_TRUE(prefs_.Keys().empty());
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
    EXPECT_EQ(p.PendingCount(), 3u);
    EXPECT_EQ(p.GetInt("saved"), 2);
    EXPECT_FALSE(p.HasKey("doomed"));
  }  // destroyed without Save
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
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
    EXPECT_EQ(p.PendingCount(), 3u);
    p.Save();
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  EXPECT_EQ(p.Keys().size(), 51u);
  EXPECT_FALSE(p.HasKey("n0"));
  EXPECT_EQ(p.GetInt("n49"), 49);
  EXPECT_EQ(p.GetInt("kind", -1), 4);
  EXPECT_EQ(p.GetString("kind", "def"), "def");
  EXPECT_EQ(p.GetFloat("f"), 0.5f);

  p.DeleteAll();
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
  EXPECT_EQ(p.GetFloat("tool"), 3.f);
  EXPECT_EQ(p.GetString("s"), "edited");
}

TEST_F(PrefsFile, FloatsRoundTripBitExactly) {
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
    EXPECT_EQ(p.PendingCount(), 1u);
    p.Save();
  }
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    EXPECT_EQ(Bits(p.GetFloat("f" + std::to_string(i), 99.f)), Bits(values[i]));
  }
  EXPECT_EQ(Bits(p.GetFloat("zero", 99.f)), Bits(-0.0f));
}

TEST_F(PrefsFile, AwkwardKeysAndValuesAreStoredVerbatim) {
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
  auto sqliteFile = [](const std::vector<std::string>& sql) {
    return [sql](const fs::path& file) {
      RawDb raw(file);
      for (const auto& s : sql) raw.Exec(s);
    };
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& file) {
         std::mt19937 rng(1234);
         std::string bytes(3000, '\0');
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
      {"row with an unknown kind",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                   "INSERT INTO settings VALUES('a', 'int', 1), ('b', 'bool', 1)"})},
      {"int row holding text",
       sqliteFile({"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                   "INSERT INTO settings VALUES('a', 'int', 'abc')"})},
      {"truncated database",
       [](const fs::path& file) {
         {
           eng::Prefs p;
           ASSERT_TRUE(p.Open(file.parent_path()));
           for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
           p.Save();
         }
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
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const bool isDir = fs::is_directory(file);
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
    if (isDir) {
      EXPECT_TRUE(fs::is_directory(aside[0] / "inner"));
    } else {
      EXPECT_EQ(ReadFile(aside[0]), before);
      EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stale wal");
    }

    p.SetInt("fresh", 1);
    p.Save();
    p.Close();
    ASSERT_TRUE(p.Open(folder.path()));
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"fresh"}));
  }
}

TEST_F(PrefsFile, RepeatedCorruptionKeepsEveryAsideFile) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(File(), "garbage " + std::to_string(round));
    eng::Prefs p;
    EXPECT_TRUE(p.Open(folder_.path()));
  }
  const auto aside = AsideFiles(folder_.path());
  ASSERT_EQ(aside.size(), 3u);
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
  EXPECT_FALSE(p.Open(notAFolder / "deeper"));
  EXPECT_FALSE(p.IsOpen());
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_EQ(ReadFile(notAFolder), "i am a file");
  p.SetInt("still", 3);
  p.Save();
  EXPECT_EQ(p.GetInt("still"), 3);
  EXPECT_EQ(p.PendingCount(), 0u);
}

TEST_F(PrefsFile, SaveBlockedByAnotherWriterStaysPending) {
  eng::Prefs p;
  ASSERT_TRUE(p.Open(folder_.path()));
  p.SetInt("a", 1);
  p.Save();
  {
    RawDb tool(File());
    tool.Exec("BEGIN IMMEDIATE");
    eng::LogCapture log;
    p.SetInt("a", 2);
    p.SetInt("b", 3);
    p.Save();  // gives up once the busy timeout runs out
    EXPECT_TRUE(log.Contains("stay pending", eng::LogLevel::Error));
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
    const int waitFor = std::uniform_int_distribution<int>(1, kSaves - 10)(rng);
    SCOPED_TRACE("killed after " + std::to_string(waitFor) + " saves");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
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
    close(fds[1]);
    int seen = 0;
    unsigned char done = 0;
    while (seen < waitFor && read(fds[0], &done, 1) == 1) seen = done;
    // Jitter spreads the kill over the child's Set/Save cycle instead of always just after a save.
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    ASSERT_GE(seen, waitFor);

    eng::LogCapture log;
    eng::Prefs p;
    ASSERT_TRUE(p.Open(folder));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(AsideFiles(folder).empty());
    const int count = p.GetInt("count", -1);
    EXPECT_GE(count, seen);
    EXPECT_LE(count, kSaves);
    EXPECT_EQ(p.Keys().size(), static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(p.GetString("value" + std::to_string(i)), std::string(500, static_cast<char>('a' + i % 26))) << i;
    RawDb raw(folder / "settings.db");
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
  }
}

}  // namespace

#include "eng/core/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <variant>

#include "eng/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('string','int','float')), value NOT NULL)";
// Bad rows are moved here whole, with when and why, so nothing a player had is lost to a repair.
constexpr const char* kCreateDamaged =
    "CREATE TABLE IF NOT EXISTS settings_damaged(key, kind, value, damaged_at TEXT NOT NULL, reason TEXT NOT NULL)";
// Longer stored text (or key) is a bad value: nothing the game writes comes near it, and a huge one would
// stall the start and everything that reads it.
constexpr int kMaxTextBytes = 1 << 20;
// Opening and the last save at exit may wait this long for another tool's lock; saves from frames do not.
constexpr int kOpenWaitMs = Prefs::kLastSaveWaitMs;
// Bad rows named one by one in the log; the rest are counted.
constexpr size_t kBadRowsLogged = 20;

// Index order is the kind: 0 string, 1 int, 2 float.
using Value = std::variant<std::string, int, float>;

const char* KindName(const Value& v) {
  switch (v.index()) {
    case 0: return "string";
    case 1: return "int";
    default: return "float";
  }
}

// Bitwise for floats, so 0.0 -> -0.0 still counts as a change.
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Errors that say something about the machine (locks, disk, permissions), not about the file's
// contents: the file may be fine, so it must not be renamed aside.
bool IsEnvironmentError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// ReadOnly: the rows were read but the file cannot be written; they are kept in memory.
enum class Outcome { Ok, NotOurs, Failed, ReadOnly };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
};

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// At most a short prefix of outside text goes into the log, without control bytes or a cut character.
std::string Shown(std::string_view text) {
  constexpr size_t kShown = 40;
  size_t n = std::min(text.size(), kShown);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::string out(text.substr(0, n));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (n < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return "'" + out + "'";
}

std::string AsideStem(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return file.string() + ".corrupt-" + stamp;
}

bool PathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::function<void(const std::string&)>& StepHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void ReachedStep(const std::string& done) {
  if (StepHook()) StepHook()(done);
}

// A store's side files: its WAL and shared memory, and a rollback journal when it came from elsewhere.
constexpr const char* kSides[] = {"-wal", "-shm", "-journal"};

// A free name for a moved-aside set: neither it nor its -wal/-shm exist.
bool FreeAsideName(const fs::path& file, fs::path& aside, std::string& error) {
  const std::string stem = AsideStem(file);
  aside.clear();
  for (int n = 0; n < 10000 && aside.empty(); ++n) {
    fs::path candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
    if (!PathTaken(candidate) &&
        std::none_of(std::begin(kSides), std::end(kSides), [&](const char* s) { return PathTaken(candidate.string() + s); }))
      aside = candidate;
  }
  if (aside.empty()) error = "no free name for " + stem;
  return !aside.empty();
}

// Moves the file and its -wal/-shm aside, unwritten. The WAL must go too: left behind, it would be replayed
// into the fresh store. The set is linked under the new name first and unlinked after, the file before its
// WAL, so a kill at any point leaves the set whole in place (judged again at the next start) or whole under
// the new name, with at most a WAL and shm left beside no file, which StrayFiles moves on. Where links do
// not work, plain renames in the same order.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
  if (!FreeAsideName(file, aside, error)) return false;
  std::vector<std::pair<fs::path, fs::path>> moves{{file, aside}};
  for (const char* suffix : kSides)
    if (PathTaken(file.string() + suffix)) moves.emplace_back(file.string() + suffix, aside.string() + suffix);
  std::error_code ec;
  bool linked = true;
  for (auto& [from, to] : moves) {
    fs::create_hard_link(from, to, ec);
    if (ec) {
      linked = false;
      break;
    }
    ReachedStep("linked " + from.filename().string());
  }
  if (!linked) {
    // Undo partial links so the renames below find the names free.
    for (auto& [from, to] : moves) {
      std::error_code ignored;
      if (PathTaken(to) && fs::equivalent(from, to, ignored)) fs::remove(to, ignored);
    }
  }
  for (auto& [from, to] : moves) {
    if (linked) fs::remove(from, ec);
    else fs::rename(from, to, ec);
    if (ec) {
      error = "could not move " + Quoted(from) + ": " + ec.message();
      return false;
    }
    ReachedStep((linked ? "unlinked " : "renamed ") + from.filename().string());
  }
  return true;
}

// A -wal, -shm or -journal beside no store belongs to a store that is gone (or was moved aside by a run that
// was killed half-way): moved aside by itself, so a fresh store never replays it.
bool MoveStrays(const fs::path& file, std::string& error) {
  fs::path aside;
  for (const char* suffix : kSides) {
    const fs::path side = file.string() + suffix;
    if (!PathTaken(side)) continue;
    if (aside.empty() && !FreeAsideName(file, aside, error)) return false;
    std::error_code ec;
    fs::rename(side, aside.string() + suffix, ec);
    if (ec) {
      error = "could not move " + Quoted(side) + ": " + ec.message();
      return false;
    }
    Log::Warning("Prefs: " + Quoted(side) + " lay beside no store; moved it to " + Quoted(aside.string() + suffix));
  }
  return true;
}

struct Column {
  const char* name;
  const char* type;
  int notNull;
  int pk;
};
constexpr Column kSettingsColumns[] = {{"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
constexpr Column kDamagedColumns[] = {
    {"key", "", 0, 0}, {"kind", "", 0, 0}, {"value", "", 0, 0}, {"damaged_at", "TEXT", 1, 0}, {"reason", "TEXT", 1, 0}};

// A row that does not hold a value of its kind: skipped, and copied to settings_damaged.
struct BadRow {
  sqlite3_int64 rowid;
  std::string key;  // as shown in the log
  std::string reason;
};

}  // namespace

struct Prefs::Impl {
  sqlite3* db = nullptr;
  fs::path path;
  std::map<std::string, Value, std::less<>> values;
  // Keys whose row must be written (present in values) or deleted (absent) on Save.
  std::set<std::string, std::less<>> dirty;
  bool clearAll = false;
  // A failed save waits for the frames to retry it, after retryIn more frames.
  bool retry = false;
  int failures = 0, retryIn = 0;

  Statement begin, commit, rollback, update, upsert, remove, removeAll;

  ~Impl() { Detach(); }

  void Detach() {
    for (Statement* s : {&begin, &commit, &rollback, &update, &upsert, &remove, &removeAll}) {
      sqlite3_finalize(s->stmt);
      s->stmt = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    path.clear();
    retry = false;
    failures = 0;
  }

  void Forget() {
    values.clear();
    dirty.clear();
    clearAll = false;
  }

  // The reason for rc: SQLite's message when it is about rc, else the code's own text (never "not an error").
  std::string Why(int rc) const {
    if (db && rc != SQLITE_OK && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
  }

  Attempt Fail(int rc, bool fileExisted) const {
    bool notOurs = fileExisted && !IsEnvironmentError(rc);
    return {notOurs ? Outcome::NotOurs : Outcome::Failed, Why(rc)};
  }

  // Runs one statement and collects the first column of its rows.
  int Run(const char* sql, std::vector<std::string>* rows = nullptr) const {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      if (!rows) continue;
      const unsigned char* text = sqlite3_column_text(s.stmt, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static std::string Text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, col))) : "";
  }

  // Which of our tables exist; anything else in the schema (another table, a view, a trigger, an index of
  // its own) makes the file not ours: our writes would run through it.
  struct Layout {
    bool settings = false, damaged = false;
  };
  Attempt ReadLayout(Layout& layout, bool existed) const {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT type, lower(name), lower(tbl_name) FROM sqlite_master", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      const std::string type = Text(s.stmt, 0), name = Text(s.stmt, 1), table = Text(s.stmt, 2);
      const bool ours = table == "settings" || table == "settings_damaged";
      if (type == "table" && name == "settings") layout.settings = true;
      else if (type == "table" && name == "settings_damaged") layout.damaged = true;
      else if (type == "table" && name.rfind("sqlite_", 0) == 0) continue;
      else if (type == "index" && ours && name.rfind("sqlite_autoindex_", 0) == 0) continue;
      else if (type == "table") return {Outcome::NotOurs, "tables other than 'settings' ('" + name + "')"};
      else return {Outcome::NotOurs, (type == "index" ? "an " : "a ") + type + " '" + name + "' on '" + table + "'"};
    }
    if (rc != SQLITE_DONE) return Fail(rc, existed);
    return {};
  }

  // Empty when the table has exactly these columns, else what differs.
  template <size_t N>
  std::string CheckColumns(const char* table, const Column (&expected)[N]) const {
    Statement s;
    if (sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?1)", -1, &s.stmt,
                           nullptr) != SQLITE_OK)
      return sqlite3_errmsg(db);
    sqlite3_bind_text(s.stmt, 1, table, -1, SQLITE_STATIC);
    const std::string in = std::string(" of '") + table + "'";
    size_t n = 0;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      const std::string name = Text(s.stmt, 0), type = Text(s.stmt, 1);
      if (n >= N) return "extra column '" + name + "'" + in;
      const Column& want = expected[n++];
      if (name != want.name) return "column '" + name + "'" + in + " where '" + want.name + "' was expected";
      if (type != want.type)
        return "column '" + name + "'" + in + " is of type '" + type + "' where '" + want.type + "' was expected";
      if (sqlite3_column_int(s.stmt, 2) != want.notNull)
        return "column '" + name + "'" + in + (want.notNull ? " allows NULL where NOT NULL was expected"
                                                           : " is NOT NULL where NULL must be allowed");
      if (sqlite3_column_int(s.stmt, 3) != want.pk)
        return "column '" + name + "'" + in + (want.pk ? " is not the primary key" : " is part of the primary key");
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    if (n != N) return "missing columns" + in;
    return {};
  }

  // Loads every good row into out; a row that holds no value of its kind goes to bad.
  int LoadRows(std::map<std::string, Value, std::less<>>& out, std::vector<BadRow>& bad) const {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM settings", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      const sqlite3_int64 rowid = sqlite3_column_int64(s.stmt, 0);
      auto refuse = [&](std::string key, std::string why) { bad.push_back({rowid, std::move(key), std::move(why)}); };
      const int keyType = sqlite3_column_type(s.stmt, 1);
      if (keyType != SQLITE_TEXT) {
        refuse("#" + std::to_string(rowid), std::string("its key is ") + (keyType == SQLITE_BLOB ? "a BLOB" : "not text"));
        continue;
      }
      const int keyBytes = sqlite3_column_bytes(s.stmt, 1);
      const std::string_view keyView(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1)),
                                     static_cast<size_t>(keyBytes));
      if (keyBytes > kMaxTextBytes) {
        refuse(Shown(keyView), "its key is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        continue;
      }
      std::string key(keyView);
      const std::string kind = sqlite3_column_type(s.stmt, 2) == SQLITE_TEXT ? Text(s.stmt, 2) : "";
      const int type = sqlite3_column_type(s.stmt, 3);
      if (kind == "string" && type == SQLITE_TEXT) {
        const int bytes = sqlite3_column_bytes(s.stmt, 3);
        if (bytes > kMaxTextBytes) {
          refuse(Shown(key), "its text is " + std::to_string(bytes) + " bytes, above the " +
                                 std::to_string(kMaxTextBytes) + " a stored text may have");
          continue;
        }
        out[key] = Text(s.stmt, 3);
      } else if (kind == "int" && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s.stmt, 3);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          refuse(Shown(key), "its int " + std::to_string(v) + " does not fit 32 bits");
          continue;
        }
        out[key] = static_cast<int>(v);
      } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        // Someone editing by hand writes 1, not 1.0: accept integers as floats.
        const double v = sqlite3_column_double(s.stmt, 3);
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
          char shown[32];
          std::snprintf(shown, sizeof shown, "%g", v);
          refuse(Shown(key), std::string("its float ") + shown + " is out of a float's range");
          continue;
        }
        out[key] = static_cast<float>(v);
      } else {
        static const char* const kTypeNames[] = {"?", "an integer", "a float", "text", "a BLOB", "NULL"};
        const std::string shownKind = sqlite3_column_type(s.stmt, 2) == SQLITE_TEXT ? Shown(kind) : "not text";
        refuse(Shown(key), "kind " + shownKind + " with " + kTypeNames[type >= 1 && type <= 5 ? type : 0] + " value");
      }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Moves bad rows, whole, into settings_damaged in one transaction; false (logged by the caller) when the
  // file refused, and the rows then stay where they are.
  bool SetAside(const std::vector<BadRow>& bad, std::string& why) {
    int rc = Run("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = Run(kCreateDamaged);
    Statement copy, drop;
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db,
                              "INSERT INTO settings_damaged(key, kind, value, damaged_at, reason) "
                              "SELECT key, kind, value, datetime('now'), ?2 FROM settings WHERE rowid = ?1",
                              -1, &copy.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM settings WHERE rowid = ?1", -1, &drop.stmt, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < bad.size(); ++i) {
      for (sqlite3_stmt* st : {copy.stmt, drop.stmt}) {
        sqlite3_bind_int64(st, 1, bad[i].rowid);
        if (st == copy.stmt) sqlite3_bind_text(st, 2, bad[i].reason.data(), static_cast<int>(bad[i].reason.size()), SQLITE_STATIC);
        rc = sqlite3_step(st);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(st);
        if (rc != SQLITE_OK) break;
      }
    }
    if (rc == SQLITE_OK) rc = Run("COMMIT");
    if (rc == SQLITE_OK) return true;
    why = Why(rc);
    if (!sqlite3_get_autocommit(db)) Run("ROLLBACK");
    return false;
  }

  void ReportBadRows(const fs::path& file, const std::vector<BadRow>& bad, const std::string& fate) const {
    for (size_t i = 0; i < bad.size() && i < kBadRowsLogged; ++i)
      Log::Error("Prefs: " + Quoted(file) + ": row " + bad[i].key + " is a bad value (" + bad[i].reason +
                 "); it reads as missing, " + fate);
    if (bad.size() > kBadRowsLogged)
      Log::Error("Prefs: " + Quoted(file) + ": " + std::to_string(bad.size() - kBadRowsLogged) + " more bad row(s), " + fate);
  }

  // Keeps rows that were read from a file that cannot be written: memory-only from here.
  Attempt KeepInMemory(std::map<std::string, Value, std::less<>>& loaded, std::string why) {
    Detach();
    values = std::move(loaded);
    dirty.clear();
    clearAll = false;
    return {Outcome::ReadOnly, std::move(why)};
  }

  // Opens the file, validates it and loads it. Nothing is written before the file is known to be ours.
  Attempt Attach(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return {Outcome::NotOurs, "not a regular file"};
    if (std::string why; !existed && !MoveStrays(file, why)) return {Outcome::Failed, why};

    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    // Another tool reading the file holds its lock only briefly.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    // Closing would checkpoint a WAL into the file and delete it: until the file is known to be ours,
    // leave both as they are so they can be moved aside intact.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> rows;
    if ((rc = Run("PRAGMA quick_check", &rows)) != SQLITE_OK) return Fail(rc, existed);
    // A row breaking our table's CHECK or NOT NULL is one bad row, found again (and set aside) below.
    auto rowFault = [](const std::string& line) {
      return line.rfind("CHECK constraint failed in settings", 0) == 0 || line.rfind("NULL value in settings.", 0) == 0;
    };
    if (rows.empty() || (rows != std::vector<std::string>{"ok"} && !std::all_of(rows.begin(), rows.end(), rowFault)))
      return {Outcome::NotOurs, "quick_check: " + (rows.empty() ? std::string("no result") : rows[0])};

    Layout layout;
    if (Attempt a = ReadLayout(layout, existed); a.outcome != Outcome::Ok) return a;
    if (layout.settings) {
      if (std::string why = CheckColumns("settings", kSettingsColumns); !why.empty()) return {Outcome::NotOurs, why};
      Statement probe;
      if (sqlite3_prepare_v2(db, "SELECT rowid FROM settings", -1, &probe.stmt, nullptr) != SQLITE_OK)
        return {Outcome::NotOurs, "'settings' has no row ids"};
    }
    if (layout.damaged)
      if (std::string why = CheckColumns("settings_damaged", kDamagedColumns); !why.empty()) return {Outcome::NotOurs, why};

    std::map<std::string, Value, std::less<>> loaded;
    std::vector<BadRow> bad;
    if (layout.settings && (rc = LoadRows(loaded, bad)) != SQLITE_OK) return Fail(rc, existed);

    if (sqlite3_db_readonly(db, "main") == 1) {
      ReportBadRows(file, bad, "left in place");
      return KeepInMemory(loaded, "the file is read-only");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on a failure the machine causes (permissions, disk) keeps what was read.
    auto failAfterRead = [&](int code) {
      if (!IsEnvironmentError(code)) return Fail(code, existed);
      ReportBadRows(file, bad, "left in place");
      return KeepInMemory(loaded, Why(code));
    };
    rows.clear();
    if ((rc = Run("PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return failAfterRead(rc);
    if (rows.empty() || rows[0] != "wal")
      Log::Warning("Prefs: " + Quoted(file) + " could not switch to WAL; using '" +
                   (rows.empty() ? std::string("?") : rows[0]) + "' journal");
    if ((rc = Run("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failAfterRead(rc);
    if (!layout.settings && (rc = Run(kCreateTable)) != SQLITE_OK) return failAfterRead(rc);
    if (!bad.empty()) {
      std::string why;
      ReportBadRows(file, bad, SetAside(bad, why) ? "kept in settings_damaged" : "left in place (" + why + ")");
    }

    const std::pair<Statement*, const char*> prepared[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&update, "UPDATE settings SET value = ?3 WHERE key = ?1 AND kind = ?2"},
        {&upsert,
         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM settings WHERE key = ?1"},
        {&removeAll, "DELETE FROM settings"},
    };
    for (auto& [s, sql] : prepared) {
      // Kept for the life of the connection so a Save does not re-parse SQL.
      if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s->stmt, nullptr)) != SQLITE_OK)
        return Fail(rc, existed);
    }

    values = std::move(loaded);
    dirty.clear();
    clearAll = false;
    path = file;
    return {};
  }

  // The step's result code; the statement is reset for its next use.
  int Step(Statement& s) {
    int rc = sqlite3_step(s.stmt);
    // Read the reason before the reset: the next statement's success would overwrite it.
    lastWhy = rc == SQLITE_DONE ? std::string() : Why(rc);
    sqlite3_reset(s.stmt);
    // Bindings point into strings owned by the caller.
    sqlite3_clear_bindings(s.stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  std::string lastWhy;

  static void BindRow(sqlite3_stmt* s, const std::string& key, const Value& value) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, KindName(value), -1, SQLITE_STATIC);
    if (const std::string* text = std::get_if<std::string>(&value))
      sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    else if (const int* i = std::get_if<int>(&value))
      sqlite3_bind_int(s, 3, *i);
    else
      sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
  }

  int WriteRow(const std::string& key, const Value& value) {
    // Most saves change a value and keep its kind. That UPDATE leaves the kind column alone, so SQLite
    // skips the kind CHECK, whose IN list costs a temporary table per statement.
    BindRow(update.stmt, key, value);
    if (int rc = Step(update); rc != SQLITE_OK) return rc;
    if (sqlite3_changes(db) > 0) return SQLITE_OK;
    BindRow(upsert.stmt, key, value);
    return Step(upsert);
  }

  int DeleteRow(const std::string& key) {
    sqlite3_bind_text(remove.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(remove);
  }

  bool Save(int waitMs) {
    if (dirty.empty() && !clearAll) {
      retry = false;
      return true;
    }
    if (!db) {
      dirty.clear();
      clearAll = false;
      return true;
    }
    // A lock held elsewhere must not hold the frame: without a wait the save fails at once and is retried.
    sqlite3_busy_timeout(db, waitMs);
    int rc = Step(begin);
    if (rc == SQLITE_OK && clearAll) rc = Step(removeAll);
    for (auto it = dirty.begin(); rc == SQLITE_OK && it != dirty.end(); ++it) {
      auto found = values.find(*it);
      rc = found != values.end() ? WriteRow(*it, found->second) : DeleteRow(*it);
    }
    if (rc == SQLITE_OK) rc = Step(commit);
    if (rc != SQLITE_OK) {
      const std::string why = lastWhy;
      if (!sqlite3_get_autocommit(db)) Step(rollback);
      // Said once per run of failures; the frames retry with a growing pause, at most half a second or so.
      if (!retry)
        Log::Error("Prefs: saving " + std::to_string(dirty.size() + (clearAll ? 1 : 0)) + " change(s) to " +
                   Quoted(path) + " failed (" + why + "); they stay pending and are retried");
      retry = true;
      ++failures;
      retryIn = 1 << std::min(failures, 5);
      return false;
    }
    if (failures > 0)
      Log::Info("Prefs: saved to " + Quoted(path) + " after " + std::to_string(failures) + " failed attempt(s)");
    dirty.clear();
    clearAll = false;
    retry = false;
    failures = 0;
    return true;
  }

  void Set(const std::string& key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
      if (SameValue(it->second, value)) return;
      it->second = std::move(value);
    } else {
      values.emplace(key, std::move(value));
    }
    dirty.insert(key);
  }

  template <typename T>
  const T* Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}

Prefs::~Prefs() = default;

bool Prefs::Open(const fs::path& folder) {
  Close();
  Impl& m = *impl_;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("Prefs: cannot create folder " + Quoted(folder) + " (" + ec.message() + "); settings stay in memory");
    return false;
  }
  const fs::path file = folder / kFileName;
  Attempt attempt = m.Attach(file);
  if (attempt.outcome == Outcome::NotOurs) {
    m.Detach();
    fs::path aside;
    std::string error;
    if (!MoveAside(file, aside, error)) {
      Log::Error("Prefs: " + Quoted(file) + " is not a readable settings store (" + attempt.reason +
                 ") and could not be moved aside (" + error + "); settings stay in memory");
      return false;
    }
    Log::Error("Prefs: " + Quoted(file) + " is not a readable settings store (" + attempt.reason + "); moved it to " +
               Quoted(aside) + " and started a fresh one");
    attempt = m.Attach(file);
  }
  if (attempt.outcome == Outcome::ReadOnly) {
    Log::Warning("Prefs: " + Quoted(file) + " cannot be written (" + attempt.reason + "); its " +
                 std::to_string(m.values.size()) + " key(s) are used from memory and changes are not saved");
    return false;
  }
  if (attempt.outcome != Outcome::Ok) {
    m.Detach();
    m.Forget();
    Log::Error("Prefs: cannot open " + Quoted(file) + " (" + attempt.reason + "); settings stay in memory");
    return false;
  }
  Log::Info("Prefs: opened " + Quoted(file) + " with " + std::to_string(m.values.size()) + " key(s)");
  return true;
}

void Prefs::Close() {
  impl_->Detach();
  impl_->Forget();
}

bool Prefs::IsOpen() const { return impl_->db != nullptr; }

const fs::path& Prefs::FilePath() const { return impl_->path; }

void Prefs::SetString(const std::string& key, const std::string& value) { impl_->Set(key, value); }

void Prefs::SetInt(const std::string& key, int value) { impl_->Set(key, value); }

void Prefs::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log::Warning("Prefs: refused NaN for '" + key + "'");
    return;
  }
  impl_->Set(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : def;
}

int Prefs::GetInt(const std::string& key, int def) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : def;
}

bool Prefs::HasKey(const std::string& key) const { return impl_->values.find(key) != impl_->values.end(); }

void Prefs::DeleteKey(const std::string& key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->dirty.insert(key);
}

void Prefs::DeleteAll() {
  // Memory plus pending deletes describe the file, so with both empty it is already empty.
  if (impl_->values.empty() && impl_->dirty.empty()) return;
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->clearAll = true;
}

bool Prefs::Save(int waitMs) { return impl_->Save(std::max(waitMs, 0)); }

void Prefs::RetryFailedSave() {
  Impl& m = *impl_;
  if (!m.retry || --m.retryIn > 0) return;
  m.Save(0);
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

size_t Prefs::PendingCount() const { return impl_->dirty.size() + (impl_->clearAll ? 1 : 0); }

void Prefs::SetMoveAsideStepHook(std::function<void(const std::string& step)> hook) { StepHook() = std::move(hook); }

}  // namespace eng

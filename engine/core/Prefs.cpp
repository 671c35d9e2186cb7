#include "eng/core/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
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

enum class Outcome { Ok, NotOurs, Failed };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
};

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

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

// Moves the file and its -wal/-shm aside. The WAL must go too: left behind, it would be replayed into
// the fresh store.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
  const std::string stem = AsideStem(file);
  aside.clear();
  for (int n = 0; n < 10000 && aside.empty(); ++n) {
    fs::path candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
    if (!PathTaken(candidate) && !PathTaken(candidate.string() + "-wal") && !PathTaken(candidate.string() + "-shm"))
      aside = candidate;
  }
  if (aside.empty()) {
    error = "no free name for " + stem;
    return false;
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (!PathTaken(side)) continue;
    fs::rename(side, aside.string() + suffix, ec);
    if (ec) {
      error = "could not move " + Quoted(side) + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

struct Prefs::Impl {
  sqlite3* db = nullptr;
  fs::path path;
  std::map<std::string, Value, std::less<>> values;
  // Keys whose row must be written (present in values) or deleted (absent) on Save.
  std::set<std::string, std::less<>> dirty;
  bool clearAll = false;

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
  }

  void Forget() {
    values.clear();
    dirty.clear();
    clearAll = false;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  Attempt Fail(int rc, bool fileExisted) const {
    bool notOurs = fileExisted && !IsEnvironmentError(rc);
    return {notOurs ? Outcome::NotOurs : Outcome::Failed, Error()};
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

  // Empty when the table has exactly our columns, else what differs.
  std::string CheckColumns() const {
    struct Column {
      const char* name;
      const char* type;
      int pk;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};
    Statement s;
    if (sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('settings')", -1,
                           &s.stmt, nullptr) != SQLITE_OK)
      return Error();
    size_t n = 0;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(s.stmt, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
      };
      if (n >= std::size(kExpected)) return "extra column '" + text(0) + "'";
      const Column& want = kExpected[n++];
      if (text(0) != want.name || text(1) != want.type || sqlite3_column_int(s.stmt, 2) != 1 ||
          sqlite3_column_int(s.stmt, 3) != want.pk)
        return "column '" + text(0) + "' where '" + want.name + "' was expected";
    }
    if (rc != SQLITE_DONE) return Error();
    if (n != std::size(kExpected)) return "missing columns";
    return {};
  }

  // Loads every row; empty when all are well-formed, else the first bad one.
  std::string LoadRows(std::map<std::string, Value, std::less<>>& out, int& rc) const {
    Statement s;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return Error();
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      if (sqlite3_column_type(s.stmt, 0) != SQLITE_TEXT) return "a key that is not text";
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
      const unsigned char* kindText = sqlite3_column_text(s.stmt, 1);
      std::string_view kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
      int type = sqlite3_column_type(s.stmt, 2);
      if (kind == "string" && type == SQLITE_TEXT) {
        const unsigned char* t = sqlite3_column_text(s.stmt, 2);
        out[key] = std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s.stmt, 2)));
      } else if (kind == "int" && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s.stmt, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
          return "key '" + key + "' holds an int out of range";
        out[key] = static_cast<int>(v);
      } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        // Someone editing by hand writes 1, not 1.0: accept integers as floats.
        out[key] = static_cast<float>(sqlite3_column_double(s.stmt, 2));
      } else {
        return "key '" + key + "' has kind '" + std::string(kind) + "' with a value that does not fit";
      }
    }
    if (rc != SQLITE_DONE) return Error();
    rc = SQLITE_OK;
    return {};
  }

  // Opens the file, validates it and loads it. Nothing is written before the file is known to be ours.
  Attempt Attach(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return {Outcome::NotOurs, "not a regular file"};

    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    // Another tool reading the file holds its lock only briefly.
    sqlite3_busy_timeout(db, 2000);
    // Closing would checkpoint a WAL into the file and delete it: until the file is known to be ours,
    // leave both as they are so they can be moved aside intact.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> rows;
    if ((rc = Run("PRAGMA quick_check", &rows)) != SQLITE_OK) return Fail(rc, existed);
    if (rows.size() != 1 || rows[0] != "ok")
      return {Outcome::NotOurs, "quick_check: " + (rows.empty() ? std::string("no result") : rows[0])};

    rows.clear();
    rc = Run("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
             &rows);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    const bool hasTable = !rows.empty();
    if (hasTable) {
      if (rows.size() != 1 || rows[0] != "settings") return {Outcome::NotOurs, "tables other than 'settings'"};
      if (std::string why = CheckColumns(); !why.empty()) return {Outcome::NotOurs, why};
    }

    std::map<std::string, Value, std::less<>> loaded;
    if (hasTable) {
      std::string why = LoadRows(loaded, rc);
      if (rc != SQLITE_OK) return Fail(rc, existed);
      if (!why.empty()) return {Outcome::NotOurs, why};
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rows.clear();
    if ((rc = Run("PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return Fail(rc, existed);
    if (rows.empty() || rows[0] != "wal")
      Log::Warning("Prefs: " + Quoted(file) + " could not switch to WAL; using '" +
                   (rows.empty() ? std::string("?") : rows[0]) + "' journal");
    if ((rc = Run("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc, existed);
    if (!hasTable && (rc = Run(kCreateTable)) != SQLITE_OK) return Fail(rc, existed);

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

  bool Step(Statement& s) {
    int rc = sqlite3_step(s.stmt);
    sqlite3_reset(s.stmt);
    // Bindings point into strings owned by the caller.
    sqlite3_clear_bindings(s.stmt);
    return rc == SQLITE_DONE;
  }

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

  bool WriteRow(const std::string& key, const Value& value) {
    // Most saves change a value and keep its kind. That UPDATE leaves the kind column alone, so SQLite
    // skips the kind CHECK, whose IN list costs a temporary table per statement.
    BindRow(update.stmt, key, value);
    if (!Step(update)) return false;
    if (sqlite3_changes(db) > 0) return true;
    BindRow(upsert.stmt, key, value);
    return Step(upsert);
  }

  bool DeleteRow(const std::string& key) {
    sqlite3_bind_text(remove.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(remove);
  }

  void Save() {
    if (dirty.empty() && !clearAll) return;
    if (!db) {
      dirty.clear();
      clearAll = false;
      return;
    }
    bool ok = Step(begin);
    if (ok && clearAll) ok = Step(removeAll);
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
      auto found = values.find(*it);
      ok = found != values.end() ? WriteRow(*it, found->second) : DeleteRow(*it);
    }
    if (ok) ok = Step(commit);
    if (!ok) {
      std::string why = Error();
      if (!sqlite3_get_autocommit(db)) Step(rollback);
      Log::Error("Prefs: saving " + std::to_string(dirty.size() + (clearAll ? 1 : 0)) + " change(s) to " +
                 Quoted(path) + " failed (" + why + "); they stay pending");
      return;
    }
    dirty.clear();
    clearAll = false;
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

void Prefs::Save() { impl_->Save(); }

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

size_t Prefs::PendingCount() const { return impl_->dirty.size() + (impl_->clearAll ? 1 : 0); }

}  // namespace eng

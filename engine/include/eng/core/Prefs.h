#pragma once
// Stored key-value settings. Every value lives in memory (gets never touch the disk); Save writes the
// changed rows of <folder>/settings.db in one transaction. The file is plain SQLite, readable by the
// sqlite3 CLI: settings(key TEXT PRIMARY KEY, kind 'string'|'int'|'float', value).
//
// Not thread-safe: the owner (the main thread) does all reads and writes.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Prefs {
 public:
  // A memory-only store: works fully, Save just forgets what is pending.
  Prefs();
  // Does not save: unsaved writes are dropped.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens (or creates) <folder>/settings.db and loads every row, replacing what the store held. A file
  // that is not a readable settings store (not SQLite, damaged, or with tables, views, triggers or indexes
  // of its own) is renamed to settings.db.corrupt-<yyyyMMdd-HHmmss>[-N] (with its -wal/-shm files) and a
  // fresh store starts; the log says so. A single row that holds no value of its kind (unknown kind, an int
  // beyond 32 bits, a BLOB, a text above 1 MB) is a bad value: logged, moved whole into the table
  // settings_damaged with the time and the reason, and read as missing; the other rows load. Returns false
  // when no file backs the store: none can be made there (folder not writable, file locked by another
  // process...), and the store stays empty; or the file can be read but not written, and its rows are kept
  // in memory only (logged).
  bool Open(const std::filesystem::path& folder);
  // Drops unsaved writes and leaves an empty memory-only store.
  void Close();
  bool IsOpen() const;
  // The file in use; empty while memory-only.
  const std::filesystem::path& FilePath() const;

  // Setting a key with another kind replaces its kind. A NaN float is refused (logged): SQLite stores
  // NaN as NULL.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // A missing key, or one stored with another kind, gives def.
  std::string GetString(const std::string& key, const std::string& def = "") const;
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.f) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the pending changes in one transaction; true when none is left pending. It waits at most waitMs
  // for a lock another process holds (none by default: a save from a frame never holds the frame). On
  // failure (logged once per run of failures) the changes stay pending, for the next Save or for
  // RetryFailedSave.
  bool Save(int waitMs = 0);
  // The wait of a last save: at exit, or from a tool that runs no frames.
  static constexpr int kLastSaveWaitMs = 2000;
  // Called once a frame by the engine: after a failed Save, saves again after a pause that grows with each
  // failure (2 to 32 frames). With no failed Save it does nothing, so unsaved writes stay unsaved.
  void RetryFailedSave();
  // Sorted by bytes.
  std::vector<std::string> Keys() const;
  // Keys changed or deleted since the last Save; a pending DeleteAll counts as one more.
  size_t PendingCount() const;

  // For tests: called after each step of moving a store aside ("linked settings.db", "unlinked
  // settings.db-wal"...), so a test can stop the process there as a kill would.
  static void SetMoveAsideStepHook(std::function<void(const std::string& step)> hook);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
// Stored key-value settings. Every value lives in memory (gets never touch the disk); Save writes the
// changed rows of <folder>/settings.db in one transaction. The file is plain SQLite, readable by the
// sqlite3 CLI: settings(key TEXT PRIMARY KEY, kind 'string'|'int'|'float', value).
//
// Not thread-safe: the owner (the main thread) does all reads and writes.
#include <cstddef>
#include <filesystem>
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
  // that is not a readable settings store is renamed to settings.db.corrupt-<yyyyMMdd-HHmmss>[-N] (with its
  // -wal/-shm files) and a fresh store starts; the log says so. Returns false only when no store can be
  // made there (folder not writable, file locked by another process...): the store then stays empty and
  // memory-only.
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
  // Writes the pending changes in one transaction. On failure (logged) they stay pending for the next Save.
  void Save();
  // Sorted by bytes.
  std::vector<std::string> Keys() const;
  // Keys changed or deleted since the last Save; a pending DeleteAll counts as one more.
  size_t PendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

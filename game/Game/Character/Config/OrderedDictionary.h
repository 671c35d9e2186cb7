#pragma once
// A string-keyed dictionary that keeps insertion order and finds by string view without allocating:
// parameter sets are walked in their built order and read by name every frame.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game::Character::Config {

template <class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  Entry& front() { return entries_.front(); }
  const Entry& front() const { return entries_.front(); }

  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  V* Find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Replaces in place (keeping the position), or appends.
  V& Set(std::string_view key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    entries_.emplace_back(std::string(key), std::move(value));
    index_.emplace(entries_.back().first, entries_.size() - 1);
    return entries_.back().second;
  }
  // The entry, appended default-made when new.
  V& operator[](std::string_view key) {
    if (V* v = Find(key)) return *v;
    return Set(key, V{});
  }
  bool Remove(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Reindex() {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Game::Character::Config

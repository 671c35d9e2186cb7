#pragma once
// A multicast callback list: listeners are called in the order they subscribed, and remove themselves by token.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler h) {
    int token = next_++;
    entries_.push_back({token, std::move(h)});
    return token;
  }
  void Remove(int token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->token == token) {
        entries_.erase(it);
        return;
      }
  }
  void Clear() { entries_.clear(); }
  bool HasListeners() const { return !entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  // Calls a snapshot: listeners added or removed during the call take effect next time.
  void operator()(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e.handler) e.handler(args...);
  }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

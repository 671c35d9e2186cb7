#pragma once
// Event lists: calls set in scene data (target object, reflected method, argument) followed by listeners
// added from code. Scene calls run first, in order; added listeners after them, in the order added, and
// one added twice runs twice.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/Reflection.h"

namespace eng {

struct PersistentCall {
  Ref<Object> target;  // a game object or one of its components
  std::string method;
  MessageArg argument;
  bool dynamic = false;  // pass the event's own value instead of argument
};

namespace detail {
void InvokePersistent(const PersistentCall& call, const MessageArg& eventValue);
void ReadCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& ctx);
Json WriteCalls(const std::vector<PersistentCall>& calls);
void CopyCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst, const CloneMap& map);
template <class T>
MessageArg ToArg(const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>)
    return MessageArg(v);
  else
    return MessageArg();
}
}  // namespace detail

template <class... A>
class EventListOf {
 public:
  std::vector<PersistentCall> calls;

  // Returns an id for RemoveListener.
  int AddListener(std::function<void(A...)> f) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(f)});
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(A... args) {
    MessageArg value;
    if constexpr (sizeof...(A) == 1) ((value = detail::ToArg(args)), ...);
    // A call may add or remove listeners, or destroy the list's owner at once: this invocation works on
    // copies taken before the first call.
    auto persistent = calls;
    auto copy = listeners_;
    for (const PersistentCall& c : persistent) detail::InvokePersistent(c, value);
    for (auto& [id, f] : copy)
      if (f) f(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(A...)>>> listeners_;
  int nextId_ = 1;
};

using EventList = EventListOf<>;

}  // namespace eng

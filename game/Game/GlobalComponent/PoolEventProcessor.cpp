/*
 * Keeps a list of callbacks per object and runs it once, when the object is about to return to its
 * pool. Adding relies on PoolEvent equality to drop duplicates; invoking removes the whole list
 * before the first call, so callbacks added meanwhile land in a fresh list for the next return.
 */
#include "Game/GlobalComponent/PoolEventProcessor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include "eng/core/Log.h"

namespace Game::GlobalComponent {

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

PoolEventProcessor::PoolEvent::PoolEvent(std::function<void(eng::GameObject*)> fn) : fn_(std::move(fn)) {
  // Copies carry the serial along and so stay equal to each other, while each newly wrapped
  // function gets its own number.
  if (fn_) serial_ = g_nextSerial++;
}

bool PoolEventProcessor::PoolEvent::operator==(const PoolEvent& o) const {
  // Two empty callbacks are equal; an empty one never equals a filled one.
  if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
  if (target_ || o.target_)
    return target_ == o.target_ && targetType_ && o.targetType_ && *targetType_ == *o.targetType_ && op_ == o.op_;
  return serial_ == o.serial_;
}

void PoolEventProcessor::PoolEvent::operator()(eng::GameObject* obj) const {
  // Bind records liveness only for engine objects. During a return the throw ends up as a log
  // entry in InvokeBeforeReturnToPoolEvents.
  if (targetLive_ && !targetLive_->alive)
    throw eng::MissingReferenceError("the target of this before-return callback has been destroyed");
  fn_(obj);
}

void PoolEventProcessor::AddBeforeReturnToPoolEvent(const eng::GameObject* obj, const PoolEvent& callback) {
  if (!obj) return;
  auto& list = beforeReturnToPoolEvent[obj->GetInstanceID()];
  if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(eng::GameObject* obj) {
  if (!obj) return;
  auto it = beforeReturnToPoolEvent.find(obj->GetInstanceID());
  if (it == beforeReturnToPoolEvent.end()) return;
  // Taken out first: a callback may register for the copy's next return, or return other copies.
  std::vector<PoolEvent> list = std::move(it->second);
  beforeReturnToPoolEvent.erase(it);
  for (auto e = list.rbegin(); e != list.rend(); ++e) {
    // An empty callback can be listed, and calling it would throw.
    if (!*e) continue;
    try {
      (*e)(obj);
    } catch (const std::exception& ex) {
      eng::Log::Error(std::string(ex.what()) + "\n" + "  in a before-return callback of '" + obj->name() + "'");
    } catch (...) {
      eng::Log::Error(std::string("unknown exception") + "\n" + "  in a before-return callback of '" + obj->name() + "'");
    }
  }
}

int PoolEventProcessor::Count(const eng::GameObject* obj) const {
  if (!obj) return 0;
  auto it = beforeReturnToPoolEvent.find(obj->GetInstanceID());
  return it == beforeReturnToPoolEvent.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Game::GlobalComponent

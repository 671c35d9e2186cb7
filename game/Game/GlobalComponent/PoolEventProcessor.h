#pragma once
// One-shot callbacks that run just before a pooled copy goes back to its pool.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "eng/core/GameObject.h"

namespace Game::GlobalComponent {

class PoolEventProcessor {
 public:
  // A callback taking the object about to go back. Two callbacks are equal when they name the same
  // target and the same operation, so registering a bound member twice keeps one.
  class PoolEvent {
   public:
    PoolEvent() = default;
    // A callback of its own; copies of it compare equal, other callbacks do not.
    PoolEvent(std::function<void(eng::GameObject*)> fn);  // NOLINT: built from lambdas at call sites
    // A member operation of a target; a target that is an engine object must still exist when called.
    template <class T>
    static PoolEvent Bind(T* target, void (T::*op)(eng::GameObject*));

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const PoolEvent& o) const;
    void operator()(eng::GameObject* obj) const;

   private:
    std::function<void(eng::GameObject*)> fn_;
    const void* target_ = nullptr;
    const std::type_info* targetType_ = nullptr;
    std::array<unsigned char, 16> op_{};
    uint64_t serial_ = 0;  // for callbacks without a target
    std::shared_ptr<eng::detail::Liveness> targetLive_;
  };

  // Appends the callback to the object's list unless an equal one is already listed.
  void AddBeforeReturnToPoolEvent(const eng::GameObject* obj, const PoolEvent& callback);
  // Runs the object's callbacks newest first, each at most once; a failing one is logged and the rest still run.
  void InvokeBeforeReturnToPoolEvents(eng::GameObject* obj);
  // Callbacks waiting for the object's next return.
  int Count(const eng::GameObject* obj) const;
  void Clear() { beforeReturnToPoolEvent.clear(); }

 private:
  // By instance id: ids are never reused, so a list never passes to an object made where a destroyed one was.
  std::unordered_map<int, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};

template <class T>
PoolEventProcessor::PoolEvent PoolEventProcessor::PoolEvent::Bind(T* target, void (T::*op)(eng::GameObject*)) {
  static_assert(sizeof(op) <= sizeof(std::array<unsigned char, 16>));
  PoolEvent e;
  if (!target || !op) return e;
  e.target_ = target;
  e.targetType_ = &typeid(T);
  std::memcpy(e.op_.data(), &op, sizeof(op));
  if constexpr (std::is_base_of_v<eng::Object, T>) e.targetLive_ = static_cast<const eng::Object*>(target)->Liveness();
  e.fn_ = [target, op](eng::GameObject* obj) { (target->*op)(obj); };
  return e;
}

}  // namespace Game::GlobalComponent

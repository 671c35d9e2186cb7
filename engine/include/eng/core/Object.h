#pragma once
// Base of everything in a scene, and weak handles that read as absent once the object is destroyed.
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

class TypeInfo;

// Raised when code touches an object through a handle after the object was destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct Liveness {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const TypeInfo& GetType() const = 0;
  virtual const std::string& name() const = 0;
  virtual void SetName(const std::string& name) = 0;

  int GetInstanceID() const { return instanceId_; }
  // True once destroyed (the memory may live on until the end of the frame).
  bool IsDestroyed() const { return !liveness_->alive; }
  const std::shared_ptr<detail::Liveness>& Liveness() const { return liveness_; }

 protected:
  void MarkDestroyed() { liveness_->alive = false; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<detail::Liveness> liveness_;
  int instanceId_;
};

// A weak handle: reads as null once its object is destroyed ("a destroyed object counts as absent").
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }  // NOLINT: implicit by design, like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), live_(o.live_) {}

  void Reset(T* p = nullptr) {
    ptr_ = p;
    live_ = p ? static_cast<const Object*>(p)->Liveness() : nullptr;
  }
  T* get() const { return (live_ && live_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReferenceError("the object of this reference has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT
  // Set once, destroyed since: differs from a reference never set.
  bool IsDangling() const { return live_ && !live_->alive; }

  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Liveness> live_;
};

// True when p is null or destroyed.
inline bool IsAbsent(const Object* p) { return p == nullptr || p->IsDestroyed(); }

}  // namespace eng

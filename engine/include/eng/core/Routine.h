#pragma once
// Routines: C++20 coroutines that wait across frames. A routine belongs to the component it was started
// on; it ends when that component's object turns inactive or the component is destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace eng {

class Behaviour;

struct NextFrame {};            // resumes in the next frame's routine pass (also while paused)
struct EndOfFrame {};           // after this frame's rendering
struct WaitForFixedUpdate {};   // in the next physics step
struct WaitForSeconds {         // game time: held by a pause, never in the frame it began
  float seconds;
};
struct WaitForSecondsRealtime {  // real time, ignores the time scale
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

namespace detail {
struct RoutineState;
struct WaitRoutineDone {
  std::shared_ptr<RoutineState> other;
};
using WaitKind = std::variant<std::monostate, NextFrame, EndOfFrame, WaitForFixedUpdate, WaitForSeconds,
                              WaitForSecondsRealtime, WaitUntil, WaitWhile, WaitRoutineDone>;

// Shared by the chain of nested coroutines of one started routine.
struct RoutineState {
  std::coroutine_handle<> top;      // owned: destroying it destroys the whole chain
  std::coroutine_handle<> current;  // innermost suspended coroutine
  WaitKind wait;
  int waitFrame = 0;   // frame the wait began in
  double due = 0;      // game or real time it is due at
  Behaviour* owner = nullptr;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  std::exception_ptr error;
  long id = 0;
};
void SetWait(RoutineState& s, WaitKind w);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && p.state && !p.state->error) {
          p.state->current = p.continuation;
          return p.continuation;
        }
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      if (state) state->error = std::current_exception();
    }

    template <class W>
    struct WaitAwaiter {
      promise_type* p;
      W w;
      bool await_ready() { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) {
        p->state->current = h;
        detail::SetWait(*p->state, std::move(w));
      }
      void await_resume() {}
    };
    template <class W>
      requires(std::is_constructible_v<detail::WaitKind, W> && !std::is_same_v<std::decay_t<W>, detail::WaitRoutineDone>)
    WaitAwaiter<std::decay_t<W>> await_transform(W&& w) {
      return {this, std::forward<W>(w)};
    }
    WaitAwaiter<NextFrame> await_transform(std::nullptr_t) { return {this, NextFrame{}}; }

    // co_await AnotherRoutine(): runs it inside this one, resuming here when it ends.
    struct NestedAwaiter {
      promise_type* p;
      std::coroutine_handle<promise_type> child;  // owned
      NestedAwaiter(promise_type* pp, std::coroutine_handle<promise_type> c) : p(pp), child(c) {}
      NestedAwaiter(const NestedAwaiter&) = delete;
      ~NestedAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() { return !child; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) {
        auto& cp = child.promise();
        cp.state = p->state;
        cp.continuation = h;
        p->state->current = child;
        return child;
      }
      void await_resume() {}
    };
    NestedAwaiter await_transform(Routine&& r);

    // co_await handle: waits for a routine started elsewhere to end.
    WaitAwaiter<detail::WaitRoutineDone> await_transform(const class RoutineHandle& h);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Takes the coroutine out (the scheduler owns it from then on).
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Names a started routine: for StopRoutine and for waiting on it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->done; }
  explicit operator bool() const { return static_cast<bool>(state_); }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
  return NestedAwaiter(this, r.Release());
}

inline Routine::promise_type::WaitAwaiter<detail::WaitRoutineDone> Routine::promise_type::await_transform(
    const RoutineHandle& h) {
  return {this, detail::WaitRoutineDone{h.state()}};
}

}  // namespace eng

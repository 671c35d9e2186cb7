// Delayed calls and routines: calls of a reflected method by name after a delay (kept in a heap by due
// time), and routines resumed when their wait ends in one of the frame's routine phases.
#include <algorithm>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// Heap order: the earliest due first, then the earliest scheduled.
constexpr auto LaterInvoke = [](const auto& a, const auto& b) {
  // The standard heap functions keep the greatest entry at the front, so ordering by "later" puts
  // the earliest call there. Of two calls both due at 2.0, the one with seq 4 runs before the one
  // with seq 7.
  return a.due > b.due || (a.due == b.due && a.seq > b.seq);
};
}  // namespace

// ---------------------------------------------------------------- delayed calls

bool Engine::ScheduleInvoke(Behaviour& b, const std::string& method, float delay, float period) {
  if (!b.GetType().FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + b.GetType().name + "." + method + " couldn't be called.");
    return false;
  }
  // A negative delay counts as zero. The liveness flag is stored beside the raw pointer so that a
  // destroyed owner can be detected without touching it.
  PushInvoke({&b, b.Liveness(), method, time_.Now() + std::max(0.f, delay), period, time_.frameCount, invokeSeq_++});
  return true;
}

// A null method matches all calls of b. Entries are only marked, since taking one out of the
// middle would break the heap order.
void Engine::CancelInvokes(const Behaviour& b, const std::string* method) {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == &b && (!method || e.method == *method)) {
      e.cancelled = true;
      ++cancelledInvokes_;
    }
  // Held entries are outside the heap, so they do not add to cancelledInvokes_.
  for (auto& e : invokesHeld_)
    if (e.owner == &b && (!method || e.method == *method)) e.cancelled = true;
  // Cancelled entries leave the heap as they come up; sweep them once they are half of it.
  if (cancelledInvokes_ > 16 && cancelledInvokes_ * 2 > invokes_.size()) {
    // With 40 entries the sweep starts at the 21st cancelled one, as 20 * 2 is not above 40.
    // Erasing breaks the heap order, hence the rebuild.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.live->alive; });
    std::make_heap(invokes_.begin(), invokes_.end(), LaterInvoke);
    cancelledInvokes_ = 0;
  }
}

bool Engine::HasInvoke(const Behaviour& b, const std::string* method) const {
  auto mine = [&](const InvokeEntry& e) {
    return !e.cancelled && e.live->alive && e.owner == &b && (!method || e.method == *method);
  };
  return std::any_of(invokes_.begin(), invokes_.end(), mine) ||
         std::any_of(invokesHeld_.begin(), invokesHeld_.end(), mine);
}

void Engine::PushInvoke(InvokeEntry e) {
  invokes_.push_back(std::move(e));
  std::push_heap(invokes_.begin(), invokes_.end(), LaterInvoke);
}

Engine::InvokeEntry Engine::PopInvoke() {
  std::pop_heap(invokes_.begin(), invokes_.end(), LaterInvoke);
  InvokeEntry e = std::move(invokes_.back());
  invokes_.pop_back();
  return e;
}

void Engine::RunInvokes() {
  const double now = time_.time;
  const int frame = time_.frameCount;
  // Calls made this frame wait for the next; a zero-period call runs once per pass. Both are held aside
  // (still cancellable) and go back into the heap when the pass ends.
  while (!invokes_.empty()) {
    const InvokeEntry& top = invokes_.front();
    if (top.cancelled || !top.live->alive) {
      if (top.cancelled && cancelledInvokes_ > 0) --cancelledInvokes_;
      PopInvoke();
      continue;
    }
    if (top.due > now) break;
    InvokeEntry e = PopInvoke();
    if (e.frame >= frame) {
      invokesHeld_.push_back(std::move(e));
      continue;
    }
    Behaviour* owner = e.owner;
    // Copied because e is moved away below, before the call uses the name.
    const std::string method = e.method;
    // A negative period matches neither branch, so such a call runs once and is gone.
    if (e.period == 0) {
      e.due = now;
      invokesHeld_.push_back(std::move(e));
    } else if (e.period > 0) {
      // Rescheduled before the call, so the method can cancel its own repeat. The due time
      // advances by the period, not from now: due 1.0, period 0.5 and now 2.25 give three calls in
      // this pass (1.0, 1.5, 2.0) and leave 2.5.
      e.due += e.period;
      PushInvoke(std::move(e));
    }
    const MethodInfo* m = owner->GetType().FindMethod(method);
    if (m) Guard(owner, method.c_str(), [&] { m->call(owner, {}); });
  }
  // Pushed only after the loop: these entries are already due, so inside it they would come
  // straight back to the front and the pass would never end.
  for (InvokeEntry& e : invokesHeld_)
    if (!e.cancelled && e.live->alive) PushInvoke(std::move(e));
  invokesHeld_.clear();
}

// ---------------------------------------------------------------- routines

void detail::SetWait(RoutineState& s, WaitKind w) {
  // Deadlines are fixed when the wait begins. waitFrame holds a frame count, except for
  // WaitForFixedUpdate, where it holds the step count that RunRoutineSet compares with its own.
  Engine& e = Engine::Current();
  s.waitFrame = e.time().frameCount;
  s.due = 0;
  if (auto* ws = std::get_if<WaitForSeconds>(&w)) s.due = e.time().Now() + ws->seconds;
  if (auto* wr = std::get_if<WaitForSecondsRealtime>(&w)) s.due = e.time().realtime + wr->seconds;
  if (std::holds_alternative<WaitForFixedUpdate>(w)) s.waitFrame = e.time().stepCount;
  s.wait = std::move(w);
}

// Runs the body up to its first wait before returning, so the routine may already be done when the
// caller gets the handle. The handle is empty when r is invalid or the owner is destroyed or
// inactive.
RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine r) {
  if (!r.valid()) return {};
  if (owner.IsDestroyed() || !owner.gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + owner.gameObject()->name() +
               "' is inactive!");
    return {};
  }
  auto state = std::make_shared<detail::RoutineState>();
  auto h = r.Release();
  h.promise().state = state.get();
  state->top = h;
  state->current = h;
  state->owner = &owner;
  state->id = routineSeq_++;
  routines_.push_back(state);
  ResumeRoutine(state);
  return RoutineHandle(state);
}

void Engine::ResumeRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done || s->stopRequested) return;
  // A body that suspends without setting a new wait is then treated by RunRoutineSet like one
  // waiting for the next frame.
  s->wait = std::monostate{};
  s->running = true;
  // The body may destroy its owner, so the error log below goes through a handle instead of the
  // raw pointer.
  Ref<Behaviour> owner(s->owner);
  s->current.resume();
  s->running = false;
  if (s->error) {
    try {
      std::rethrow_exception(s->error);
    } catch (const std::exception& e) {
      LogCallbackError(owner.get(), "routine", e.what());
    } catch (...) {
      LogCallbackError(owner.get(), "routine", "unknown exception");
    }
    s->error = nullptr;
    s->done = true;
  }
  if (s->done || s->stopRequested) FinishRoutine(s);
}

void Engine::FinishRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->running) {
    s->stopRequested = true;  // destroyed once its body returns control
    return;
  }
  s->done = true;
  auto it = std::find(routines_.begin(), routines_.end(), s);
  if (it != routines_.end()) routines_.erase(it);
  if (s->top) {
    // top is emptied and done is set before the destroy, because destructors of the body's locals
    // may call back here; a second entry then finds nothing to destroy.
    auto top = std::exchange(s->top, {});
    top.destroy();
  }
}

void Engine::StopRoutine(const RoutineHandle& h) {
  if (h.state() && !h.state()->done) FinishRoutine(h.state());
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
  // Collected first, since FinishRoutine erases from routines_ and would break a loop over it.
  std::vector<std::shared_ptr<detail::RoutineState>> mine;
  for (auto& s : routines_)
    if (s->owner == &owner) mine.push_back(s);
  for (auto& s : mine) FinishRoutine(s);
}

void Engine::RunRoutineSet(RoutinePhase phase) {
  // The copy keeps the states alive while bodies start and stop routines. Routines started during
  // the pass are not in it and wait for a later one.
  auto snapshot = routines_;
  const int frame = time_.frameCount;
  const int pass = time_.stepCount;
  for (auto& s : snapshot) {
    if (s->done || s->stopRequested || s->running) continue;
    bool ready = false;
    // The waitFrame < frame test holds back waits begun in this frame: a WaitForSeconds of 0 begun
    // in frame 10 is due at once but resumes in frame 11 at the earliest.
    std::visit(
        [&](auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, EndOfFrame>) ready = phase == RoutinePhase::EndOfFrame;
          else if constexpr (std::is_same_v<W, WaitForFixedUpdate>) ready = phase == RoutinePhase::FixedStep && s->waitFrame < pass;
          else if (phase != RoutinePhase::Frame) ready = false;
          else if constexpr (std::is_same_v<W, NextFrame> || std::is_same_v<W, std::monostate>)
            ready = s->waitFrame < frame;
          else if constexpr (std::is_same_v<W, WaitForSeconds>)
            ready = s->waitFrame < frame && time_.time >= s->due;
          else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
            ready = s->waitFrame < frame && time_.realtime >= s->due;
          else if constexpr (std::is_same_v<W, WaitUntil>) {
            if (s->waitFrame < frame) {
              Guard(s->owner, "routine predicate", [&] { ready = !w.predicate || w.predicate(); });
            }
          } else if constexpr (std::is_same_v<W, WaitWhile>) {
            if (s->waitFrame < frame) {
              Guard(s->owner, "routine predicate", [&] { ready = !w.predicate || !w.predicate(); });
            }
          } else if constexpr (std::is_same_v<W, detail::WaitRoutineDone>)
            ready = !w.other || w.other->done;
        },
        s->wait);
    if (ready) ResumeRoutine(s);
  }
}

}  // namespace eng

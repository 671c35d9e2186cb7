// The engine and its frame: the phases in their fixed order, the per-frame callback lists, the start
// queue, host messages and application messages. Lifecycle and routines have their own sources.
#include "eng/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"
#include "eng/core/Time.h"

namespace eng {

namespace {
// Frame and Shutdown switch this to their own engine while they run, so callbacks that use
// Engine::Current reach the engine that called them.
Engine* g_current = nullptr;

uint64_t SortKey(const Component* c) {
  // Objects in creation order, components in their order on the object.
  GameObject* go = c->gameObject();
  // Object 3 with component index 2 gives 3 * 65536 + 2 = 196610, which sorts before everything on
  // object 4, starting at 262144. The index has only the low 16 bits.
  return (go->creationOrder() << 16) | static_cast<uint64_t>(go->ComponentIndex(c) & 0xFFFF);
}
}  // namespace

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }
void Engine::SetCurrent(Engine* e) { g_current = e; }

Engine::Engine() : prefs_(std::make_unique<Prefs>()) {
  kept_ = std::make_unique<Scene>();
  kept_->name_ = "DontDestroyOnLoad";
  kept_->kind_ = Scene::Kind::Kept;
  kept_->loaded_ = true;
  kept_->handle_ = nextSceneHandle_++;
  templates_ = std::make_unique<Scene>();
  templates_->name_ = "Templates";
  templates_->kind_ = Scene::Kind::Templates;
  templates_->handle_ = nextSceneHandle_++;
  dataDir_ = Assets::DefaultDataDir();
  if (!g_current) g_current = this;
}

Engine::~Engine() {
  Engine* prev = g_current;
  g_current = this;
  if (!shutDown_) Shutdown();
  // The pointer must not outlive this engine; if another one was current, it is put back.
  g_current = (prev == this) ? nullptr : prev;
}

void Engine::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
  Subsystem* raw = s.get();
  subsystems_[t] = std::move(s);
  ordered_.push_back(raw);
  // Subsystems with equal Order() keep the order in which they were added.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
}

void Engine::LogCallbackError(const Object* o, const char* callback, const char* what) {
  std::string who = "?";
  std::string type = "?";
  if (o) {
    type = o->GetType().name;
    if (auto* c = dynamic_cast<const Component*>(o)) who = c->gameObject() ? c->gameObject()->name() : "?";
    else who = o->name();
  }
  Log::Exception(type + " on '" + who + "' in " + callback + ": " + what);
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(float realDt) {
  if (shutDown_) return;
  Engine* prev = g_current;
  g_current = this;
  TimeState& t = time_;
  if (realDt < 0) realDt = 0;
  // A changed time scale takes effect only here, so all phases of one frame see the same value.
  t.timeScale = t.pendingTimeScale;
  t.frameCount++;
  t.realtime += realDt;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  // With a maximum of 0.1 and a scale of 2, a real step of 0.5 gives deltaTime 0.2, while
  // unscaledDeltaTime stays 0.5.
  float clamped = std::min(realDt, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;

  // Each subsystem loop walks a copy, because a callback that adds a subsystem would change
  // ordered_ under it.
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "frame begin", [&] { s->OnFrameBegin(); });
  AdvanceAsyncLoads();
  // Start points come before physics, Update and LateUpdate, so a component enabled in one phase
  // is started before the next of these runs.
  RunStartPoint();
  RunPhysicsSteps();
  RunStartPoint();
  RunList(updateList_, &Behaviour::Update, "Update");
  RunInvokes();
  RunRoutineSet(RoutinePhase::Frame);
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "animation", [&] { s->OnAfterRoutines(); });
  RunStartPoint();
  RunList(lateList_, &Behaviour::LateUpdate, "LateUpdate");
  DrainHostMessages();
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "after late update", [&] { s->OnAfterLateUpdate(); });
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "render", [&] { s->OnRenderBegin(); });
  RunList(guiList_, &Behaviour::OnGUI, "OnGUI");
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "render end", [&] { s->OnRenderEnd(); });
  RunRoutineSet(RoutinePhase::EndOfFrame);
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "frame end", [&] { s->OnFrameEnd(); });
  // Destroys wait until the frame's callbacks are done. The second pass takes whatever was queued
  // by the first one's hooks or during the scene switch.
  ProcessDestroys();
  ProcessSceneSwitch();
  ProcessDestroys();
  prefs_->RetryFailedSave();
  // If no engine was current before the frame, this one stays current.
  g_current = prev ? prev : this;
}

void Engine::RunPhysicsSteps() {
  TimeState& t = time_;
  stats_.physicsSteps = 0;
  // The step clock catches up with the frame clock and never passes it (both exact sums of floats).
  while (t.fixedDeltaTime > 0 && t.fixedTime + static_cast<double>(t.fixedDeltaTime) <= t.time) {
    // With a step of 0.02, fixedTime 1.00 and time 1.05, steps run at 1.02 and 1.04; 1.06 would
    // pass the frame clock. The clock advances first, so FixedUpdate sees the time of its own
    // step.
    t.fixedTime += t.fixedDeltaTime;
    t.stepCount++;
    stats_.physicsSteps++;
    t.inFixedStep = true;
    RunStartPoint();
    RunList(fixedList_, &Behaviour::FixedUpdate, "FixedUpdate");
    RunRoutineSet(RoutinePhase::FixedStep);
    for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "physics step", [&] { s->OnPhysicsStep(); });
    t.inFixedStep = false;
  }
}

Engine::CallbackList& Engine::List(uint32_t bit) {
  switch (bit) {
    case kCbFixedUpdate: return fixedList_;
    case kCbUpdate: return updateList_;
    case kCbLateUpdate: return lateList_;
    default: return guiList_;
  }
}

void Engine::ListAdd(Behaviour* b, uint32_t bits) {
  for (uint32_t bit : {kCbFixedUpdate, kCbUpdate, kCbLateUpdate, kCbOnGUI}) {
    // listed_ has a bit for each list the behaviour is in, pending entries included, so adding it
    // twice has no effect.
    if (!(bits & bit) || (b->listed_ & bit)) continue;
    b->listed_ |= bit;
    CallbackList& l = List(bit);
    // Inserting now would shift the slots RunList is walking. The behaviour waits in pending and
    // gets its first call in the list's next run.
    if (l.iterating) {
      l.pending.push_back(b);
      continue;
    }
    uint64_t key = SortKey(b);
    // A behaviour that sorts last is appended; the others need the search for their place.
    if (l.items.empty() || SortKey(l.items.back()) < key) {
      l.items.push_back(b);
    } else {
      auto it = std::lower_bound(l.items.begin(), l.items.end(), key, [](Behaviour* x, uint64_t k) {
        return x == nullptr || SortKey(x) < k;
      });
      l.items.insert(it, b);
    }
  }
}

void Engine::ListRemove(Behaviour* b, uint32_t bits) {
  for (uint32_t bit : {kCbFixedUpdate, kCbUpdate, kCbLateUpdate, kCbOnGUI}) {
    if (!(bits & bit) || !(b->listed_ & bit)) continue;
    b->listed_ &= ~bit;
    CallbackList& l = List(bit);
    auto pit = std::find(l.pending.begin(), l.pending.end(), b);
    // A pending behaviour has not reached items yet, so there is nothing more to remove.
    if (pit != l.pending.end()) {
      l.pending.erase(pit);
      continue;
    }
    auto it = std::find(l.items.begin(), l.items.end(), b);
    if (it == l.items.end()) continue;
    // Erasing during a run would move later entries down and make RunList skip one, so the slot is
    // blanked and compacted afterwards.
    if (l.iterating) {
      *it = nullptr;
      l.holes = true;
    } else {
      l.items.erase(it);
    }
  }
}

void Engine::RunList(CallbackList& l, void (Behaviour::*fn)(), const char* name) {
  l.iterating = true;
  size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = l.items[i];
    // An earlier callback in this same run may have removed this behaviour.
    if (!b) continue;
    Guard(b, name, [&] { (b->*fn)(); });
  }
  l.iterating = false;
  if (l.holes) {
    l.items.erase(std::remove(l.items.begin(), l.items.end(), nullptr), l.items.end());
    l.holes = false;
  }
  if (!l.pending.empty()) {
    auto pending = std::move(l.pending);
    l.pending.clear();
    for (Behaviour* b : pending) {
      // ListAdd ignores a behaviour whose bit is set, so the bit is cleared before the real
      // insertion.
      b->listed_ &= ~l.bit;
      ListAdd(b, l.bit);
    }
  }
}

void Engine::RunStartPoint() {
  // Components queued by a Start call are handled in this same loop.
  while (!startQueue_.empty()) {
    Ref<Component> r = std::move(startQueue_.front());
    startQueue_.pop_front();
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    // It was disabled while waiting. startQueued_ is already clear, so the next enable queues it
    // again.
    if (!c->enabledCalled_) continue;
    if (!c->started_) {
      // Set before the call: if Start turns its component off and on again, EnableComponent adds
      // it to the lists instead of queueing a second Start.
      c->started_ = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
    // Start may have destroyed or disabled the component, so both are checked before it joins the
    // callback lists.
    if (r && c->enabledCalled_)
      if (auto* b = dynamic_cast<Behaviour*>(c)) ListAdd(b, b->GetType().callbacks);
  }
}

// ---------------------------------------------------------------- host messages

void Engine::PostHostMessage(const std::string& objectName, const std::string& method, const std::string& value) {
  // The lock allows posting from other threads; delivery waits for DrainHostMessages in the frame.
  std::lock_guard lock(hostMutex_);
  hostMessages_.push_back({objectName, method, value});
}

// The result tells only whether the object was found, not whether it handled the message.
bool Engine::DeliverMessage(const std::string& objectName, const std::string& method, const MessageArg& arg) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    Log::Warning("message " + method + " for '" + objectName + "' dropped: no active object has that name");
    return false;
  }
  go->SendMessage(method, arg, SendMessageOptions::RequireReceiver);
  return true;
}

void Engine::DrainHostMessages() {
  std::vector<HostMessage> msgs;
  {
    // The lock covers just the swap. A receiver can post again without deadlock, and its message
    // waits for the next drain.
    std::lock_guard lock(hostMutex_);
    msgs.swap(hostMessages_);
  }
  for (auto& m : msgs) DeliverMessage(m.object, m.method, m.value);
}

// ---------------------------------------------------------------- application

void Engine::NotifyAll(const char* callback, const std::function<void(Behaviour&)>& call) {
  // Handles: a receiver may destroy others.
  std::vector<Ref<Behaviour>> all;
  ForEachObject([&](GameObject& g) {
    for (auto& c : g.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
    return true;
  });
  for (auto& r : all)
    if (Behaviour* b = r.get()) Guard(b, callback, [&] { call(*b); });
}

void Engine::SetApplicationFocus(bool focused) {
  NotifyAll("OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SetApplicationPause(bool paused) {
  NotifyAll("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  Engine* prev = g_current;
  g_current = this;
  // Quit reaches every component before anything is disabled or destroyed.
  NotifyAll("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
  // Scenes go before the kept objects, and both before the subsystems, so hooks run during
  // unloading still find the subsystems in place.
  for (auto& s : scenes_) UnloadScene(*s);
  scenes_.clear();
  UnloadScene(*kept_);
  std::vector<GameObject*> roots = templates_->GetRootGameObjects();
  // Passing false skips the OnDisable and OnDestroy calls for templates.
  for (GameObject* r : roots) DestroyObjectNow(r, false);
  routines_.clear();
  invokes_.clear();
  invokesHeld_.clear();
  activeScene_ = nullptr;
  shutDown_ = true;
  // ordered_ holds raw pointers to what subsystems_ owns, so it is emptied first.
  ordered_.clear();
  subsystems_.clear();
  g_current = prev;
}

}  // namespace eng

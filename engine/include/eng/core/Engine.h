#pragma once
// The engine: scenes, the frame loop in its fixed order, time, delayed calls, routines and destroys.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/Routine.h"
#include "eng/core/Scene.h"

namespace eng {

class Prefs;
struct SceneLoadContext;

// An engine module (physics, animation, audio, rendering...) hooked into the phases of the frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual int Order() const { return 0; }  // lower runs first within a phase
  virtual void OnFrameBegin() {}           // input polling, pointer events
  virtual void OnPhysicsStep() {}          // after the step callbacks and step routines
  virtual void OnAfterRoutines() {}        // navigation agents, animators
  virtual void OnAfterLateUpdate() {}      // audio sync
  virtual void OnRenderBegin() {}          // draw the scene; the GUI pass follows
  virtual void OnRenderEnd() {}            // after the GUI pass: present, capture
  virtual void OnFrameEnd() {}             // after end-of-frame routines, before destroys
  virtual void OnSceneUnloaded(Scene&) {}
};

struct FrameStats {
  int physicsSteps = 0;  // steps run in the last frame
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the static interfaces (Time, SceneManager, GameObject::Find...) talk to.
  static Engine& Current();
  static Engine* CurrentOrNull();
  static void SetCurrent(Engine* e);

  // Runs one frame of realDt seconds of wall time.
  void Frame(float realDt);
  // Delivers quit to every component, then tears everything down.
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetApplicationFocus(bool focused);
  void SetApplicationPause(bool paused);

  // ---- data and folders ----
  void SetDataDir(const std::filesystem::path& p) { dataDir_ = p; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void SetPersistentDir(const std::filesystem::path& p) { persistentDir_ = p; }
  const std::filesystem::path& persistentDir() const { return persistentDir_; }
  Prefs& prefs() { return *prefs_; }
  // Reads data/build.json. Missing or broken: an error and an empty list.
  bool LoadBuildList();
  void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
  const std::vector<BuildEntry>& buildList() const { return buildList_; }

  // ---- subsystems ----
  // One made while a phase runs joins from the next phase on.
  template <class T>
  T* GetSubsystem() const {
    auto it = subsystems_.find(std::type_index(typeid(T)));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T, class... A>
  T& GetOrCreateSubsystem(A&&... args) {
    if (T* s = GetSubsystem<T>()) return *s;
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *p;
    AddSubsystem(std::type_index(typeid(T)), std::move(p));
    return ref;
  }

  // ---- scenes ----
  Scene* activeScene() const { return activeScene_; }
  Scene& keptScene() { return *kept_; }
  Scene& templateScene() { return *templates_; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  // Makes an empty loaded scene and, when none is active, makes it active (tests build scenes in code).
  Scene& CreateScene(const std::string& name);
  void RequestLoad(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> RequestUnload(const std::string& name);
  int FindBuildIndex(const std::string& name) const;
  void SetActiveScene(Scene* s);
  // Template (prefab) by resource path, loaded once into template storage; nullptr with an error when missing.
  GameObject* LoadTemplate(const std::string& path);
  // Reads a scene or template file's objects into a scene; returns the roots in file order.
  std::vector<GameObject*> LoadObjectsInto(Scene& scene, const Json& file, const std::string& origin);

  int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> f);
  int AddSceneUnloaded(std::function<void(Scene&)> f);
  int AddActiveSceneChanged(std::function<void(Scene*, Scene*)> f);
  // A load that ended without a scene (not on the build list, file missing or unreadable), by scene name,
  // at the end of the frame; the scenes already loaded stay as they were.
  int AddSceneLoadFailed(std::function<void(const std::string&)> f);
  void RemoveSceneCallback(int id);

  // ---- objects ----
  GameObject* NewObject(Scene& scene, const std::string& name);
  GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent);
  void Destroy(Object* o, float delay = 0);
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(GameObject* go);
  // Pre-order walk over active (or all) objects of loaded scenes, then kept objects.
  void ForEachObject(const std::function<bool(GameObject&)>& f, bool includeInactive = false) const;

  // ---- lifecycle hooks used by GameObject and Component ----
  void OnActivationChanged(const std::vector<GameObject*>& changed);
  void OnComponentAdded(Component& c);
  void OnEnabledChanged(Component& c);
  // Runs one engine callback, catching and logging anything it throws.
  template <class F>
  void Guard(const Object* o, const char* callback, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogCallbackError(o, callback, e.what());
    } catch (...) {
      LogCallbackError(o, callback, "unknown exception");
    }
  }
  void LogCallbackError(const Object* o, const char* callback, const char* what);

  // ---- delayed calls ----
  bool ScheduleInvoke(Behaviour& b, const std::string& method, float delay, float period);
  void CancelInvokes(const Behaviour& b, const std::string* method);
  bool HasInvoke(const Behaviour& b, const std::string* method) const;

  // ---- routines ----
  RoutineHandle StartRoutine(Behaviour& owner, Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutinesOf(const Behaviour& owner);
  size_t routineCount() const { return routines_.size(); }

  // ---- host messages: from any thread, delivered after late update ----
  void PostHostMessage(const std::string& objectName, const std::string& method, const std::string& value);
  // Calls `method` on every component of the first active object named objectName that has it.
  bool DeliverMessage(const std::string& objectName, const std::string& method, const MessageArg& arg);

  // ---- time ----
  // Clocks are summed in double: float sums drift apart by seconds over an hour of play. The deltas and
  // the values the game reads (Time::time() and the rest) stay single precision.
  struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1, pendingTimeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int stepCount = 0;
    bool inFixedStep = false;
    // Game time as code running now sees it: the step's time inside a physics step, else the frame's.
    double Now() const { return inFixedStep ? fixedTime : time; }
  };
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  const FrameStats& lastFrame() const { return stats_; }
  // Lets real time run on while the main thread is blocked (tests move it by hand).
  void AdvanceRealtime(double seconds) { time_.realtime += seconds; }

 private:
  struct CallbackList {
    explicit CallbackList(uint32_t b) : bit(b) {}
    uint32_t bit;
    std::vector<Behaviour*> items;
    std::vector<Behaviour*> pending;
    bool iterating = false;
    bool holes = false;
  };
  struct InvokeEntry {
    Behaviour* owner;
    std::shared_ptr<detail::Liveness> live;
    std::string method;
    double due;
    float period;  // < 0: once
    int frame;
    long seq;
    bool cancelled = false;
  };
  // One file of a scene: the scene's own, or one it includes. Each keeps its own ids.
  struct ScenePart {
    std::shared_ptr<Json> file;  // held apart: this header sees the JSON type declared only
    std::string origin;
  };
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    std::unique_ptr<Scene> scene;        // being filled (async)
    std::vector<ScenePart> parts;        // the scene's file first
    size_t part = 0;                     // the file being made
    size_t made = 0;                     // objects made of that file
    bool parsed = false;
    bool failed = false;
    int readyFrame = -1;
    std::shared_ptr<SceneLoadContext> ctx;
  };

  void AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s);
  void NotifyAll(const char* callback, const std::function<void(Behaviour&)>& call);
  GameObject* InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays, Scene* scene);
  CallbackList& List(uint32_t bit);
  void ListAdd(Behaviour* b, uint32_t bits);
  void ListRemove(Behaviour* b, uint32_t bits);
  void RunList(CallbackList& list, void (Behaviour::*fn)(), const char* name);
  void RunStartPoint();
  void RunPhysicsSteps();
  // Where a routine's wait may end: the frame's pass after Update, each physics step, the end of the frame.
  enum class RoutinePhase { Frame, FixedStep, EndOfFrame };
  void RunInvokes();
  void PushInvoke(InvokeEntry e);
  InvokeEntry PopInvoke();
  void RunRoutineSet(RoutinePhase phase);
  void ResumeRoutine(const std::shared_ptr<detail::RoutineState>& s);
  void FinishRoutine(const std::shared_ptr<detail::RoutineState>& s);
  void DrainHostMessages();
  void ProcessDestroys();
  void ProcessSceneSwitch();
  void AdvanceAsyncLoads();
  void ActivateLoadedScene(PendingLoad& p);
  void ReportLoadFailed(const std::string& name);
  void UnloadScene(Scene& s);
  void DestroyObjectNow(GameObject* go, bool notify);
  void DestroyComponentNow(Component* c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void ComponentBecameActive(Component& c);
  bool ParseSceneFile(const std::string& name, Json& out, std::string& path);
  // Appends the files that the parts name under "include" (a data path or a list of them), each once.
  void AddSceneIncludes(std::vector<ScenePart>& parts);
  void MoveToScene(GameObject* root, Scene& target);

  TimeState time_;
  FrameStats stats_;
  std::filesystem::path dataDir_, persistentDir_;
  std::unique_ptr<Prefs> prefs_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_, templates_;
  std::map<std::string, GameObject*> templateByPath_;
  std::vector<std::string> templatesLoading_;  // the chain being read, to refuse a template inside itself
  Scene* activeScene_ = nullptr;
  int nextSceneHandle_ = 1;

  std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> ordered_;

  CallbackList fixedList_{kCbFixedUpdate}, updateList_{kCbUpdate}, lateList_{kCbLateUpdate}, guiList_{kCbOnGUI};
  std::deque<Ref<Component>> startQueue_;  // handles: a destroyed entry reads null

  // Delayed calls, a heap by due time then order of scheduling: the pass takes the earliest until none is due.
  std::vector<InvokeEntry> invokes_;
  std::vector<InvokeEntry> invokesHeld_;  // set aside during a pass: made this frame, or a zero-period call that ran
  size_t cancelledInvokes_ = 0;           // cancelled entries still in the heap, swept when they are half of it
  long invokeSeq_ = 0;

  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  long routineSeq_ = 0;

  struct DelayedDestroy {
    Object* o;
    std::shared_ptr<detail::Liveness> live;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;

  std::vector<PendingLoad> loads_;
  std::vector<std::string> unloads_;

  struct HostMessage {
    std::string object, method, value;
  };
  std::mutex hostMutex_;
  std::vector<HostMessage> hostMessages_;

  int nextCallbackId_ = 1;
  std::map<int, std::function<void(Scene&, LoadSceneMode)>> loadedCallbacks_;
  std::map<int, std::function<void(Scene&)>> unloadedCallbacks_;
  std::map<int, std::function<void(Scene*, Scene*)>> activeChangedCallbacks_;
  std::map<int, std::function<void(const std::string&)>> loadFailedCallbacks_;

  bool quitRequested_ = false;
  bool shutDown_ = false;
  uint64_t nextObjectOrder_ = 1;
  friend class GameObject;
  friend class Transform;
  friend struct SceneLoadContext;
};

// ---- free functions in the style game code expects ----
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
  GameObject* go = Instantiate(component->gameObject(), parent, false);
  return go ? go->GetComponent<T>() : nullptr;
}
void Destroy(Object* o, float delay = 0);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject* go);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Current().ForEachObject(
      [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine::Current().ForEachObject(
      [&](GameObject& go) {
        go.GetComponents(out);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace eng

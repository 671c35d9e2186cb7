#pragma once
// The scene's pools of template copies, keyed by template name. Copies are made ahead of need, handed out
// at a position and rotation, taken back, and never destroyed by the pool.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Game/GlobalComponent/IInitable.h"
#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/PoolEventProcessor.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Engine.h"

namespace Game::GlobalComponent {

class PoolManager : public eng::Behaviour {
  ENG_TYPE(PoolManager, eng::Behaviour)

 public:
  static constexpr int kDefaultInitialCount = 2;
  static constexpr int kDefaultMaximumCount = 100;
  static constexpr int kRefillCount = 3;
  static constexpr float kRefillPeriod = 0.6f;
  static constexpr float kDebugDumpPeriod = 10.0f;

  class PoolConfig {
   public:
    eng::Ref<eng::GameObject> Prefab;
    int InitialCount = kDefaultInitialCount;
    int MaximumCount = kDefaultMaximumCount;
    // Exact types of the template root's components that implement IInitable, one per component, in order.
    std::vector<const eng::TypeInfo*> InitableComponents;

    eng::GameObject* Wrapper() const { return wrapper.get(); }
    int ItemsInUse() const { return itemsInUse; }

   private:
    friend class PoolManager;
    eng::Ref<eng::GameObject> wrapper;
    int itemsInUse = 0;
    std::string poolName;
    bool keepsLocalPlacement = false;  // user-interface copies move with their local placement
  };

  struct PoolFillRequest {
    std::vector<eng::Ref<eng::GameObject>>* VacantObjects = nullptr;
    PoolConfig* Config = nullptr;
    int ToFillCount = 0;
  };

  // Scene data: record when each copy was taken and dump the list every 10 s.
  bool IsDebug = false;
  // Snapshot of the copies in use, refreshed by the debug dump.
  std::vector<eng::Ref<eng::GameObject>> DebugArray;
  int TotalItemsCount = 0;
  int ItemInUseCount = 0;

  static void Reflect(eng::TypeBuilder<PoolManager>& t);

  // The registered manager; throws "PoolManager is not initialized" when there is none.
  static PoolManager& Instance();
  // The registered manager or nullptr, without throwing.
  static PoolManager* InstanceOrNull();

  // Creates the template's pool with that many copies unless a pool of its name exists.
  void InitPoolingPrefab(eng::GameObject* prefab, int initialCount = kDefaultInitialCount);
  void InitPoolingPrefab(const eng::Component* prefab, int initialCount = kDefaultInitialCount) {
    InitPoolingPrefab(prefab ? prefab->gameObject() : nullptr, initialCount);
  }

  // Takes a copy of the template (creating its pool with 2 copies when needed).
  eng::GameObject* GetFromPool(eng::GameObject* prefab, const eng::Vector3& position, const eng::Quaternion& rotation);
  eng::GameObject* GetFromPool(eng::GameObject* prefab) {
    return GetFromPool(prefab, eng::Vector3::zero(), eng::Quaternion::identity());
  }
  template <class T>
  T* GetFromPool(T* prefab, const eng::Vector3& position, const eng::Quaternion& rotation) {
    static_assert(std::is_base_of_v<eng::Component, T>);
    eng::GameObject* go = GetFromPool(prefab ? prefab->gameObject() : nullptr, position, rotation);
    return go->GetComponent<T>();
  }
  template <class T>
  T* GetFromPool(T* prefab) {
    return GetFromPool(prefab, eng::Vector3::zero(), eng::Quaternion::identity());
  }
  template <class T>
  T* GetFromPool(eng::GameObject* prefab, const eng::Vector3& position, const eng::Quaternion& rotation) {
    return GetFromPool(prefab, position, rotation)->GetComponent<T>();
  }
  template <class T>
  T* GetFromPool(eng::GameObject* prefab) {
    return GetFromPool(prefab)->GetComponent<T>();
  }

  // Takes a copy from an existing pool by name; throws "No such pool named <name>" when there is none
  // or the pool is at its maximum with nothing vacant.
  eng::GameObject* GetFromPoolNotInitable(const std::string& poolName, const eng::Vector3& position,
                                          const eng::Quaternion& rotation);
  template <class T>
  T* GetFromPoolNotInitable(const std::string& poolName, const eng::Vector3& position,
                            const eng::Quaternion& rotation) {
    return GetFromPoolNotInitable(poolName, position, rotation)->GetComponent<T>();
  }

  // True when taken back, or when the object already lies in a pool.
  bool ReturnToPool(eng::GameObject* obj);
  bool ReturnToPool(const eng::Component* c) { return ReturnToPool(c ? c->gameObject() : nullptr); }
  // Gives the copy back after that many seconds of game time; true when the copy is in use now.
  bool ReturnToPoolWithDelay(eng::GameObject* obj, float delay);
  bool ReturnToPoolWithDelay(const eng::Component* c, float delay) {
    return ReturnToPoolWithDelay(c ? c->gameObject() : nullptr, delay);
  }

  // A one-shot callback for the copy's next return; false when the object is missing or not in use.
  bool AddBeforeReturnEvent(eng::GameObject* obj, const PoolEventProcessor::PoolEvent& callback);
  bool AddBeforeReturnEvent(const eng::Component* c, const PoolEventProcessor::PoolEvent& callback) {
    return AddBeforeReturnEvent(c ? c->gameObject() : nullptr, callback);
  }
  // A callback of its own, from a lambda.
  template <class F>
    requires(std::is_invocable_v<F, eng::GameObject*> && !std::is_same_v<std::decay_t<F>, PoolEventProcessor::PoolEvent>)
  bool AddBeforeReturnEvent(eng::GameObject* obj, F&& callback) {
    return AddBeforeReturnEvent(obj, PoolEventProcessor::PoolEvent(std::function<void(eng::GameObject*)>(std::forward<F>(callback))));
  }
  template <class F>
    requires(std::is_invocable_v<F, eng::GameObject*> && !std::is_same_v<std::decay_t<F>, PoolEventProcessor::PoolEvent>)
  bool AddBeforeReturnEvent(const eng::Component* c, F&& callback) {
    return AddBeforeReturnEvent(c ? c->gameObject() : nullptr, std::forward<F>(callback));
  }

  // The template of a copy in use, or nullptr.
  eng::GameObject* PrefabOf(const eng::GameObject* obj) const;
  // True while the object is handed out by a pool.
  bool IsInUse(const eng::GameObject* obj) const;
  // Which take of its pool the object is in (each take a new number), 0 while it is not handed out. A late
  // answer compares it to tell the use that asked from a later one.
  uint64_t UseOf(const eng::GameObject* obj) const;

  // Fills the slots with the components T of copies in use, in order of taking; returns how many were written.
  template <class T>
  int GetItemInUse(std::span<T*> items) const;

  PoolConfig* GetConfig(const eng::GameObject* prefab) const;
  PoolConfig* GetConfig(const std::string& poolName) const;

  // Pending refills, oldest first.
  const std::list<PoolFillRequest>& FillRequests() const { return fillRequests; }
  // Vacant copies of a pool (0 when there is no such pool).
  int VacantCount(const std::string& poolName) const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct InUse {
    std::string pool;
    PoolConfig* config = nullptr;
    eng::Ref<eng::GameObject> object;
    std::list<eng::Ref<eng::GameObject>>::iterator active;
    std::optional<float> takenAt;  // seconds since the level loaded, recorded while IsDebug
    uint64_t use = 0;      // which take this is, so a late delayed return cannot end a later use
    bool returning = false;
  };

  using Singleton = SceneSingleton<PoolManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

  eng::GameObject* MakeCopy(PoolConfig& config, std::vector<eng::Ref<eng::GameObject>>& vacant);
  int CompleteFillRequest(PoolFillRequest& request);
  void AutoFill();
  void DebugDump();
  InUse* FindInUse(const eng::GameObject* obj);
  const InUse* FindInUse(const eng::GameObject* obj) const;
  void ForgetDestroyedInUse();
  void CallInit(eng::GameObject* copy, const PoolConfig& config);
  void CallDeInit(eng::GameObject* copy, const PoolConfig& config);
  eng::Routine DelayedReturn(eng::Ref<eng::GameObject> obj, uint64_t use, float delay);

  std::unordered_map<std::string, std::vector<eng::Ref<eng::GameObject>>> storage;
  // By instance id: ids are never reused, so a record can only be its own copy's.
  std::unordered_map<int, InUse> itemsInUse;
  std::list<eng::Ref<eng::GameObject>> activeItems;
  std::unordered_map<std::string, std::unique_ptr<PoolConfig>> poolConfigsByName;
  std::list<PoolFillRequest> fillRequests;
  PoolEventProcessor eventProcessor;
  std::optional<SlowUpdateProc> slowUpdateProc;
  std::optional<SlowUpdateProc> autoFillUpdateProc;
  uint64_t nextUse = 1;
};

template <class T>
int PoolManager::GetItemInUse(std::span<T*> items) const {
  int written = 0;
  for (const auto& ref : activeItems) {
    if (written >= static_cast<int>(items.size())) break;
    eng::GameObject* go = ref.get();
    if (!go) continue;
    if (T* c = go->GetComponent<T>()) items[static_cast<size_t>(written++)] = c;
  }
  return written;
}

}  // namespace Game::GlobalComponent

/*
 * Lends out copies of templates and takes them back, with one pool per template name. A take
 * creates the pool on first use, moves a vacant copy into itemsInUse, activates it and calls Init
 * on its IInitable components. A return runs the other way: before-return callbacks, deactivation,
 * DeInit, then back to the vacant list under the pool's holder. Two timers driven by FixedUpdate
 * refill pools that ran empty and produce the debug list.
 */
#include "Game/GlobalComponent/PoolManager.h"

#include <charconv>
#include <utility>

#include "Game/Managers/GameManager.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Fields.h"

namespace Game::GlobalComponent {

namespace {

// User-interface objects carry a rectangle transform; the UI module names it so.
bool HasRectTransform(const eng::GameObject& go) {
  // Walks up the base types as well, so a type derived from the rectangle transform also counts.
  for (const auto& c : go.components())
    for (const eng::TypeInfo* t = &c->GetType(); t; t = t->base)
      if (t->name == "RectTransform") return true;
  return false;
}

void Reparent(eng::GameObject* go, eng::Transform* parent, bool keepLocal) {
  go->transform()->SetParent(parent, !keepLocal);
}

std::string FormatSeconds(float s) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range it reports.
  auto r = std::to_chars(buf, buf + sizeof buf, s);
  return std::string(buf, r.ptr);
}

// Every IInitable component of the copy's root, in the order of the pool's type list, each called once
// even when the list names it twice (two components of one type, or a subtype listed before its base).
template <class F>
void ForEachInitable(eng::GameObject* copy, const std::vector<const eng::TypeInfo*>& types, F&& call) {
  for (size_t i = 0; i < types.size(); ++i) {
    // Indexed, with the size read again on each pass, because a callback may add components to the
    // copy.
    for (size_t k = 0; k < copy->components().size(); ++k) {
      eng::Component* c = copy->components()[k].get();
      if (c->IsDestroyed() || !c->GetType().IsSubclassOf(*types[i])) continue;
      bool earlier = false;
      // With the list {Derived, Base}, a Derived component is called at i = 0; at i = 1 it matches
      // Base too, but this finds the earlier match and skips it.
      for (size_t j = 0; j < i && !earlier; ++j) earlier = c->GetType().IsSubclassOf(*types[j]);
      if (earlier) continue;
      if (auto* initable = dynamic_cast<IInitable*>(c)) call(*initable);
    }
  }
}

}  // namespace

PoolManager& PoolManager::Instance() {
  return *Singleton::Get();
}

PoolManager* PoolManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void PoolManager::Awake() {
  // The first manager of a scene stays registered; a later one does not replace it.
  Singleton::Register(this);
  slowUpdateProc.emplace([this] { DebugDump(); }, kDebugDumpPeriod);
  autoFillUpdateProc.emplace([this] { AutoFill(); }, kRefillPeriod);
}

void PoolManager::FixedUpdate() {
  // Both timers are created in Awake, hence the checks.
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
  if (autoFillUpdateProc) autoFillUpdateProc->ProceedOnFixedUpdate();
}

// ---------------------------------------------------------------- pools

void PoolManager::InitPoolingPrefab(eng::GameObject* prefab, int initialCount) {
  if (!prefab || prefab->IsDestroyed()) throw std::invalid_argument("PoolManager: the template to pool is missing");
  const std::string& name = prefab->name();
  // The name is the pool's key, so a second template of the same name is served from the existing
  // pool.
  if (storage.count(name)) return;
  if (name.find("(Clone)") != std::string::npos) throw std::runtime_error("Prefab based objects are only allowed");

  auto config = std::make_unique<PoolConfig>();
  config->Prefab = prefab;
  config->InitialCount = initialCount;
  config->poolName = name;
  config->keepsLocalPlacement = HasRectTransform(*prefab);
  // Types are read from the template's root once; two components of one type list it twice, which
  // ForEachInitable evens out.
  for (const auto& c : prefab->components())
    if (dynamic_cast<const IInitable*>(c.get())) config->InitableComponents.push_back(&c->GetType());

  eng::GameObject* wrapper = eng::Engine::Current().NewObject(*gameObject()->scene(), name + "_Pool");
  wrapper->transform()->SetParent(transform(), true);
  wrapper->transform()->SetPosition(eng::Vector3::zero());
  config->wrapper = wrapper;

  // Registered before the copies are made, so a copy that takes from its own pool while it wakes finds it.
  auto& vacant = storage[name];
  PoolConfig& cfg = *config;
  poolConfigsByName[name] = std::move(config);
  // Stops at the first failure instead of logging the same error for each remaining copy.
  for (int i = 0; i < cfg.InitialCount; ++i)
    if (!MakeCopy(cfg, vacant)) break;
}

// Makes one copy and parks it: under the holder, inactive, at the end of the vacant list. Returns
// nullptr, with the list unchanged, when no copy could be made.
eng::GameObject* PoolManager::MakeCopy(PoolConfig& config, std::vector<eng::Ref<eng::GameObject>>& vacant) {
  eng::GameObject* prefab = config.Prefab.get();
  eng::GameObject* wrapper = config.wrapper.get();
  if (!prefab || !wrapper) {
    eng::Log::Error("PoolManager: the template or the holder of pool " + config.poolName + " no longer exists");
    return nullptr;
  }
  eng::GameObject* copy = eng::Instantiate(prefab);
  if (!copy) return nullptr;
  Reparent(copy, wrapper->transform(), config.keepsLocalPlacement);
  copy->transform()->SetPosition(eng::Vector3::zero());
  copy->SetActive(false);
  vacant.emplace_back(copy);
  ++TotalItemsCount;
  return copy;
}

int PoolManager::CompleteFillRequest(PoolFillRequest& request) {
  PoolConfig& config = *request.Config;
  auto& vacant = *request.VacantObjects;
  // Copies destroyed while out may still be counted, so they are cleared away before the pool is
  // declared full.
  if (config.itemsInUse >= config.MaximumCount) ForgetDestroyedInUse();
  if (config.itemsInUse >= config.MaximumCount) {
    eng::Log::Warning("PoolManager: pool, named " + config.poolName + " exceed maximum object count " +
                      std::to_string(config.MaximumCount));
    return 0;
  }
  const int inUse = config.itemsInUse;
  // Aims for one more copy than now exists, within the maximum. With 4 in use, none vacant and a
  // maximum of 10, the target is 5 and one copy is made; with 4 in use and 6 vacant the target
  // stays 10 and none is made.
  const int target = std::min(config.MaximumCount, static_cast<int>(vacant.size()) + inUse + 1);
  int made = 0;
  while (made < target - inUse - static_cast<int>(vacant.size())) {
    if (!MakeCopy(config, vacant)) break;
    ++made;
  }
  return made;
}

// Serves only the front request, and makes at most one copy per run, so the cost of a refill is
// spread over several timer periods.
void PoolManager::AutoFill() {
  ForgetDestroyedInUse();
  // A pool never gives copies up, so a request whose pool has reached its maximum total can never be
  // served: such requests are dropped instead of holding up every request behind them.
  auto full = [](const PoolFillRequest& r) {
    // A pool without its template or holder counts as full, because MakeCopy could not serve it
    // either.
    return !r.Config->Prefab || !r.Config->wrapper ||
           r.Config->itemsInUse + static_cast<int>(r.VacantObjects->size()) >= r.Config->MaximumCount;
  };
  while (!fillRequests.empty() && full(fillRequests.front())) fillRequests.pop_front();
  if (fillRequests.empty()) return;
  PoolFillRequest& request = fillRequests.front();
  // ToFillCount falls by what was really made; a request with copies still to come stays in front
  // for the next run.
  request.ToFillCount -= CompleteFillRequest(request);
  if (request.ToFillCount <= 0 || full(request)) fillRequests.pop_front();
}

int PoolManager::VacantCount(const std::string& poolName) const {
  auto it = storage.find(poolName);
  return it == storage.end() ? 0 : static_cast<int>(it->second.size());
}

PoolManager::PoolConfig* PoolManager::GetConfig(const eng::GameObject* prefab) const {
  return prefab ? GetConfig(prefab->name()) : nullptr;
}

PoolManager::PoolConfig* PoolManager::GetConfig(const std::string& poolName) const {
  auto it = poolConfigsByName.find(poolName);
  return it == poolConfigsByName.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- taking

eng::GameObject* PoolManager::GetFromPool(eng::GameObject* prefab, const eng::Vector3& position,
                                          const eng::Quaternion& rotation) {
  // Does nothing once the pool exists, so only the first take of a template pays for the initial
  // copies.
  InitPoolingPrefab(prefab, kDefaultInitialCount);
  return GetFromPoolNotInitable(prefab->name(), position, rotation);
}

eng::GameObject* PoolManager::GetFromPoolNotInitable(const std::string& poolName, const eng::Vector3& position,
                                                     const eng::Quaternion& rotation) {
  auto sit = storage.find(poolName);
  auto cit = poolConfigsByName.find(poolName);
  if (sit == storage.end() || cit == poolConfigsByName.end()) throw std::runtime_error("No such pool named " + poolName);
  auto& vacant = sit->second;
  PoolConfig& config = *cit->second;

  while (!vacant.empty() && !vacant.back()) vacant.pop_back();  // destroyed behind the pool's back
  // The take cannot wait for AutoFill, so one copy is made on the spot.
  if (vacant.empty()) {
    PoolFillRequest now{&vacant, &config, 1};
    CompleteFillRequest(now);
  }
  // Still empty here means that the maximum is reached or no copy could be made. PointSoundManager
  // catches this exception and drops the sound.
  if (vacant.empty()) throw std::runtime_error("No such pool named " + poolName);

  eng::GameObject* copy = vacant.back().get();
  Reparent(copy, nullptr, config.keepsLocalPlacement);
  copy->transform()->SetPositionAndRotation(position, rotation);

  InUse entry;
  entry.pool = poolName;
  entry.config = &config;
  entry.object = copy;
  // The entry keeps its place in activeItems, so a return can erase it without searching.
  entry.active = activeItems.insert(activeItems.end(), eng::Ref<eng::GameObject>(copy));
  if (IsDebug) entry.takenAt = eng::Time::timeSinceLevelLoad();
  // Numbers this particular loan, since the instance id stays the same across loans. A delayed
  // return asked for during use 7 is ignored if the copy is out again as use 8.
  const uint64_t use = entry.use = nextUse++;
  itemsInUse[copy->GetInstanceID()] = std::move(entry);

  vacant.pop_back();
  // Asked for as soon as the last vacant copy leaves, so that later takes may find copies ready.
  if (vacant.empty()) fillRequests.push_back({&vacant, &config, kRefillCount});

  // Counted before the copy wakes, so the counters agree with the lists whatever its enable hooks do.
  ++config.itemsInUse;
  ++ItemInUseCount;
  copy->SetActive(true);

  const InUse* still = FindInUse(copy);
  // Activation can run code that returns the copy, and it may even have been taken again. Init
  // runs only if this same use is still open; otherwise it would reach a copy that is parked or
  // lent to someone else.
  if (!still || still->use != use || still->returning) return copy;  // sent back by its own enable hook
  ForEachInitable(copy, config.InitableComponents, [](IInitable& i) { i.Init(); });
  return copy;
}

// ---------------------------------------------------------------- returning

PoolManager::InUse* PoolManager::FindInUse(const eng::GameObject* obj) {
  // Casting const away is sound because this overload is only reached through a non-const manager.
  return const_cast<InUse*>(std::as_const(*this).FindInUse(obj));
}

const PoolManager::InUse* PoolManager::FindInUse(const eng::GameObject* obj) const {
  if (!obj) return nullptr;
  auto it = itemsInUse.find(obj->GetInstanceID());
  // An entry whose object was destroyed counts as absent, though it stays in the map until
  // ForgetDestroyedInUse removes it.
  if (it == itemsInUse.end() || !it->second.object) return nullptr;
  return &it->second;
}

void PoolManager::ForgetDestroyedInUse() {
  // Copies destroyed while in use (instead of returned) stop counting against their pool's maximum.
  for (auto it = itemsInUse.begin(); it != itemsInUse.end();) {
    if (it->second.object) {
      ++it;
      continue;
    }
    // The list item goes first, because its position is stored in the map entry erased below.
    activeItems.erase(it->second.active);
    --it->second.config->itemsInUse;
    --ItemInUseCount;
    it = itemsInUse.erase(it);
  }
}

bool PoolManager::IsInUse(const eng::GameObject* obj) const {
  const InUse* e = FindInUse(obj);
  // A copy on its way back no longer counts as in use, so AddBeforeReturnEvent refuses callbacks
  // from that moment on.
  return e && !e->returning;
}

uint64_t PoolManager::UseOf(const eng::GameObject* obj) const {
  const InUse* e = FindInUse(obj);
  // Zero stands for no open use.
  return e && !e->returning ? e->use : 0;
}

bool PoolManager::ReturnToPool(eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return false;
  InUse* e = FindInUse(obj);
  // An object that is not in use gives true if it already sits under this manager, as a vacant
  // copy does, and false if it is foreign.
  if (!e) return obj->transform()->IsChildOf(transform());
  // Already on its way back (returned again from its own callbacks or disable hook).
  if (e->returning) return true;
  // Set before any callback runs, so that a nested return stops at the check above.
  e->returning = true;

  // Callbacks see the copy still active; DeInit sees it inactive. It joins the vacant list only
  // after both, so nobody can take it half tidied.
  eventProcessor.InvokeBeforeReturnToPoolEvents(obj);

  obj->SetActive(false);
  PoolConfig& config = *e->config;
  --config.itemsInUse;
  --ItemInUseCount;

  // The bookkeeping is finished even when a DeInit throws, so the copy is never half in use.
  auto finish = [&] {
    // Looked up again, because the callbacks, the disable hook or DeInit may have changed the map
    // by taking or returning other copies.
    InUse* entry = FindInUse(obj);
    if (!entry) return;
    // Copied out, since the entry holding the name is erased before the name is used.
    std::string pool = entry->pool;
    activeItems.erase(entry->active);
    itemsInUse.erase(obj->GetInstanceID());
    storage[pool].emplace_back(obj);
    Reparent(obj, config.wrapper ? config.wrapper->transform() : transform(), config.keepsLocalPlacement);
    obj->transform()->SetPosition(eng::Vector3::zero());
  };
  try {
    ForEachInitable(obj, config.InitableComponents, [](IInitable& i) { i.DeInit(); });
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return true;
}

bool PoolManager::ReturnToPoolWithDelay(eng::GameObject* obj, float delay) {
  const InUse* e = FindInUse(obj);
  if (!e || e->returning) return false;
  // Passes on the number of the current use, which DelayedReturn compares once the wait is over.
  return static_cast<bool>(StartRoutine(DelayedReturn(eng::Ref<eng::GameObject>(obj), e->use, delay)));
}

eng::Routine PoolManager::DelayedReturn(eng::Ref<eng::GameObject> obj, uint64_t use, float delay) {
  co_await eng::WaitForSeconds{delay};
  eng::GameObject* go = obj.get();
  if (!go) co_return;
  // Only the use it was asked for: a copy returned and taken again meanwhile stays out.
  const InUse* e = FindInUse(go);
  if (e && e->use == use) ReturnToPool(go);
}

bool PoolManager::AddBeforeReturnEvent(eng::GameObject* obj, const PoolEventProcessor::PoolEvent& callback) {
  if (!obj || !IsInUse(obj)) return false;
  eventProcessor.AddBeforeReturnToPoolEvent(obj, callback);
  return true;
}

eng::GameObject* PoolManager::PrefabOf(const eng::GameObject* obj) const {
  const InUse* e = FindInUse(obj);
  // Unlike IsInUse, this still answers while the copy is on its way back, so before-return
  // callbacks can ask for the template.
  return e ? e->config->Prefab.get() : nullptr;
}

// ---------------------------------------------------------------- debugging

void PoolManager::DebugDump() {
  if (!IsDebug) return;
  DebugArray.clear();
  std::string text;
  for (const auto& ref : activeItems) {
    const InUse* e = FindInUse(ref.get());
    // takenAt is set only for copies taken while IsDebug was on, so earlier ones are left out. The
    // list runs from the oldest take to the newest.
    if (!e || !e->takenAt) continue;
    DebugArray.push_back(ref);
    text += FormatSeconds(*e->takenAt) + " " + ref->name() + "\n";
  }
  if (Game::Managers::GameManager::ShowDebugs) eng::Log::Debug(text);
}

void PoolManager::Reflect(eng::TypeBuilder<PoolManager>& t) { t.Field("IsDebug", &PoolManager::IsDebug); }

}  // namespace Game::GlobalComponent

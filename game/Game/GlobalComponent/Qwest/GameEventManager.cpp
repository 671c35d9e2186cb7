/*
 * Fans one gameplay event out to many listeners. A caller gets the router through the hub's
 * Event(); each handler there wraps the call in a lambda and hands it to ByPass for quest tasks,
 * ByByPass for achievements, or both. The router keeps no list of its own but reads the hub's
 * lists when the event comes. The hub must have been registered by Awake before Instance() can
 * return it.
 */
#include "Game/GlobalComponent/Qwest/GameEventManager.h"

#include <functional>
#include <stdexcept>

namespace Game::GlobalComponent::Qwest {

namespace {
}

using GameAchievements::Achievement;
using GameAchievements::SuicideAchievment;

// Routes each event to the quests' current tasks and to the achievements, quests first, over snapshots.
class GameEventManager::GameEvent : public IEvent {
 public:
  explicit GameEvent(GameEventManager& hub) : hub_(hub) {}

  void PlayerDeadEvent(SuicideAchievment::DethType deathType) override {
    // Tasks are told None whatever the cause; only achievements learn the real death type.
    ByPass([](BaseTask& t) { t.PlayerDeadEvent(SuicideAchievment::DethType::None); });
    ByByPass([deathType](Achievement& a) { a.PlayerDeadEvent(deathType); });
  }
  void NpcKilledEvent(const eng::Vector3& p, Character::CharacterController::Faction f,
                      Character::CharacterController::HitEntity* victim,
                      Character::CharacterController::HitEntity* killer) override {
    ByPass([&](BaseTask& t) { t.NpcKilledEvent(p, f, victim, killer); });
    ByByPass([&](Achievement& a) { a.NpcKilledEvent(p, f, victim, killer); });
  }
  void PickedQwestItemEvent(const eng::Vector3& p, QwestPickupType type, BaseTask* task) override {
    // The task argument reaches every quest that receives the event, so a task has to compare it
    // with itself to know whether the item is its own.
    ByPass([&](BaseTask& t) { t.PickedQwestItemEvent(p, type, task); });
    ByByPass([&](Achievement& a) { a.PickedQwestItemEvent(p, type, task); });
  }
  void PointReachedEvent(const eng::Vector3& p, BaseTask* task) override {
    ByPass([&](BaseTask& t) { t.PointReachedEvent(p, task); });
    ByByPass([&](Achievement& a) { a.PointReachedEvent(p, task); });
  }
  void PointReachedByVehicleEvent(const eng::Vector3& p, BaseTask* task, Vehicle::DrivableVehicle* v) override {
    ByPass([&](BaseTask& t) { t.PointReachedByVehicleEvent(p, task, v); });
    ByByPass([&](Achievement& a) { a.PointReachedByVehicleEvent(p, task, v); });
  }
  void GetIntoVehicleEvent(Vehicle::DrivableVehicle* v) override {
    ByPass([&](BaseTask& t) { t.GetIntoVehicleEvent(v); });
    ByByPass([&](Achievement& a) { a.GetIntoVehicleEvent(v); });
  }
  void GetOutVehicleEvent(Vehicle::DrivableVehicle* v) override {
    ByPass([&](BaseTask& t) { t.GetOutVehicleEvent(v); });
    ByByPass([&](Achievement& a) { a.GetOutVehicleEvent(v); });
  }
  // Collection, level, shop and vehicle drawing events go to achievements alone.
  void PickUpCollectionEvent(const std::string& name) override {
    ByByPass([&](Achievement& a) { a.PickUpCollectionEvent(name); });
  }
  void GetLevelEvent(int level) override {
    ByByPass([&](Achievement& a) { a.GetLevelEvent(level); });
  }
  void GetShopEvent() override {
    ByByPass([&](Achievement& a) { a.GetShopEvent(); });
  }
  void VehicleDrawingEvent(Vehicle::DrivableVehicle* v) override {
    ByByPass([&](Achievement& a) { a.VehicleDrawingEvent(v); });
  }
  void BuyItemEvent(Items::GameItem* item) override {
    ByPass([&](BaseTask& t) { t.BuyItemEvent(item); });
  }

 private:
  void ByPass(const std::function<void(BaseTask&)>& action) {
    // A handler may add or remove active quests, which would upset iteration over the live vector.
    // The copy holds bare pointers, so a quest removed during the event is still visited and must
    // stay alive until the loop ends.
    auto snapshot = hub_.activeQwests_;
    for (Qwest* q : snapshot) {
      if (!q) continue;
      // Tested afresh for each quest: if a task sets or clears CurrentTimeQwest, the rest of the
      // loop follows the new value.
      if (hub_.TimeQwestActive() && q != hub_.CurrentTimeQwest) continue;
      if (BaseTask* t = q->GetCurrentTask()) action(*t);
    }
  }
  void ByByPass(const std::function<void(Achievement&)>& action) {
    auto snapshot = hub_.activeAchievements;
    for (Achievement* a : snapshot)
      if (a && !a->IsDestroyed()) action(*a);
  }
  GameEventManager& hub_;
};

// The router may only bind the reference here, since activeQwests_ is constructed after event_.
GameEventManager::GameEventManager() : event_(std::make_unique<GameEvent>(*this)) {}

GameEventManager& GameEventManager::Instance() {
  return *Singleton::Get();
}

GameEventManager* GameEventManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void GameEventManager::Awake() {
  Singleton::Register(this);
}

void GameEventManager::OnDestroy() {
  Singleton::Unregister(this);
}

}  // namespace Game::GlobalComponent::Qwest

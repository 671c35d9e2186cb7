/*
 * Defines the contract through which gameplay events are reported and handled. IEvent makes every
 * handler pure virtual, so a concrete class deriving from it directly must answer each one.
 * EventReceiver answers them all with nothing, so its subclasses override just what they need. A
 * caller holding an IEvent reference need not know which kind is behind it.
 */
#pragma once
// The twelve game events, in their fixed order. Quest tasks, achievements and the hub's router implement it.
#include <string>

#include "Game/Character/CharacterController/Faction.h"
#include "Game/GameAchievements/SuicideAchievment.h"
#include "eng/math/Vector3.h"

namespace Game::Character::CharacterController {
// Only pointers to these classes pass through the interface, so declaring them is enough and
// spares their headers.
class HitEntity;
}
namespace Game::Vehicle {
class DrivableVehicle;
}
namespace Game::Items {
class GameItem;
}

namespace Game::GlobalComponent::Qwest {

// BaseTask derives from EventReceiver below, so its definition cannot come first.
class BaseTask;
// The fixed int base lets the enum be passed by value before its enumerators are known; its
// definition must name the same base.
enum class QwestPickupType : int;

class IEvent {
 public:
  // The hub owns its router through a pointer to IEvent, so deletion needs a virtual destructor.
  virtual ~IEvent() = default;
  virtual void PlayerDeadEvent(GameAchievements::SuicideAchievment::DethType deathType) = 0;
  virtual void NpcKilledEvent(const eng::Vector3& position, Character::CharacterController::Faction npcFaction,
                              Character::CharacterController::HitEntity* victim,
                              Character::CharacterController::HitEntity* killer) = 0;
  virtual void PickedQwestItemEvent(const eng::Vector3& position, QwestPickupType pickupType, BaseTask* relatedTask) = 0;
  virtual void PointReachedEvent(const eng::Vector3& position, BaseTask* task) = 0;
  virtual void PointReachedByVehicleEvent(const eng::Vector3& position, BaseTask* task, Vehicle::DrivableVehicle* vehicle) = 0;
  virtual void GetIntoVehicleEvent(Vehicle::DrivableVehicle* vehicle) = 0;
  virtual void GetOutVehicleEvent(Vehicle::DrivableVehicle* vehicle) = 0;
  virtual void PickUpCollectionEvent(const std::string& collectionName) = 0;
  virtual void GetLevelEvent(int newLevel) = 0;
  virtual void GetShopEvent() = 0;
  virtual void VehicleDrawingEvent(Vehicle::DrivableVehicle* vehicle) = 0;
  virtual void BuyItemEvent(Items::GameItem* item) = 0;
};

// Empty handlers, for receivers that care about a few events.
class EventReceiver : public IEvent {
 public:
  // A new pure event in IEvent needs an empty body here too, or receivers that do not handle it
  // become abstract.
  void PlayerDeadEvent(GameAchievements::SuicideAchievment::DethType) override {}
  void NpcKilledEvent(const eng::Vector3&, Character::CharacterController::Faction, Character::CharacterController::HitEntity*,
                      Character::CharacterController::HitEntity*) override {}
  void PickedQwestItemEvent(const eng::Vector3&, QwestPickupType, BaseTask*) override {}
  void PointReachedEvent(const eng::Vector3&, BaseTask*) override {}
  void PointReachedByVehicleEvent(const eng::Vector3&, BaseTask*, Vehicle::DrivableVehicle*) override {}
  void GetIntoVehicleEvent(Vehicle::DrivableVehicle*) override {}
  void GetOutVehicleEvent(Vehicle::DrivableVehicle*) override {}
  void PickUpCollectionEvent(const std::string&) override {}
  void GetLevelEvent(int) override {}
  void GetShopEvent() override {}
  void VehicleDrawingEvent(Vehicle::DrivableVehicle*) override {}
  void BuyItemEvent(Items::GameItem*) override {}
};

}  // namespace Game::GlobalComponent::Qwest

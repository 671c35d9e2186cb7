#pragma once
// The health entity of a drivable vehicle, on the child that holds the body box. It smokes by health band,
// catches fire in the critical band (engine off, 10 damage a second until repaired or dead), offers the
// player a repair (in robot form a heal) before the car is lost, and at death kills the driver, leaves a
// pooled wreck, sets off an explosion, throws the player out dead and returns the vehicle to its pool.
// While somebody drives it keeps the camera from taking the vehicle for an obstacle.
#include <cstdint>
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"
#include "eng/core/Fields.h"
#include "eng/core/Routine.h"

namespace eng {
class ParticleSystem;
}

namespace Game::Character::CollisionSystem {
class IgnoreCollision;
}

namespace Game::Vehicle {

class DrivableVehicle;

class VehicleStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(VehicleStatus, Character::CharacterController::HitEntity)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DamageType = Character::CharacterController::DamageType;

  enum class SmokeState : int32_t { None = 0, Low = 1, Medium = 2, Critical = 3 };
  struct Smoke {
    SmokeState SmokeState_ = SmokeState::None;  // `SmokeState` in data
    eng::Ref<eng::GameObject> SmokeParticle;
    static void DescribeFields(eng::RecordFields<Smoke>& d);
  };

  static constexpr float DeadVelocity = 250000.0f;
  static constexpr int CorpseVelocityPower = 10;
  static constexpr float BurnDamage = 10;  // a second

  bool IsArmored = false;  // nobody inside can be hit
  // Other colliders of the vehicle the camera must see through too.
  std::vector<eng::Ref<eng::GameObject>> AdditionalColliders;
  eng::Ref<eng::GameObject> DestroyReplace;  // the wreck template
  eng::Vector3 DestroyOffset;
  eng::Ref<eng::GameObject> SmokePoint;
  std::vector<Smoke> CarSmokes;
  eng::Ref<eng::GameObject> Explosion;
  float ReplacementDestroyTime = 5;

  static void Reflect(eng::TypeBuilder<VehicleStatus>& t);

  // Health as a fraction rounded to a tenth, an exact tie to the lower one (0.25 gives 0.2).
  float HealthProcent() const;
  static SmokeState CalculateSmokeState(float fraction, SmokeState current);
  SmokeState CurrentSmokeState() const { return currentSmokeState; }
  bool Burned() const { return burned; }
  eng::GameObject* CurrentSmoke() const { return currentSmoke.get(); }
  eng::GameObject* DestroyedObject() const { return destroyedObject.get(); }

  void Start() override;
  void OnEnable() override;
  // Full health when asked, alive again, and the collider on this object as the main one.
  void Initialization(bool setUpHealth) override;
  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
  // Health back by that amount; a burning vehicle stops burning and gets its engine back.
  void Repair(float amount);

  // The health entity of the driver's seat, or nullptr while nobody drives.
  HitEntity* GetVehicleDriver() const { return CurrentDriver.get(); }
  void SetVehicleDriver(HitEntity* driver) { CurrentDriver = driver; }

  // The camera ignores the vehicle in every mode: one ignore marker on the status's object and on each
  // additional collider's, taken away again on the driver's exit or when the vehicle goes back to its pool.
  void SetCameraIgnoreCollision();
  void RemoveCameraIgnoreCollision();
  size_t CameraIgnoreCount() const { return ignoreCollisions.size(); }

  DrivableVehicle* RootVehicle();

 protected:
  // Vehicles always spark, whatever their hit effect.
  void SpecifficEffect(const eng::Vector3& hitPos) override;
  void OnDie() override;

 private:
  void UpdateSmokeState();
  void IgniteCar();
  eng::Routine CarBurned();
  void WorsenRelations();
  void OnDieAction(bool notDie);
  void DeInitOnExplosion();
  bool IsPlayersVehicle();
  bool PlayerInRobotForm();
  // The pool's take of the vehicle now; 0 for a vehicle not handed out by a pool.
  uint64_t CurrentUse();

  eng::Ref<HitEntity> CurrentDriver;
  std::vector<eng::Ref<Character::CollisionSystem::IgnoreCollision>> ignoreCollisions;
  eng::Ref<DrivableVehicle> rootDrivableVehicle;
  eng::Ref<eng::GameObject> rootObject;
  eng::Ref<eng::GameObject> destroyedObject;
  eng::Ref<eng::GameObject> currentSmoke;
  std::vector<eng::Ref<eng::ParticleSystem>> currentSmokeParticleSystems;
  SmokeState currentSmokeState = SmokeState::None;
  bool burned = false;
};

}  // namespace Game::Vehicle

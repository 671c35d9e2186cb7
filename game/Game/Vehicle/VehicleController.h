#pragma once
// The per-drive controller of a vehicle: a pooled object that the vehicle takes on Drive and gives back
// after GetOut. It points the camera at the vehicle, switches the control layout by vehicle kind, takes the
// model data from the pool, starts the engine sound, keeps the seated player's stats regenerating, and
// while the vehicle is deep in water stops the engine and warns the player.
#include <functional>
#include <string>

#include "Game/Character/Modes/Type.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Component.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
class Rigidbody;
struct Collision;
}  // namespace eng

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleSpecific;

class VehicleController : public eng::Behaviour {
  ENG_TYPE(VehicleController, eng::Behaviour)

 public:
  static constexpr float MagicConstant = 0.083f;

  Character::Modes::Type CameraModeType = Character::Modes::Type::ThirdPersonVehicle;
  std::string ConfigName = "Default";
  Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Car;
  eng::Ref<eng::AudioSource> EngineAudioSource;
  eng::Ref<eng::AudioSource> BrakeAudioSource;
  eng::Ref<Character::CharacterController::Player> player;
  bool IsInitialized = false;
  eng::Ref<eng::Rigidbody> MainRigidbody;
  eng::Ref<Vehicle::DrivableVehicle> DrivableVehicle;
  eng::Vector3 primordialCenterOfMass;
  eng::Ref<Vehicle::VehicleSpecific> VehicleSpecific;
  bool engineEnabled = true;

  static void Reflect(eng::TypeBuilder<VehicleController>& t);

  // ---- in slot order ----
  virtual Vehicle::VehicleType GetVehicleType() const { return VehicleType; }
  virtual void Init(Vehicle::DrivableVehicle* drivableVehicle);
  // Called by the player side right after Drive.
  virtual void Animate(Vehicle::DrivableVehicle*) {}
  void DeInit() { DeInit(nullptr); }
  void FixedUpdate() override;  // the physics step
  virtual void DeInit(std::function<void()> callbackAfterDeInit);
  virtual void StopVehicle(bool inMoment) {}
  // Scratches of a hard contact.
  virtual void Particles(const eng::Collision& collision) {}
  virtual void EnableEngine() { engineEnabled = true; }
  virtual void DisableEngine() { engineEnabled = false; }
  virtual bool EnabledToExit() { return true; }
  virtual void DropFrom() {}
  virtual void Drowning() { DisableEngine(); }
  virtual void SetCameraFollowTarget(Vehicle::DrivableVehicle* drivableVehicle);

  // The race code blocks and releases the player's vehicle.
  void SetInitialization(bool value) { IsInitialized = value; }
  // Forward speed of the driven body, km/h.
  float SpeedKmh() const;

 private:
  void StartEngineSound(Vehicle::DrivableVehicle* v);
  bool engineClipLogged = false;
};

}  // namespace Game::Vehicle

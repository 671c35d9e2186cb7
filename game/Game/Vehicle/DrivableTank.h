#pragma once
// The tank: a tracked vehicle on two rows of wheel colliders, entered and left without an animation. The
// visible wheels, track bones, gears and the track texture follow the wheel colliders (TankController);
// every drive also takes a turret gun controller from the pool. Explosions push it at their heavy-vehicle
// share, and it crushes the people it runs into.
#include <vector>

#include "Game/Vehicle/DrivableVehicle.h"

namespace eng {
class Renderer;
class WheelCollider;
}  // namespace eng

namespace Game::Vehicle {

class TankGunController;

class DrivableTank : public DrivableVehicle {
  ENG_TYPE(DrivableTank, DrivableVehicle)

 public:
  static constexpr float CrushDamage = 100;

  eng::Ref<TankGunController> GunController;
  std::vector<eng::Ref<eng::Transform>> WheelTransformLeft;
  std::vector<eng::Ref<eng::Transform>> WheelTransformsRight;
  std::vector<eng::Ref<eng::WheelCollider>> WheelCollidersLeft;
  std::vector<eng::Ref<eng::WheelCollider>> WheelCollidersRight;
  std::vector<eng::Ref<eng::Transform>> UselessGearTransformsLeft;
  std::vector<eng::Ref<eng::Transform>> UselessGearTransformsRight;
  std::vector<eng::Ref<eng::Transform>> TrackBoneTransformsLeft;
  std::vector<eng::Ref<eng::Transform>> TrackBoneTransformsRight;
  eng::Ref<eng::Renderer> TrackObjectLeft;
  eng::Ref<eng::Renderer> TrackObjectRight;
  eng::Ref<eng::Transform> ExhaustGasPoint;
  eng::Ref<eng::Transform> Tower;       // the turret: a body on a hinge to the hull
  eng::Ref<eng::Transform> MainGun;     // the barrel, turned by code
  eng::Ref<eng::Transform> MainGunOut;  // the muzzle mount

  static void Reflect(eng::TypeBuilder<DrivableTank>& t);

  TankGunController* CurrentGunController() const { return gunControll.get(); }

  void DeInit() override;
  VehicleType GetVehicleType() const override { return VehicleType::Tank; }
  bool HasExitAnimation() const override { return false; }
  bool HasEnterAnimation() const override { return false; }
  bool IsControlsPlayerAnimations() const override { return false; }
  void Drive(Player* driver) override;
  void GetOut() override;
  void OnCollisionSpecific(const eng::Collision& collision) override;

 private:
  void ReturnGunController();
  // The turret carries a body and a hinge; logged once when it does not.
  bool TurretReady();

  eng::Ref<TankGunController> gunControll;
  bool turretLogged = false;
};

}  // namespace Game::Vehicle

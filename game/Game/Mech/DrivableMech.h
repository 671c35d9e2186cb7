#pragma once
// A walking drivable vehicle. It does not move by forces: its animator walks it by root motion, fed by the
// per-drive mech controller through the mech's animation controller. While driven the body may only turn
// about its vertical axis, and it carries a gun controller taken from the pool for the drive.
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Mech {

class MechAnimationController;
class MechGunController;

class DrivableMech : public Vehicle::DrivableVehicle {
  ENG_TYPE(DrivableMech, Vehicle::DrivableVehicle)

 public:
  eng::Ref<eng::GameObject> GunControllerPrefab;  // a MechGunController template
  eng::Ref<MechAnimationController> AnimationController;
  eng::Ref<eng::GameObject> rotatedPart;  // the spider's turning upper part
  eng::Ref<eng::GameObject> LasergunPoint1;
  eng::Ref<eng::GameObject> LasergunPoint2;
  eng::Ref<eng::GameObject> LauncherPoint1;

  static void Reflect(eng::TypeBuilder<DrivableMech>& t);

  void Init() override;
  void DeInit() override;
  Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Mech; }
  bool HasExitAnimation() const override { return false; }
  bool HasEnterAnimation() const override { return false; }
  void Drive(Player* driver) override;
  void GetOut() override;
  void FreezeRotation(bool freeze);
  MechGunController* GunController() const { return gunControll.get(); }

 private:
  eng::Ref<MechGunController> gunControll;
};

}  // namespace Game::Mech

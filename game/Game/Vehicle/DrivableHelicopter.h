#pragma once
// The helicopter: a drivable vehicle without wheels whose own object keeps the rotor (blade spin, rotor
// sound, air drag by rotor speed), so the rotor winds down after the player has left; the flight itself is
// the per-drive HelicopterController's. Every drive also takes a gun controller from the pool.
#include <vector>

#include "Game/Vehicle/DrivableVehicle.h"

namespace eng {
class AudioSource;
}

namespace Game::Vehicle {

class HelicopterGunController;

class DrivableHelicopter : public DrivableVehicle {
  ENG_TYPE(DrivableHelicopter, DrivableVehicle)

 public:
  static constexpr const char* WaterLayerName = "Water";
  static inline int waterLayerNumber = -1;

  eng::Ref<HelicopterGunController> GunController;  // none: unarmed
  eng::Ref<eng::Transform> MinigunPoint;
  std::vector<eng::Ref<eng::Transform>> RocketsPoints;
  eng::Ref<eng::Transform> BigBlade;    // turns about its local up axis
  eng::Ref<eng::Transform> SmallBlade;  // turns about its local right axis
  eng::Ref<eng::GameObject> AdditionalObstacles;
  float RigidbodyMaxDrag = 1;

  static void Reflect(eng::TypeBuilder<DrivableHelicopter>& t);

  // A parked helicopter counts as grounded; a flown one asks its controller's ground probe.
  bool IsGrounded() const;
  float CurrentBladesRotateSpeed() const { return bladesRotateSpeed; }
  void SetCurrentBladesRotateSpeed(float v) { bladesRotateSpeed = v; }
  float MaxBladeRotateSpeed() const { return maxBladeRotateSpeed; }
  HelicopterGunController* CurrentGunController() const { return gunControllerLocal.get(); }
  // Counts the pooled ends, so a late call that held this helicopter can tell it has been reused.
  int PooledEnds() const { return pooledEnds; }

  VehicleType GetVehicleType() const override { return VehicleType::Copter; }
  void Awake() override;
  void Init() override;
  void DeInit() override;
  void Drive(Player* driver) override;
  void GetOut() override;
  bool AddObstacle() override;
  void RemoveObstacle() override;
  void FixedUpdate() override;

 private:
  void BladesRotateControll();
  void BladesSoundControl();
  void RigidbodyDragControll();
  void ReturnGunController();

  float bladesRotateSpeed = 0;  // degrees a physics step
  float maxBladeRotateSpeed = 0;
  eng::Ref<HelicopterGunController> gunControllerLocal;
  eng::Ref<eng::AudioSource> bladesAudioSource;
  int pooledEnds = 0;
  bool noMaxLogged = false;
};

}  // namespace Game::Vehicle

#pragma once
// The component at the root of every drivable vehicle. It answers the player side's enter and exit
// questions, and while somebody drives it owns one controller taken from the pool on Drive and given back
// after GetOut. A parked vehicle rests on its substrate collider; a driven one on its wheels.
#include <vector>

#include "Game/GlobalComponent/IInitable.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class BoxCollider;
class NavMeshObstacle;
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {
class DriverStatus;
}

namespace Game::Vehicle {

class DummyDriver;
class VehicleController;
class VehicleSpecific;
class VehicleStatus;

// The template's points.
struct VehiclePointsContainer {
  eng::Ref<eng::Transform> CenterOfMass;
  eng::Ref<eng::Transform> DriverPosition;
  eng::Ref<eng::Transform> TrafficDriverPosition;
  // 0: the right side (every enterable vehicle); 1: the left side of motorbikes; 3: where the player
  // stands to pull a seated driver out.
  std::vector<eng::Ref<eng::Transform>> EnterFromPositions;
  eng::Ref<eng::Transform> JumpOutPosition;

  static void DescribeFields(eng::RecordFields<VehiclePointsContainer>& d);
};

class DrivableVehicle : public eng::Behaviour, public GlobalComponent::IInitable {
  ENG_TYPE(DrivableVehicle, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using Player = Character::CharacterController::Player;

  static constexpr float MaxSpeedToEnter = 20;  // m/s
  static constexpr float MagicConstant = 0.083f;
  static constexpr float BrakeTorqueOnStart = 10;

  static inline int terrainLayerNumber = 0;
  static inline int chatacterLayerNumber = 0;
  static inline int staticObjectLayerNumber = 0;
  static inline int smallDynamicLayerNumber = 0;
  static inline int complexStaticObjectLayerNumber = 0;
  static inline int bigDynamicLayerNumber = 0;
  static inline int defaultLayerNumber = 0;

  eng::Ref<eng::GameObject> VehicleSubstrateColider;
  eng::Ref<eng::GameObject> Wheels;
  eng::Ref<eng::GameObject> VehicleControllerPrefab;
  eng::Ref<VehicleSpecific> VehicleSpecificPrefab;
  eng::Ref<eng::GameObject> SimpleModel;
  bool OnGround = false;
  float Acceleration = 1;
  float MaxSpeed = 100;  // km/h
  VehiclePointsContainer VehiclePoints;
  float ToSitPositionLerpTic = 0.15f;
  eng::Ref<Enemy::DriverStatus> CurrentDriver;
  float playerAccelerationStatMultiplyer = 1;
  float playerMaxSpeedStatMultiplyer = 1;
  bool AnimateGetInOut = false;
  bool DeepInWater = false;
  eng::Ref<DummyDriver> DummyDriver_;  // `DummyDriver` in data
  eng::Ref<eng::NavMeshObstacle> obstacle;
  eng::Ref<eng::BoxCollider> boxSource;  // sizes the obstacle; the first box on the vehicle when unset
  bool isTransformer = false;
  eng::Ref<VehicleController> controller;
  float ExitRightMinDistance = 0;
  float ExitLeftMinDistance = 0;
  float ExitUpMinDistance = 3;

  static void Reflect(eng::TypeBuilder<DrivableVehicle>& t);

  // ---- the kinds' answers ----
  virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
  virtual bool HasExitAnimation() const { return true; }
  virtual bool HasEnterAnimation() const { return true; }
  virtual bool IsControlsPlayerAnimations() const { return false; }
  virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) {}
  virtual void CheckLocationOnGround() { OnGround = true; }
  // A seated computer driver: its seat entity becomes the vehicle's driver.
  virtual void SetDummyDriver(Vehicle::DummyDriver* driver);
  virtual bool IsAbleToEnter();
  // True when the point lies on the side of the body's positive right axis.
  virtual bool PointOnTheLeft(const eng::Vector3& point);
  virtual void Drive(Player* driver);
  virtual void GetOut();
  // Adds a carving navigation obstacle of the body box's size unless there is one; true when added.
  virtual bool AddObstacle();
  virtual void RemoveObstacle();
  // Brake torque BrakeTorqueOnStart on every wheel collider below the vehicle.
  virtual void StopVehicle();
  virtual eng::Vector3 GetExitPosition(bool toLeft);
  // Whether the left door is blocked; the offset where the player gets out in either case.
  virtual bool IsDoorBlockedOffset(eng::LayerMask blockedLayerMask, eng::Transform* driver, eng::Vector3& offset,
                                   bool horizontalCheckOnly);

  // IInitable
  void Init() override;
  void DeInit() override;

  eng::Rigidbody* MainRigidbody();
  VehicleStatus* GetVehicleStatus();
  bool DriverIsVulnerable();
  void SetPlayerStats(bool reset);
  // Forward speed, km/h; negative when reversing.
  float Speed();
  // Wheels off and the substrate collider on, or the reverse.
  void ChangeSubstrate(bool isSubstrate);
  void ApplyCenterOfMass(eng::Transform* newCenterOfMass);
  void ResetDriver();
  // The enter point of that index, or point 0 with one log line per vehicle when it is missing.
  eng::Transform* EnterPoint(size_t index);
  // Every wheel collider below the vehicle, inactive ones too.
  std::vector<eng::WheelCollider*> WheelColliders() const;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 protected:
  eng::Ref<VehicleController> oldController;
  eng::Ref<VehicleStatus> vehStatus;
  eng::Ref<eng::Rigidbody> mainRigidbody;
  bool missingPointLogged = false;
};

}  // namespace Game::Vehicle

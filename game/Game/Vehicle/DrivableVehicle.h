#pragma once
// The component at the root of every drivable vehicle. It answers the player side's enter and exit
// questions, and while somebody drives it owns one controller taken from the pool on Drive and given back
// after GetOut. A parked vehicle rests on its substrate collider; a driven one on its wheels.
#include <memory>
#include <optional>
#include <vector>

#include "Game/GlobalComponent/IInitable.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/GlobalComponent/TypeOfSound.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/core/Routine.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class BoxCollider;
class Material;
class NavMeshObstacle;
class Renderer;
class Rigidbody;
class WheelCollider;
struct Collision;
}  // namespace eng

namespace Game::Character {
class WaterSensor;
}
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
class VehicleSound;
class VehicleSource;
class VehicleStatus;

enum class VehicleDoor : int { LeftDoor = 0, RightDoor = 1 };

// The template's points.
struct VehiclePointsContainer {
  eng::Ref<eng::Transform> CenterOfMass;
  eng::Ref<eng::Transform> DriverPosition;
  eng::Ref<eng::Transform> TrafficDriverPosition;
  // 1: the exit on the side the left-hand test answers for, 0 the other; 2 to 4 the seated driver's and
  // the carjack's points.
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

  // The least relative speeds along the contact normal (m/s) that play a hit sound.
  static constexpr float relativeSpeedForHitCharacter = 7;
  static constexpr float relativeSpeedForHitBigDynamicApplied = 7;
  static constexpr float relativeSpeedForHitSmallDynamicApplied = 2;
  static constexpr float relativeSpeedForStrongHit = 30;
  static constexpr float WaterCheckPeriod = 0.5f;
  static constexpr float SectorCheckPeriod = 10;

  static inline int terrainLayerNumber = 0;
  static inline int chatacterLayerNumber = 0;
  static inline int staticObjectLayerNumber = 0;
  static inline int smallDynamicLayerNumber = 0;
  static inline int complexStaticObjectLayerNumber = 0;
  static inline int bigDynamicLayerNumber = 0;
  static inline int defaultLayerNumber = 0;
  static inline int WaterLayerNumber = -1;

  bool DebugLog = false;
  eng::Ref<eng::GameObject> VehicleSubstrateColider;
  eng::Ref<eng::GameObject> Wheels;
  eng::Ref<eng::GameObject> VehicleControllerPrefab;
  eng::Ref<VehicleSpecific> VehicleSpecificPrefab;
  eng::Ref<VehicleSound> SoundsPrefab;
  eng::Ref<eng::GameObject> SimpleModel;
  std::vector<eng::Ref<eng::Renderer>> BodyRenderers;
  std::vector<std::shared_ptr<eng::Material>> BodyMaterials;
  int currentMaterialIndex = 0;
  bool Tuning = false;
  bool OnGround = false;
  float Acceleration = 1;
  float MaxSpeed = 100;  // km/h
  float DamagePerSpeed = 10;
  float SpeedForImpact = 7;
  bool DamagingFromCollision = true;
  VehiclePointsContainer VehiclePoints;
  eng::Ref<Character::WaterSensor> WaterSensor;
  float MaxAcceptableWaterHigh = 0.8f;
  float ToSitPositionLerpTic = 0.15f;
  eng::Ref<Enemy::DriverStatus> CurrentDriver;
  float playerAccelerationStatMultiplyer = 1;
  float playerMaxSpeedStatMultiplyer = 1;
  bool AnimateGetInOut = false;
  bool DeepInWater = false;
  eng::Ref<DummyDriver> DummyDriver_;  // `DummyDriver` in data
  int bodyMaterialIndex = -1;
  eng::Ref<eng::NavMeshObstacle> obstacle;
  eng::Ref<eng::BoxCollider> boxSource;  // the VehicleSource's box; sizes the obstacle
  std::optional<GlobalComponent::SlowUpdateProc> verySlowUpdateProc;
  float waterDepth = -1000;
  float hitTimer = 1;
  bool isTransformer = false;
  eng::Ref<VehicleSource> vehicleSource;
  eng::Ref<VehicleController> controller;
  float ExitRightMinDistance = 0;
  float ExitLeftMinDistance = 0;
  float ExitUpMinDistance = 3;

  static void Reflect(eng::TypeBuilder<DrivableVehicle>& t);

  // ---- the kinds' answers, in slot order ----
  virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
  virtual bool HasExitAnimation() const { return true; }
  virtual bool HasEnterAnimation() const { return true; }
  virtual bool IsControlsPlayerAnimations() const { return false; }
  // Anti-roll step, called by whoever drives.
  virtual void ApplyStabilization(float force) {}
  virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) {}
  virtual void CheckLocationOnGround() { OnGround = true; }
  // A seated computer driver: its seat entity becomes the vehicle's driver.
  virtual void SetDummyDriver(Vehicle::DummyDriver* driver);
  void Awake() override;  // the wake step
  // IInitable
  void Init() override;
  void DeInit() override;
  virtual bool IsAbleToEnter();
  // True when the point lies on the side of the body's positive right axis.
  virtual bool PointOnTheLeft(const eng::Vector3& point);
  virtual void ConstraintsSetup(bool isIn) {}
  virtual void Drive(Player* driver);
  virtual void SteerStabilization(float steer) {}
  virtual void GetOut();
  // Adds a carving navigation obstacle of the body box's size unless there is one; true when added.
  virtual bool AddObstacle();
  virtual void RemoveObstacle();
  // Brake torque BrakeTorqueOnStart on every wheel collider below the vehicle.
  virtual void StopVehicle();
  // The collision step: sounds and sparks, then damage to a rammed vehicle or to this one.
  void OnCollisionEnter(const eng::Collision& collision) override;
  virtual void OnCollisionSpecific(const eng::Collision& collision) {}
  virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {}
  virtual eng::Vector3 GetExitPosition(bool toLeft);
  // Whether the left door is blocked; the offset where the player gets out in either case.
  virtual bool IsDoorBlockedOffset(eng::LayerMask blockedLayerMask, eng::Transform* driver, eng::Vector3& offset,
                                   bool horizontalCheckOnly);
  void FixedUpdate() override;  // the physics step

  eng::Rigidbody* MainRigidbody();
  VehicleStatus* GetVehicleStatus();
  bool DriverIsVulnerable();
  void SetPlayerStats(bool reset);
  // Forward speed, km/h; negative when reversing.
  float Speed();
  std::shared_ptr<eng::Material> GetBodyMaterial() const;
  VehicleSource* GetVehicleSource() const { return vehicleSource.get(); }
  // Wheels off and the substrate collider on, or the reverse.
  void ChangeSubstrate(bool isSubstrate);
  // The chosen body material on the last "#colored" slot of each renderer (only while Tuning).
  void ChangeBodyColor(const std::vector<eng::Ref<eng::Renderer>>& renderers);
  void CopyBodyColor(const std::vector<eng::Ref<eng::Renderer>>& renderers);
  // The centre of mass from the point, and a box inertia from the status collider's bounds.
  void ApplyCenterOfMass(eng::Transform* newCenterOfMass);
  void ResetDriver();
  // Back to traffic's pool, or to this vehicle's own.
  void DestroyVehicle();
  // The sound and sparks half of the collision step.
  void Effects(const eng::Collision& collision);
  // A seated computer driver in deep water is thrown out as a ragdoll.
  void DrowningDummyDriver();
  // The enter point of that index, or point 0 with one log line per vehicle when it is missing.
  eng::Transform* EnterPoint(size_t index);
  // Every wheel collider below the vehicle, inactive ones too.
  std::vector<eng::WheelCollider*> WheelColliders() const;

  void OnEnable() override;

 protected:
  // Every 10 s: out of the active sectors, back to the pool (racers excepted).
  void VerySlowUpdate();
  // Every 0.5 s while enabled: deep water when the surface stands above MaxAcceptableWaterHigh.
  eng::Routine WaterCheck();
  void PlayHitSound(const eng::Vector3& at, GlobalComponent::TypeOfSound type);
  void CacheLayers();
  bool BlockedAlong(const eng::Vector3& origin, const eng::Vector3& direction, float distance, eng::LayerMask mask) const;

  eng::Ref<VehicleController> oldController;
  eng::Ref<VehicleStatus> vehStatus;
  eng::Ref<eng::Rigidbody> mainRigidbody;
  bool missingPointLogged = false;
  bool repaintLogged = false;
};

}  // namespace Game::Vehicle

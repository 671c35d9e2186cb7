#pragma once
// A vehicle model's data: the seat skeletons a driver is fitted to, where the seat health entities sit,
// the body's size, whether it has a radio and its name. A second pooled object per model, attached under
// the controller while somebody drives.
#include "Game/Vehicle/VehicleList.h"
#include "eng/core/Component.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/core/Transform.h"

namespace Game::Vehicle {

class VehicleSpecific : public eng::Behaviour {
  ENG_TYPE(VehicleSpecific, eng::Behaviour)

 public:
  VehicleList Name = VehicleList::None;
  eng::Ref<eng::Transform> Skeleton;
  eng::Ref<eng::Transform> SkeletonDead;
  eng::Vector3 DriverStatusPosition;
  eng::Vector3 DriverStatusRotation;  // Euler angles
  eng::Ref<eng::Transform> PlayerOnlySkeleton;
  eng::Ref<eng::Transform> PlayerOnlyDeadSkeleton;
  eng::Vector3 PlayerDriverStatusPosition;
  eng::Vector3 PlayerDriverStatusRotation;  // Euler angles
  float MaxLength = 3;
  float MaxHeight = 2;
  float MaxWidth = 2.5f;
  bool HasRadio = true;
  float forceGetOutAnimationLength = 3;
  bool ShowDriverStatusesPoint = false;
  // The traffic driver's forces.
  int PullForce = 300000;
  int EngineTorque = 10000;
  int RotateForce = 10000;
  float BrakeTorque = 50;
  int SteerMaxAngle = 60;
  eng::Vector3 ArrowPosOffset;  // the quest arrow above this model

  static void Reflect(eng::TypeBuilder<VehicleSpecific>& t);

  // The seat the player is fitted to: its own when the model has one, else the driver's.
  eng::Transform* PlayerSkeleton() const { return PlayerOnlySkeleton ? PlayerOnlySkeleton.get() : Skeleton.get(); }
  eng::Transform* PlayerDeadSkeleton() const {
    return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton.get() : SkeletonDead.get();
  }
};

}  // namespace Game::Vehicle

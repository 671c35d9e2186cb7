/*
 * Binds a vehicle model's seats, sizes and driving forces to the field names under which the
 * reflection system knows them.
 */
#include "Game/Vehicle/VehicleSpecific.h"

#include "eng/core/Fields.h"

namespace Game::Vehicle {

void VehicleSpecific::Reflect(eng::TypeBuilder<VehicleSpecific>& t) {
  // The strings are separate from the member names, so a renamed member keeps its string.
  // PlayerOnlySkeleton and PlayerOnlyDeadSkeleton may stay empty, and each falls back by itself: a
  // model that sets just the first seats a living player there but still uses SkeletonDead for a
  // dead one.
  t.Field("Name", &VehicleSpecific::Name)
      .Field("Skeleton", &VehicleSpecific::Skeleton)
      .Field("SkeletonDead", &VehicleSpecific::SkeletonDead)
      .Field("DriverStatusPosition", &VehicleSpecific::DriverStatusPosition)
      .Field("DriverStatusRotation", &VehicleSpecific::DriverStatusRotation)
      .Field("PlayerOnlySkeleton", &VehicleSpecific::PlayerOnlySkeleton)
      .Field("PlayerOnlyDeadSkeleton", &VehicleSpecific::PlayerOnlyDeadSkeleton)
      .Field("PlayerDriverStatusPosition", &VehicleSpecific::PlayerDriverStatusPosition)
      .Field("PlayerDriverStatusRotation", &VehicleSpecific::PlayerDriverStatusRotation)
      .Field("MaxLength", &VehicleSpecific::MaxLength)
      .Field("MaxHeight", &VehicleSpecific::MaxHeight)
      .Field("MaxWidth", &VehicleSpecific::MaxWidth)
      .Field("HasRadio", &VehicleSpecific::HasRadio)
      .Field("forceGetOutAnimationLength", &VehicleSpecific::forceGetOutAnimationLength)
      .Field("ShowDriverStatusesPoint", &VehicleSpecific::ShowDriverStatusesPoint)
      .Field("PullForce", &VehicleSpecific::PullForce)
      .Field("EngineTorque", &VehicleSpecific::EngineTorque)
      .Field("RotateForce", &VehicleSpecific::RotateForce)
      .Field("BrakeTorque", &VehicleSpecific::BrakeTorque)
      .Field("SteerMaxAngle", &VehicleSpecific::SteerMaxAngle)
      .Field("ArrowPosOffset", &VehicleSpecific::ArrowPosOffset);
}

}  // namespace Game::Vehicle

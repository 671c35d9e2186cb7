/*
 * Fits the shared vehicle cycle to a bike: Drive locks the body's roll, damage to the rider throws
 * him off and unlocks it, and stopping also kills the body's velocity.
 */
#include "Game/Vehicle/DrivableMotorcycle.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Vehicle/DummyDriver.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void DrivableMotorcycle::Reflect(eng::TypeBuilder<DrivableMotorcycle>& t) {
  t.Field("InWater", &DrivableMotorcycle::InWater);
}

bool DrivableMotorcycle::IsAbleToEnter() { return !(DeepInWater && InWater); }

eng::Vector3 DrivableMotorcycle::GetExitPosition(bool toLeft) { return EnterPoint(toLeft ? 0 : 1)->position(); }

void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
  Vehicle::DummyDriver* rider = DummyDriver_.get();
  if (!rider || !owner) return;
  // The push points from the attacker to the rider and grows with damage: 100 damage gives a push
  // 0.3 long.
  eng::Vector3 push = (rider->transform()->position() - owner->transform()->position()).normalized() * (damage * 0.003f);
  rider->DropRagdoll(owner, push, !rider->DriverDead, false, 0);
  ConstraintsSetup(false);
}

void DrivableMotorcycle::Drive(Player* driver) {
  DrivableVehicle::Drive(driver);
  // Runs even when the base call returned early because a controller was already there.
  ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
  ConstraintsSetup(true);
}

void DrivableMotorcycle::StopVehicle() {
  for (eng::WheelCollider* w : WheelColliders()) {
    // The base version only brakes; here the motor torque is cleared too, so the wheels don't
    // drive against the brake.
    w->SetMotorTorque(0);
    w->SetBrakeTorque(400);
  }
  if (eng::Rigidbody* body = MainRigidbody()) body->SetVelocity(eng::Vector3::zero());
}

void DrivableMotorcycle::ConstraintsSetup(bool isIn) {
  if (eng::Rigidbody* body = MainRigidbody()) body->SetConstraints(isIn ? eng::kFreezeRotationZ : eng::kConstraintsNone);
}

}  // namespace Game::Vehicle

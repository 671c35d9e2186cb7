#pragma once
// An agent that plans on the navigation mesh and steers along its path corridor.
#include <memory>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/nav/NavMesh.h"

class dtNavMeshQuery;

namespace eng {

class NavMeshAgent : public Behaviour {
  ENG_TYPE(NavMeshAgent, Behaviour)

 public:
  float Speed = 3.5f;
  float AngularSpeed = 120;  // degrees per second
  float Acceleration = 8;
  float StoppingDistance = 0;
  bool AutoBraking = true;
  float Radius = 0.5f;
  float Height = 2;
  float BaseOffset = 0;
  int AreaMask = nav::NavWorld::AllAreas;
  int AgentTypeID = 0;  // whose mesh it walks: 0 people, 1 cars
  bool UpdatePosition = true;
  bool UpdateRotation = true;

  static void Reflect(TypeBuilder<NavMeshAgent>& t);

  NavMeshAgent();
  ~NavMeshAgent() override;

  bool isOnNavMesh() const;
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  // Plans into `path` (its storage is reused) without following it; true when a path was found.
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
  bool SetPath(const NavMeshPath& path);
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // planning is immediate
  NavMeshPathStatus pathStatus() const { return status_; }
  // The path from the agent's position: its remaining corners.
  void GetPath(NavMeshPath& out) const;
  Vector3 steeringTarget() const;
  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 nextPosition() const { return position_; }
  float remainingDistance() const;
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool s);
  void Stop() { SetIsStopped(true); }
  void Resume() { SetIsStopped(false); }
  void ResetPath();
  bool Warp(const Vector3& p);
  // Crossing an off-mesh link (a jump): moved straight from its start to its end at the agent's speed.
  bool isOnOffMeshLink() const;
  // Walks the current path up to maxDistance with the area mask: true when it stopped short (the mesh or
  // the mask ends first); the hit tells where it ended and the area there.
  bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const;

  void OnEnable() override;
  void OnDisable() override;

  // One movement step (the navigation world calls it every frame).
  void Step(float dt);

 private:
  bool EnterLink(::dtNavMeshQuery* q);
  void CrossLink(float dt);

 public:

 private:
  struct Impl;
  bool Replan();
  void Snap();
  void RefreshCorners() const;
  std::unique_ptr<Impl> impl_;
  Vector3 destination_{0, 0, 0};
  Vector3 position_{0, 0, 0};
  Vector3 written_{0, 0, 0};
  Vector3 velocity_{0, 0, 0}, desiredVelocity_{0, 0, 0};
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  bool hasPath_ = false;
  bool stopped_ = false;
  bool onMesh_ = false;
  uint64_t revision_ = 0;
};

}  // namespace eng

/*
 * Moves an agent over a Detour navmesh. SetDestination plans a path through the NavWorld and
 * SetPath loads it into a path corridor; each Step first reconciles the agent with outside moves
 * and mesh changes, then steers toward the next corner or carries it across a link. position_ is
 * the agent's point on the mesh, and the transform sits BaseOffset above it. written_ remembers
 * the transform's last known place so that Step can tell when something else has moved it. Snap
 * ties the agent to the mesh and must succeed before a path can be set.
 */
#include "eng/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <cmath>

#include "NavImpl.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Field("Speed", &NavMeshAgent::Speed)
      .Field("AngularSpeed", &NavMeshAgent::AngularSpeed)
      .Field("Acceleration", &NavMeshAgent::Acceleration)
      .Field("StoppingDistance", &NavMeshAgent::StoppingDistance)
      .Field("AutoBraking", &NavMeshAgent::AutoBraking)
      .Field("Radius", &NavMeshAgent::Radius)
      .Field("Height", &NavMeshAgent::Height)
      .Field("BaseOffset", &NavMeshAgent::BaseOffset)
      .Field("AreaMask", &NavMeshAgent::AreaMask)
      .Field("AgentTypeID", &NavMeshAgent::AgentTypeID)
      .Field("UpdatePosition", &NavMeshAgent::UpdatePosition)
      .Field("UpdateRotation", &NavMeshAgent::UpdateRotation)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

namespace {
constexpr int kCorridorPolys = 2048;
// At most this many corners are fetched at once; remainingDistance has to estimate what lies
// beyond a full buffer.
constexpr int kCorners = 128;
}  // namespace

// Holds the Detour state out of the header. The corner arrays are scratch space that
// RefreshCorners rewrites, even from const getters, so their contents last only until the next
// such call.
struct NavMeshAgent::Impl {
  dtPathCorridor corridor;
  float corners[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef cornerPolys[kCorners];
  int ncorners = 0;
  // Crossing an off-mesh link: a straight move from its start to its end.
  bool onLink = false;
  Vector3 linkFrom, linkTo;
  float linkDone = 0;
  Impl() { corridor.init(kCorridorPolys); }
  // Detour ends the corner list at the first off-mesh connection, so testing the last corner's
  // flag is enough.
  bool LinkAhead() const { return ncorners > 0 && (flags[ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION); }
};

NavMeshAgent::NavMeshAgent() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  nav::NavWorld::Of(Engine::Current()).AddAgent(this);
  Snap();
}

void NavMeshAgent::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->GetSubsystem<nav::NavWorld>()) w->RemoveAgent(this);
  ResetPath();
}

void NavMeshAgent::Snap() {
  // Works at foot level: a transform at height 1.2 with a BaseOffset of 0.2 searches from height
  // 1.0.
  Vector3 p = transform()->position() - Vector3::up() * BaseOffset;
  written_ = p;
  position_ = p;
  onMesh_ = false;
  nav::NavWorld* w = nav::NavWorld::Current();
  if (!w || !w->hasMesh(AgentTypeID)) return;
  dtQueryFilter filter = navimpl::MakeFilter(AreaMask);
  // The extents are half sizes: a Radius of 0.5 searches 1.0 to each side, and Height both up and
  // down.
  float c[3] = {p.x, p.y, p.z}, ext[3] = {Radius + 0.5f, Height, Radius + 0.5f}, np[3];
  dtPolyRef ref = 0;
  navimpl::Query(*w, AgentTypeID)->findNearestPoly(c, ext, &filter, &ref, np);
  if (!ref) return;
  onMesh_ = true;
  position_ = {np[0], np[1], np[2]};
  // This cuts the corridor to a single polygon but leaves hasPath_ alone, so a caller that wants
  // to keep travelling must call Replan afterwards.
  impl_->corridor.reset(ref, np);
  revision_ = w->revision();
}

bool NavMeshAgent::isOnNavMesh() const {
  nav::NavWorld* w = nav::NavWorld::Current();
  return onMesh_ && w && w->hasMesh(AgentTypeID);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  nav::NavWorld* w = nav::NavWorld::Current();
  if (!w || !isOnNavMesh()) {
    path.ClearCorners();
    return false;
  }
  w->CalculatePath(position_, target, AreaMask, path, AgentTypeID);
  return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled() || !isOnNavMesh()) {
    Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  destination_ = target;
  return Replan();
}

bool NavMeshAgent::Replan() {
  NavMeshPath tmp;
  if (!CalculatePath(destination_, tmp)) {
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // SetPath replaces destination_ with the path's last corner, which for a partial path falls
  // short of the target. Restoring the requested point lets later replans aim for it again.
  Vector3 keep = destination_;
  bool ok = SetPath(tmp);
  destination_ = keep;
  return ok;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  // An unusable path also drops the one being followed, since ResetPath runs before the refusal.
  if (path.polys.empty() || path.corners.empty() || !isOnNavMesh()) {
    ResetPath();
    return false;
  }
  float p[3] = {position_.x, position_.y, position_.z};
  const Vector3& end = path.corners.back();
  float e[3] = {end.x, end.y, end.z};
  // The reset comes first because setCorridor installs only the target and the polygons; it is the
  // reset that puts the corridor's start at the agent.
  impl_->corridor.reset(path.polys.front(), p);
  impl_->corridor.setCorridor(e, path.polys.data(), static_cast<int>(path.polys.size()));
  hasPath_ = true;
  status_ = path.status;
  destination_ = end;
  if (nav::NavWorld* w = nav::NavWorld::Current()) revision_ = w->revision();
  RefreshCorners();
  return true;
}

void NavMeshAgent::RefreshCorners() const {
  nav::NavWorld* w = nav::NavWorld::Current();
  // Cleared before the early return, so callers see no corners rather than stale ones.
  impl_->ncorners = 0;
  if (!hasPath_ || !w || !w->hasMesh(AgentTypeID)) return;
  dtQueryFilter filter = navimpl::MakeFilter(AreaMask);
  impl_->ncorners = impl_->corridor.findCorners(impl_->corners, impl_->flags, impl_->cornerPolys, kCorners,
                                                navimpl::Query(*w, AgentTypeID), &filter);
}

void NavMeshAgent::GetPath(NavMeshPath& out) const {
  out.ClearCorners();
  if (!hasPath_) return;
  RefreshCorners();
  out.corners.push_back(position_);
  for (int i = 0; i < impl_->ncorners; ++i)
    out.corners.push_back({impl_->corners[i * 3], impl_->corners[i * 3 + 1], impl_->corners[i * 3 + 2]});
  out.polys.assign(impl_->corridor.getPath(), impl_->corridor.getPath() + impl_->corridor.getPathCount());
  out.status = status_;
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_) return position_;
  RefreshCorners();
  if (impl_->ncorners == 0) return destination_;
  return {impl_->corners[0], impl_->corners[1], impl_->corners[2]};
}

// Adds up the distance from corner to corner, so legs of 3 and 4 give 7. When a link lies ahead
// the corners stop at its start, and what follows the link isn't counted.
float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  RefreshCorners();
  float d = 0;
  Vector3 prev = position_;
  for (int i = 0; i < impl_->ncorners; ++i) {
    Vector3 c(impl_->corners[i * 3], impl_->corners[i * 3 + 1], impl_->corners[i * 3 + 2]);
    d += Vector3::Distance(prev, c);
    prev = c;
  }
  // A full buffer may have cut the path short, so the rest is added as a straight line to the
  // target, which can't exceed the real walk.
  if (impl_->ncorners == kCorners) {
    const float* t = impl_->corridor.getTarget();
    d += Vector3::Distance(prev, {t[0], t[1], t[2]});
  }
  return d;
}

void NavMeshAgent::SetIsStopped(bool s) {
  stopped_ = s;
  // The path is kept, so clearing the stop lets Step carry on along it.
  if (s) velocity_ = desiredVelocity_ = Vector3::zero();
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  impl_->onLink = false;
  status_ = NavMeshPathStatus::PathInvalid;
  velocity_ = desiredVelocity_ = Vector3::zero();
  impl_->ncorners = 0;
  // Keeps the agent's current polygon, so it remains placed on the mesh and Step can still check
  // that polygon. Before the first successful Snap the corridor is empty and there is nothing to
  // keep.
  if (impl_->corridor.getPathCount() > 0) {
    float p[3] = {position_.x, position_.y, position_.z};
    impl_->corridor.reset(impl_->corridor.getFirstPoly(), p);
  }
}

bool NavMeshAgent::Warp(const Vector3& p) {
  Vector3 old = transform()->position();
  transform()->SetPosition(p + Vector3::up() * BaseOffset);
  Snap();
  ResetPath();
  // No mesh near the new point: the agent goes back and is snapped there again, but its path is
  // already gone.
  if (!onMesh_) {
    transform()->SetPosition(old);
    Snap();
    return false;
  }
  if (UpdatePosition) transform()->SetPosition(position_ + Vector3::up() * BaseOffset);
  written_ = transform()->position() - Vector3::up() * BaseOffset;
  return true;
}

bool NavMeshAgent::SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  hit.position = position_;
  nav::NavWorld* w = nav::NavWorld::Current();
  if (!w || !w->hasMesh(AgentTypeID)) return false;
  int here = w->AreaAt(position_, nav::NavWorld::AllAreas, AgentTypeID);
  // The mask is one bit per area: area 3 gives 8.
  hit.mask = here >= 0 ? 1 << here : 0;
  if (!hasPath_) return false;
  RefreshCorners();
  float travelled = 0;
  Vector3 a = position_;
  for (int i = 0; i < impl_->ncorners && travelled < maxDistance; ++i) {
    Vector3 b(impl_->corners[i * 3], impl_->corners[i * 3 + 1], impl_->corners[i * 3 + 2]);
    float seg = Vector3::Distance(a, b);
    bool last = false;
    // Cuts the segment that would pass maxDistance. With legs of 3 and 4 and a limit of 5, the
    // second leg ends (5 - 3) / 4 = 0.5 of the way along.
    if (travelled + seg >= maxDistance && seg > 0) {
      b = a + (b - a) * ((maxDistance - travelled) / seg);
      seg = maxDistance - travelled;
      last = true;
    }
    NavMeshHit r;
    if (w->Raycast(a, b, areaMask, r, AgentTypeID)) {
      hit = r;
      // The ray measures from a, the start of this segment, so the distance already covered is
      // added.
      hit.distance = travelled + r.distance;
      return true;
    }
    travelled += seg;
    hit = r;
    hit.distance = travelled;
    hit.hit = false;
    if (last) break;
    a = b;
  }
  return false;
}

bool NavMeshAgent::EnterLink(dtNavMeshQuery* q) {
  RefreshCorners();
  if (!impl_->LinkAhead()) return false;
  int last = impl_->ncorners - 1;
  Vector3 start(impl_->corners[last * 3], impl_->corners[last * 3 + 1], impl_->corners[last * 3 + 2]);
  Vector3 d = start - position_;
  d.y = 0;
  // Height is ignored, so the agent enters the link once it is within its radius, or 0.3 if that
  // is larger, on the ground plane.
  if (d.magnitude() > std::max(Radius, 0.3f)) return false;
  dtPolyRef refs[2];
  float sp[3], ep[3];
  // This moves the corridor to the link's far end at once, while position_ takes several steps to
  // get there. The two meet again when linkDone reaches 1.
  if (!impl_->corridor.moveOverOffmeshConnection(impl_->cornerPolys[last], refs, sp, ep, q)) return false;
  impl_->onLink = true;
  impl_->linkFrom = position_;
  impl_->linkTo = {ep[0], ep[1], ep[2]};
  impl_->linkDone = 0;
  return true;
}

void NavMeshAgent::CrossLink(float dt) {
  float len = std::max(Vector3::Distance(impl_->linkFrom, impl_->linkTo), 1e-3f);
  // linkDone is the fraction crossed: a link 4 long at speed 2 with dt 0.5 gains 0.25 a step. The
  // floor on length avoids dividing by zero, and the one on speed gets the agent across even when
  // Speed is 0.
  impl_->linkDone = std::min(1.0f, impl_->linkDone + std::max(Speed, 0.1f) * dt / len);
  position_ = Vector3::Lerp(impl_->linkFrom, impl_->linkTo, impl_->linkDone);
  velocity_ = desiredVelocity_ = (impl_->linkTo - impl_->linkFrom) / len * Speed;
  if (impl_->linkDone >= 1) impl_->onLink = false;
  if (UpdatePosition) transform()->SetPosition(position_ + Vector3::up() * BaseOffset);
  written_ = transform()->position() - Vector3::up() * BaseOffset;
}

bool NavMeshAgent::isOnOffMeshLink() const { return impl_->onLink; }

void NavMeshAgent::Step(float dt) {
  nav::NavWorld* w = nav::NavWorld::Current();
  if (!w || !w->hasMesh(AgentTypeID)) {
    onMesh_ = false;
    return;
  }
  dtNavMeshQuery* q = navimpl::Query(*w, AgentTypeID);
  dtQueryFilter filter = navimpl::MakeFilter(AreaMask);
  // A gap of more than 0.001 between the transform and written_ means that something other than
  // this agent moved it.
  Vector3 seen = transform()->position() - Vector3::up() * BaseOffset;
  if (!onMesh_ || Vector3::Distance(seen, written_) > 1e-3f) {
    // Moved from outside (or placed onto a mesh built later): follow along the mesh, or snap after a jump.
    if (onMesh_ && hasPath_) {
      float np[3] = {seen.x, seen.y, seen.z};
      impl_->corridor.movePosition(np, q, &filter);
      const float* cp = impl_->corridor.getPos();
      position_ = {cp[0], cp[1], cp[2]};
      written_ = seen;
      // The corridor could not follow the transform to within one unit, so the move is treated as
      // a jump: find the mesh afresh and plan again.
      if (Vector3::Distance(position_, seen) > 1.0f) {
        Snap();
        if (onMesh_) Replan();
      }
    } else {
      // hasPath_ survives while the agent is off the mesh, so the trip to destination_ resumes by
      // replanning once Snap succeeds.
      bool had = hasPath_;
      Snap();
      if (had && onMesh_) Replan();
    }
    if (!onMesh_) return;
  }
  if (revision_ != w->revision()) {
    revision_ = w->revision();
    // After a mesh change the agent's own polygon is checked first, since without it the agent has
    // to be placed again. If it still stands, a replan is needed only when the rest of the
    // corridor has become invalid.
    if (!q->isValidPolyRef(impl_->corridor.getFirstPoly(), &filter)) {
      bool had = hasPath_;
      Snap();
      if (had && onMesh_) Replan();
    } else if (hasPath_ && !impl_->corridor.isValid(kCorridorPolys, q, &filter)) {
      Replan();
    }
  }
  if (!hasPath_) {
    velocity_ = desiredVelocity_ = Vector3::zero();
    return;
  }
  // A crossing already begun goes on even when stopped; stopping only keeps the agent from
  // entering a new link.
  if (impl_->onLink || (!stopped_ && EnterLink(q))) {
    CrossLink(dt);
    return;
  }
  float remaining = remainingDistance();
  Vector3 steer = steeringTarget();
  Vector3 desired = Vector3::zero();
  // The corners end where a link begins: that is no arrival.
  bool arrived = remaining <= std::max(StoppingDistance, 0.01f) && !impl_->LinkAhead();
  if (!stopped_ && !arrived) {
    Vector3 dir = steer - position_;
    dir.y = 0;
    float len = dir.magnitude();
    if (len > 1e-5f) {
      float speed = Speed;
      if (AutoBraking && Acceleration > 0) {
        // The distance needed to stop is v * v / (2a): speed 4 with acceleration 8 gives 1. With
        // 0.25 remaining, the speed is 4 * sqrt(0.25) = 2.
        float brake = Speed * Speed / (2 * Acceleration);
        if (remaining < brake) speed = Speed * std::sqrt(remaining / brake);
      }
      desired = dir / len * speed;
    }
  }
  desiredVelocity_ = desired;
  // Arriving stops the agent but leaves hasPath_ set.
  if (stopped_ || arrived) {
    velocity_ = Vector3::zero();
    return;
  }
  velocity_ = Vector3::MoveTowards(velocity_, desired, Acceleration * dt);
  Vector3 step = velocity_ * dt;
  // Keeps a long frame from carrying the agent past the end of its path.
  if (step.magnitude() > remaining) step = step.normalized() * remaining;
  Vector3 target = position_ + step;
  float np[3] = {target.x, target.y, target.z};
  // The corridor holds the move to the mesh surface, so position_ is read back from it and may
  // differ from target.
  impl_->corridor.movePosition(np, q, &filter);
  const float* cp = impl_->corridor.getPos();
  position_ = {cp[0], cp[1], cp[2]};
  if (UpdatePosition) transform()->SetPosition(position_ + Vector3::up() * BaseOffset);
  // Taken from the transform itself, so with UpdatePosition off position_ advances alone without
  // the still transform looking like an outside move.
  written_ = transform()->position() - Vector3::up() * BaseOffset;
  if (UpdateRotation) {
    Vector3 flat(velocity_.x, 0, velocity_.z);
    // Below a speed of about 0.01 the direction is too weak to face, so the rotation stays as it
    // was.
    if (flat.sqrMagnitude() > 1e-4f)
      transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), Quaternion::LookRotation(flat),
                                                         AngularSpeed * dt));
  }
}

}  // namespace eng

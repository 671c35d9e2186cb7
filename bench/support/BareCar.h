// The wheel model of WheelCollider written straight on Bullet, for the bare twins of the vehicle benchmarks:
// four suspension rays a step, spring and damper, grip by the friction curves. Same spring, damper and
// curves as the shipped wheels; radius, travel and the driven pair are the car's.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace benchsupport {

// Before each world step the caller sets body, mounts, radius and travel, then calls Step once for
// each car, since the forces it adds wait in the body until the world is stepped. kStep has to
// equal that step's length: the damper and the stopping forces both divide by it.
struct BareCar {
  static constexpr float kStep = 0.02f;
  btRigidBody* body = nullptr;
  btVector3 mounts[4];
  // Compression from the last step, with -1 meaning the wheel was off the ground. A real value
  // can't go below 0, because the ray ends at full travel.
  float lastCompression[4] = {-1, -1, -1, -1};
  float motor = 0, steer = 0;  // parked: the same work every step
  float radius = 0.35f, travel = 0.3f;
  int firstDriven = 2;  // the rear pair drives; 0: all four

  void Step(btDiscreteDynamicsWorld& w) {
    const float spring = 35000, damper = 4500, rest = travel * 0.5f;
    const btTransform& tr = body->getWorldTransform();
    btVector3 up = tr.getBasis().getColumn(1);
    btVector3 com = tr.getOrigin();
    struct Hit {
      bool ok = false;
      btVector3 point, normal;
      float distance = 0;
    } hits[4];
    // All four rays are cast before any force is worked out, because pointMass divides by the
    // number of wheels on the ground.
    int grounded = 0;
    for (int i = 0; i < 4; ++i) {
      btVector3 from = tr * mounts[i], to = from - up * (travel + radius);
      struct Cb : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const btCollisionObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* p) const override {
          // Triggers are skipped, as the wheel's own ray skips them.
          auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
          return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                 ClosestRayResultCallback::needsCollision(p);
        }
      } cb(from, to);
      cb.self = body;
      cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      w.rayTest(from, to, cb);
      if (cb.hasHit()) {
        hits[i] = {true, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * (travel + radius)};
        ++grounded;
      }
    }
    for (int i = 0; i < 4; ++i) {
      if (!hits[i].ok) {
        lastCompression[i] = -1;
        continue;
      }
      float ext = hits[i].distance - radius;
      float c = travel - ext;
      // A wheel that has just landed has no earlier compression, so its damper starts at 0 instead
      // of seeing a jump.
      float cv = lastCompression[i] < 0 ? 0 : (c - lastCompression[i]) / kStep;
      lastCompression[i] = c;
      // The spring is at rest at half travel and the load never pulls down. With travel 0.3 and
      // radius 0.35, a hit at 0.45 gives ext 0.10 and, standing still, 35000 * 0.05 = 1750.
      float load = std::max(0.0f, spring * (rest - ext) + damper * cv);
      btVector3 p = hits[i].point, n = hits[i].normal;
      btQuaternion steerQ(up, i < 2 ? steer * SIMD_RADS_PER_DEG : 0);
      btVector3 fwd = quatRotate(steerQ, tr.getBasis().getColumn(2));
      fwd = (fwd - n * fwd.dot(n)).normalized();
      btVector3 side = n.cross(fwd);
      body->applyForce(up * load, p - com);
      btVector3 v = body->getVelocityInLocalPoint(p - com);
      float vf = v.dot(fwd), vs = v.dot(side);
      // The mass the contact point shows along d, turning included, shared among the grounded
      // wheels so that together they don't overcorrect.
      auto pointMass = [&](const btVector3& d) {
        btVector3 rxd = (p - com).cross(d);
        float inv = body->getInvMass() + rxd.dot(body->getInvInertiaTensorWorld() * rxd);
        return 1.0f / inv / static_cast<float>(grounded);
      };
      float drive = i >= firstDriven ? motor / radius : 0;
      float brakeMax = 0.25f / radius;
      float fx = drive + std::clamp(-vf * pointMass(fwd) / kStep - drive, -brakeMax, brakeMax);
      float fs = -vs * pointMass(side) / kStep;
      auto grip = [&](float demand, float exSlip, float exVal, float asSlip, float asVal) {
        float peak = exVal * load;
        if (peak <= 0 || demand == 0) return 0.0f;
        float share = std::fabs(demand) / peak;
        if (share <= 1) return demand;
        // Past the peak, grip falls until demand is twice the peak. Sideways at 1.5 times, s is
        // 0.35, t is 0.5 and the force is 0.875 of the load.
        float s = exSlip + (asSlip - exSlip) * std::min(1.0f, share - 1);
        float t = std::clamp((s - exSlip) / (asSlip - exSlip), 0.0f, 1.0f);
        return std::copysign((exVal + (asVal - exVal) * t) * load, demand);
      };
      float gx = grip(fx, 0.4f, 1, 0.8f, 0.5f), gs = grip(fs, 0.2f, 1, 0.5f, 0.75f);
      // Both directions share one load: two full grips give e = 2, and each is cut to about 0.71
      // of it.
      float e = (gx / load) * (gx / load) + (gs / load) * (gs / load);
      if (e > 1) {
        gx /= std::sqrt(e);
        gs /= std::sqrt(e);
      }
      body->applyForce(fwd * gx + side * gs, p - com);
      body->activate(true);
    }
  }
};

}  // namespace benchsupport

#pragma once
// Scene queries and global settings of the current engine's physics world.
#include <vector>

#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joints.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace eng {

class Physics {
 public:
  static constexpr uint32_t kDefaultMask = LayerMask::kDefaultRaycastLayers;
  using QTI = QueryTriggerInteraction;

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool v);

  // ---- rays: zero direction or NaN input gives no hits ----
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity, uint32_t layerMask = kDefaultMask,
                                            QTI q = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  // Fills at most buffer.size() hits and returns the count. The nearest hits are kept, and they come nearest
  // first whether or not sortByDistance asks for it.
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& buffer, float maxDistance = Mathf::Infinity,
                             uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal, bool sortByDistance = false);
  static bool Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask = kDefaultMask,
                       QTI q = QTI::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask = kDefaultMask,
                       QTI q = QTI::UseGlobal);

  // ---- sweeps: the hit distance is how far the shape's centre travels; colliders overlapping at the
  // start are not reported ----
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, uint32_t layerMask = kDefaultMask,
                         QTI q = QTI::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                               uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static int SphereCastNonAlloc(const Ray& ray, float radius, std::vector<RaycastHit>& buffer,
                                float maxDistance = Mathf::Infinity, uint32_t layerMask = kDefaultMask,
                                QTI q = QTI::UseGlobal, bool sortByDistance = false);
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = Mathf::Infinity, uint32_t layerMask = kDefaultMask,
                          QTI q = QTI::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance = Mathf::Infinity,
                                                uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);

  // ---- overlaps: each collider once; no mask means every layer but "Ignore Raycast", as for rays ----
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, uint32_t layerMask = kDefaultMask,
                                              QTI q = QTI::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& buffer,
                                   uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  // halfExtents, oriented by `orientation`.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               uint32_t layerMask = kDefaultMask, QTI q = QTI::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask = kDefaultMask,
                          QTI q = QTI::UseGlobal);

  // ---- pairs and layers ----
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(Collider* a, Collider* b);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Pushes every transform written since the last step or query to the simulation now.
  static void SyncTransforms();
};

}  // namespace eng

// Ties the modules together where one needs another's objects, installed with the engine's types.
#include "eng/core/Registration.h"

#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/input/InputScript.h"
#include "eng/nav/NavMesh.h"
#include "eng/nav/NavMeshModifier.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/PointerInput.h"

namespace eng {
namespace {

// Root motion without a handler moves the object through its body, so contacts see the move. The move starts
// from the transform, which holds this frame's own turns and the moves of earlier frames since the last step
// (the body's pose holds neither until the next step); writing it back lets those frames add up.
bool MoveBodyByRootMotion(Animator& animator, const Vector3& dp, const Quaternion& dq) {
  Rigidbody* body = animator.gameObject()->GetComponent<Rigidbody>();
  if (!body || !body->isActiveAndEnabled()) return false;
  Transform* t = animator.transform();
  const Vector3 p = t->position() + dp;
  const Quaternion q = dq * t->rotation();
  t->SetPositionAndRotation(p, q);
  body->MovePosition(p);
  body->MoveRotation(q);
  return true;
}

// Static (bodiless, solid) colliders of the chosen layers become navigation geometry, of the area their nearest
// modifier names.
void GatherStaticColliders(uint32_t layerMask, std::vector<NavMeshBuildSource>& out) {
  Engine::Current().ForEachObject([&](GameObject& go) {
    if (!LayerMask(layerMask).Contains(go.layer())) return true;
    auto* modifier = go.GetComponentInParent<NavMeshModifier>();
    if (modifier && modifier->IgnoreFromBuild) return true;
    int area = modifier ? modifier->Area : 0;
    size_t first = out.size();
    Transform* t = go.transform();
    for (auto& c : go.components()) {
      auto* col = dynamic_cast<Collider*>(c.get());
      if (!col || !col->enabled() || col->isTrigger() || go.GetComponentInParent<Rigidbody>()) continue;
      if (auto* box = dynamic_cast<BoxCollider*>(col)) {
        out.push_back(NavMeshBuildSource::Box(t->TransformPoint(box->center()), Vector3::Scale(box->size(), t->lossyScale()),
                                              t->rotation()));
      } else if (auto* mesh = dynamic_cast<MeshCollider*>(col)) {
        if (!mesh->sharedMesh()) continue;
        std::vector<Vector3> verts;
        verts.reserve(mesh->sharedMesh()->vertices.size());
        for (auto& v : mesh->sharedMesh()->vertices) verts.push_back(t->TransformPoint(v));
        out.push_back(NavMeshBuildSource::Mesh(std::move(verts), mesh->sharedMesh()->triangles));
      } else {
        Bounds b = col->bounds();
        out.push_back(NavMeshBuildSource::Box(b.center, b.size()));
      }
    }
    for (size_t i = first; i < out.size(); ++i) out[i].area = area;
    return true;
  });
}

// Scripted touches and clicks join the window's pointer samples, so a scripted run presses buttons as a player does.
void PushScriptedPointer(const input::ScriptedPointer& p) {
  using Phase = input::ScriptedPointer::Phase;
  ui::PointerPhase phase = p.phase == Phase::Down ? ui::PointerPhase::Down
                           : p.phase == Phase::Up ? ui::PointerPhase::Up
                                                  : ui::PointerPhase::Move;
  ui::PointerInput::Push({p.id, phase, p.position});
}

}  // namespace

void RegisterEngineTypes() {
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  RegisterAnimTypes();
  RegisterNavTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  anim::SetRootMotionBodyHook(MoveBodyByRootMotion);
  nav::NavWorld::SetGeometryGatherer(GatherStaticColliders);
  input::SetScriptedPointerHook(PushScriptedPointer);
}

}  // namespace eng

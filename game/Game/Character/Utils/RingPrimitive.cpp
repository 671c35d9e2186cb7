/*
 * Builds a flat elliptical ring mesh in the local XZ plane for debug drawing. Create makes the
 * object with its filter, renderer and material, then Generate fills the mesh through
 * GenerateGeometry. Generate can be called again on the same object to reshape the ring.
 */
#include "Game/Character/Utils/RingPrimitive.h"

#include <cmath>

#include "eng/render/Material.h"
#include "eng/render/Renderers.h"

namespace Game::Character::Utils {

eng::GameObject* RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments,
                                       const eng::Color& color) {
  eng::GameObject* obj = eng::GameObject::Create("DebugRing");
  obj->AddComponent<eng::MeshFilter>();
  auto* renderer = obj->AddComponent<eng::MeshRenderer>();
  auto shader = eng::Shader::Find("VertexLit");
  if (!shader) shader = eng::Shader::Find("Standard");
  auto material = std::make_shared<eng::Material>(shader);
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  Generate(obj, radiusA, radiusB, thickness, segments);
  eng::Transform* t = obj->transform();
  // The geometry faces local -Y; this half turn about the object's right axis makes it face the
  // other way.
  t->SetRotation(eng::Quaternion::AngleAxis(180.0f, t->right()) * t->rotation());
  return obj;
}

void RingPrimitive::Generate(eng::GameObject* obj, float radiusA, float radiusB, float thickness, int segments) {
  if (!obj || obj->IsDestroyed()) return;
  auto* filter = obj->GetComponent<eng::MeshFilter>();
  if (!filter) return;
  // An existing mesh is refilled in place, so whatever else shares it changes too.
  if (!filter->sharedMesh) {
    filter->sharedMesh = std::make_shared<eng::Mesh>();
    filter->sharedMesh->name = "DebugRing";
  }
  GenerateGeometry(*filter->sharedMesh, radiusA, radiusB, thickness, segments);
}

void RingPrimitive::GenerateGeometry(eng::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments) {
  auto clamp = [](float v) { return std::fmin(std::fmax(v, 0.0f), 100.0f); };
  radiusA = clamp(radiusA);
  radiusB = clamp(radiusB);
  thickness = clamp(thickness);
  // Fewer than 3 segments cannot enclose an area; the upper bound of 100 keeps the mesh at 200
  // vertices or fewer.
  int n = segments < 3 ? 3 : (segments > 100 ? 100 : segments);
  // A zero radiusB would divide by zero, so the ratio falls back to 1.
  float ratio = radiusB > 0 ? radiusA / radiusB : 1.0f;

  mesh.Clear();
  mesh.vertices.resize(static_cast<size_t>(2 * n));
  mesh.normals.assign(static_cast<size_t>(2 * n), eng::Vector3(0, -1, 0));
  mesh.uv.resize(static_cast<size_t>(2 * n));
  mesh.triangles.clear();
  mesh.triangles.reserve(static_cast<size_t>(6 * n));
  const float twoPi = 6.28318530718f;
  for (int j = 0; j < n; ++j) {
    float a = twoPi * static_cast<float>(j) / static_cast<float>(n);
    float s = std::sin(a), c = std::cos(a);
    // Vertices are stored in pairs, the outer at even indices and the inner right after it; the
    // triangle indices below rely on this.
    size_t outer = static_cast<size_t>(2 * j), inner = outer + 1;
    mesh.vertices[outer] = {radiusA * s, 0, radiusB * c};
    mesh.vertices[inner] = {(radiusA - thickness) * s, 0, (radiusB - thickness) * c};
    mesh.uv[outer] = {0.5f + 0.5f * ratio * s, 0.5f + 0.5f * ratio * c};
    mesh.uv[inner] = {0.5f + 0.5f * s, 0.5f + 0.5f * c};
    int o = 2 * j, i = 2 * j + 1;
    // The modulo closes the ring: with n = 3 the last segment, j = 2, joins vertices 4 and 5 to 0
    // and 1.
    int no = 2 * ((j + 1) % n), ni = no + 1;
    // Two triangles per segment, wound to agree with the -Y normals; reversing the order would
    // turn the face away from them.
    mesh.triangles.insert(mesh.triangles.end(), {o, i, no, no, i, ni});
  }
  mesh.RecalculateBounds();
  mesh.MarkModified();
}

}  // namespace Game::Character::Utils

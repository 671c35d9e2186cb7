#pragma once
// Small physics scenes for the sensors: water volumes with their origin at the surface, ground boxes, and
// a sensor body that can be moved through them.
#include <string>

#include "eng/core/Layers.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"

namespace sensortest {

inline int Layer(const char* name) { return eng::LayerMask::NameToLayer(name); }

// A trigger volume on "Water" whose object stands at the surface and reaches `depth` below it.
inline eng::GameObject& WaterVolume(eng::test::Harness& h, const std::string& name, const eng::Vector3& surface,
                                    float width = 4, float depth = 3) {
  eng::GameObject& g = h.Create(name);
  g.SetLayer(Layer("Water"));
  g.transform()->SetPosition(surface);
  auto* box = g.AddComponent<eng::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({0, -depth / 2, 0});
  box->SetSize({width, depth, width});
  return g;
}

// A static box on `layer` whose top lies at topY.
inline eng::GameObject& Slab(eng::test::Harness& h, const std::string& name, const eng::Vector3& at, float topY,
                             const eng::Vector3& size, const char* layer = "Terrain") {
  eng::GameObject& g = h.Create(name);
  g.SetLayer(Layer(layer));
  g.transform()->SetPosition({at.x, topY - size.y / 2, at.z});
  g.AddComponent<eng::BoxCollider>()->SetSize(size);
  return g;
}

// A kinematic body with a small trigger sphere on "Player", carrying the sensor T.
template <class T>
T& SensorBody(eng::test::Harness& h, const eng::Vector3& at, float radius = 0.2f, const std::string& name = "Sensor") {
  eng::GameObject& g = h.Create(name);
  g.SetLayer(Layer("Player"));
  g.transform()->SetPosition(at);
  g.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  auto* s = g.AddComponent<eng::SphereCollider>();
  s->SetIsTrigger(true);
  s->SetRadius(radius);
  return *g.AddComponent<T>();
}

}  // namespace sensortest

/*
 * Gives each test a fresh harness, since gtest constructs the fixture anew for every test, and
 * builds scene objects inside it. The helpers return references to objects already placed and
 * fitted with a box collider, which a test can then adjust. A recorder added as a component turns
 * callbacks into strings, so a test can compare names and order.
 */
#pragma once
// Shared building blocks for the physics tests: a recorder of contact callbacks and quick bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/physics/Physics.h"
#include "eng/physics/World.h"
#include "eng/test/Harness.h"

namespace physics_test {

using namespace eng;

// Writes every contact callback it gets as "Kind:other" and keeps the last collision record.
class Recorder : public Behaviour {
  ENG_TYPE(Recorder, Behaviour)

 public:
  std::vector<std::string> events;
  std::vector<Collision> enters;
  // Trigger and collision stays share this counter, but only trigger stays add to stayNames.
  int stays = 0;
  void OnTriggerEnter(Collider* o) override { events.push_back("TriggerEnter:" + o->gameObject()->name()); }
  void OnTriggerStay(Collider* o) override {
    ++stays;
    stayNames.push_back(o->gameObject()->name());
  }
  void OnTriggerExit(Collider* o) override { events.push_back("TriggerExit:" + o->gameObject()->name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("CollisionEnter:" + c.gameObject->name());
    // Records are appended, so enters.back() is the latest and earlier ones remain readable.
    enters.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->name()); }
  std::vector<std::string> stayNames;
};

class PhysicsTest : public ::testing::Test {
 protected:
  test::Harness h;

  GameObject& Ground(float y = 0) {
    GameObject& g = h.Create("Ground");
    auto* box = g.AddComponent<BoxCollider>();
    box->SetSize({200, 1, 200});
    // The box is 1 thick, so lowering its centre by half puts the top face at y: for y = 0 it
    // spans -1 to 0.
    g.transform()->SetPosition({0, y - 0.5f, 0});
    return g;
  }
  GameObject& Box(const std::string& name, const Vector3& pos, float mass = 1, const Vector3& size = {1, 1, 1}) {
    GameObject& g = h.Create(name);
    g.transform()->SetPosition(pos);
    g.AddComponent<BoxCollider>()->SetSize(size);
    g.AddComponent<Rigidbody>()->SetMass(mass);
    return g;
  }
  GameObject& StaticBox(const std::string& name, const Vector3& pos, const Vector3& size = {1, 1, 1}) {
    GameObject& g = h.Create(name);
    g.transform()->SetPosition(pos);
    g.AddComponent<BoxCollider>()->SetSize(size);
    return g;
  }
  GameObject& Trigger(const std::string& name, const Vector3& pos, const Vector3& size = {2, 2, 2}) {
    GameObject& g = StaticBox(name, pos, size);
    g.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return g;
  }
};

}  // namespace physics_test

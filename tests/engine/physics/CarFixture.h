/*
 * Builds a car from a box, a body and four child wheel objects in the given harness, and keeps
 * plain pointers to them that it never frees. The controls only set values on the wheels; the car
 * moves when the harness steps.
 */
#pragma once
// A four-wheeled car of 1500 kg on wheel colliders, for the wheel tests.
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {

struct Car {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

  static Car Make(test::Harness& h, const Vector3& at) {
    Car car;
    GameObject& g = h.Create("Car");
    g.transform()->SetPosition(at);
    auto* box = g.AddComponent<BoxCollider>();
    // The box's underside is 0.35 - 0.25 = 0.1 above the wheel mounts.
    box->SetCenter({0, 0.35f, 0});
    box->SetSize({1.8f, 0.5f, 4});
    car.body = g.AddComponent<Rigidbody>();
    car.body->SetMass(1500);
    // Level with the mounts; the automatic centre would follow the box, 0.35 higher.
    car.body->SetCenterOfMass({0, 0, 0});
    car.root = &g;
    // The order matters: Steer turns the first two and Motor drives the last two.
    const Vector3 spots[] = {{-0.85f, 0, 1.35f}, {0.85f, 0, 1.35f}, {-0.85f, 0, -1.35f}, {0.85f, 0, -1.35f}};
    for (const Vector3& s : spots) {
      GameObject& w = h.Create("Wheel", &g);
      w.transform()->SetLocalPosition(s);
      auto* wc = w.AddComponent<WheelCollider>();
      wc->radius = 0.35f;
      wc->suspensionDistance = 0.3f;
      car.wheels.push_back(wc);
    }
    return car;
  }
  void Motor(float rear) {
    wheels[2]->SetMotorTorque(rear);
    wheels[3]->SetMotorTorque(rear);
  }
  void Brake(float t) {
    for (auto* w : wheels) w->SetBrakeTorque(t);
  }
  void Steer(float deg) {
    wheels[0]->SetSteerAngle(deg);
    wheels[1]->SetSteerAngle(deg);
  }
  int Grounded() const {
    int n = 0;
    for (auto* w : wheels) n += w->isGrounded() ? 1 : 0;
    return n;
  }
  float Speed() const { return body->velocity().magnitude(); }
  float Uprightness() const { return root->transform()->up().y; }
};

}  // namespace physics_test

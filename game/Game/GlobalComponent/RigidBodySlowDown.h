#pragma once
// Keeps a loose physical part near its parent: its velocity is held to the main body's within MaxSpeed,
// and a part flung past 1.5 times its starting distance is put back on the same line at that distance.
#include "eng/core/Component.h"

namespace eng {
class Rigidbody;
}

class RigidBodySlowDown : public eng::Behaviour {
  ENG_TYPE(RigidBodySlowDown, eng::Behaviour)

 public:
  float MaxSpeed = 3.0f;  // metres per second
  eng::Ref<eng::Rigidbody> MainRigidbody;
  float StartDistanceToParant = 0;
  float distanceToParrant = 0;

  static void Reflect(eng::TypeBuilder<RigidBodySlowDown>& t);

  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<eng::Transform> parrantTransform;
};

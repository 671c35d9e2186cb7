#pragma once
// A two-bone arm solver of our own: late in every frame, after the animation has posed the skeleton, each
// enabled limb bends its upper arm, forearm and hand so that the hand reaches its target, with the elbow
// bending towards the elbow target. The motorbike's rider model points its limbs at the rider's arm bones.
#include <string>
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Character {

class MyCustomIK : public eng::Behaviour {
  ENG_TYPE(MyCustomIK, eng::Behaviour)

 public:
  class Limb {
   public:
    std::string LimbName;
    eng::Ref<eng::Transform> upperArm, forearm, hand;
    eng::Ref<eng::Transform> target;       // where the hand goes and how it is turned
    eng::Ref<eng::Transform> elbowTarget;  // the way the elbow bends
    bool IsEnabled = false;
    float Weight = 1;  // kept within 0..1; the solve is always applied in full

    // Records the bones' start pose and makes the correction objects under the component.
    void Initialialization(MyCustomIK& IKObject);
    void CalculateIK(eng::Transform& ParentBodyTransform);
    bool NeedToRecalculate(eng::Transform&) const { return true; }

    // The shoulder angle in degrees for arm lengths a, b and a reach c; 0 when the arm is degenerate.
    static float ShoulderAngle(float a, float b, float c);

    // Scene data: {"LimbName": "RightArm", "upperArm": {"ref": 12, "component": "Transform"}, ...,
    // "IsEnabled": true}. A copy carries only these: it sets itself up when it starts.
    static void DescribeFields(eng::RecordFields<Limb>& d);

    eng::Transform* CorrectionRoot() const { return parentForAxis.get(); }

   private:
    eng::Vector3 LastFrameTargetPosition, LastFrameElbowTargetPosition;
    eng::Quaternion LastFrameTargetRotation{0, 0, 0, 0};
    eng::Quaternion upperArmStartRotation, forearmStartRotation, handStartRotation;
    eng::Vector3 targetRelativeStartPosition, elbowTargetRelativeStartPosition;
    eng::Ref<eng::Transform> upperArmAxisCorrection, forearmAxisCorrection, handAxisCorrection, parentForAxis;
  };

  std::vector<Limb> Limbs;

  static void Reflect(eng::TypeBuilder<MyCustomIK>& t);

  void Start() override;
  void LateUpdate() override;
};

}  // namespace Game::Character

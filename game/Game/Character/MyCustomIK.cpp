/*
 * Solves each limb by hanging its bones, for the length of one calculation, on a chain of helper
 * transforms that can be aimed without regard to the bones' own axes. Start builds the helpers and
 * records the bones' rotations, and must have run before CalculateIK, which gives up when a helper
 * is missing. LateUpdate then solves the enabled limbs: it restores the recorded rotations,
 * attaches the bones, aims the helpers at elbow and target, and returns the bones to their
 * parents, keeping only the new rotations.
 */
#include "Game/Character/MyCustomIK.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Fields.h"

namespace Game::Character {

namespace {

eng::Transform* MakeCorrection(const std::string& name, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go->transform();
}

}  // namespace

void MyCustomIK::Reflect(eng::TypeBuilder<MyCustomIK>& t) { t.Field("Limbs", &MyCustomIK::Limbs); }

void MyCustomIK::Start() {
  for (Limb& limb : Limbs) limb.Initialialization(*this);
}

void MyCustomIK::LateUpdate() {
  for (Limb& limb : Limbs)
    if (limb.IsEnabled && limb.NeedToRecalculate(*transform())) limb.CalculateIK(*transform());
}

float MyCustomIK::Limb::ShoulderAngle(float a, float b, float c) {
  // Written as negated comparisons so that NaN lengths are turned away too.
  if (!(a > 0) || !(b > 0) || !(c > 0)) return 0;
  // A target nearer than |a - b| has no triangle: the clamp folds the arm as far as it goes.
  float cosine = std::clamp(((a * a - b * b + c * c) / (2 * c)) / a, -1.0f, 1.0f);
  // The law of cosines for the angle between upper arm and reach: lengths 3 and 4 with a reach of
  // 5 give a cosine of 0.6, about 53.1 degrees.
  return std::acos(cosine) * eng::Mathf::Rad2Deg;
}

void MyCustomIK::Limb::Initialialization(MyCustomIK& IKObject) {
  eng::Transform* upper = upperArm.get();
  eng::Transform* fore = forearm.get();
  eng::Transform* h = hand.get();
  // These are world rotations; each solve begins from them, not from the animated pose.
  if (upper) upperArmStartRotation = upper->rotation();
  if (fore) forearmStartRotation = fore->rotation();
  if (h) handStartRotation = h->rotation();
  if (upper && elbowTarget) elbowTargetRelativeStartPosition = elbowTarget->position() - upper->position();
  parentForAxis = MakeCorrection("IK_" + LimbName, IKObject.transform());
  // Each helper is the child of the one before, so turning the upper arm's helper carries those of
  // forearm and hand along.
  upperArmAxisCorrection = MakeCorrection("upperArmAxisCorrection_" + LimbName, parentForAxis.get());
  forearmAxisCorrection = MakeCorrection("forearmAxisCorrection_" + LimbName, upperArmAxisCorrection.get());
  handAxisCorrection = MakeCorrection("handAxisCorrection_" + LimbName, forearmAxisCorrection.get());
  LastFrameTargetPosition = eng::Vector3::zero();
  LastFrameElbowTargetPosition = eng::Vector3::zero();
  LastFrameTargetRotation = eng::Quaternion{0, 0, 0, 0};
}

void MyCustomIK::Limb::CalculateIK(eng::Transform& ParentBodyTransform) {
  eng::Transform* goal = target.get();
  if (!goal) {
    // Zero marks the offset as not taken, so the next target gets its own.
    targetRelativeStartPosition = eng::Vector3::zero();
    return;
  }
  eng::Transform* upper = upperArm.get();
  eng::Transform* fore = forearm.get();
  eng::Transform* h = hand.get();
  eng::Transform* axis = parentForAxis.get();
  eng::Transform* upperCorr = upperArmAxisCorrection.get();
  eng::Transform* foreCorr = forearmAxisCorrection.get();
  eng::Transform* handCorr = handAxisCorrection.get();
  if (!upper || !fore || !h || !axis || !upperCorr || !foreCorr || !handCorr) return;
  if (targetRelativeStartPosition == eng::Vector3::zero())
    targetRelativeStartPosition = goal->position() - upper->position();

  float a = eng::Vector3::Distance(upper->position(), fore->position());
  float b = eng::Vector3::Distance(fore->position(), h->position());
  // Keeps the reach just short of a straight arm so that a triangle remains: lengths 0.3 and 0.25
  // with a target 0.8 away give 0.5499.
  float c = std::min(eng::Vector3::Distance(upper->position(), goal->position()), a + b - 0.0001f);
  // A target at the shoulder (or a bone of no length) gives no bending plane: the pose stays as animated.
  if (!(a > 0) || !(b > 0) || !(c > 0)) return;
  float theta = ShoulderAngle(a, b, c);

  eng::Vector3 T = goal->position();
  // With no elbow target, a point one unit above the shoulder decides which way the elbow bends.
  eng::Vector3 E = elbowTarget ? elbowTarget->position() : upper->position() + eng::Vector3::up();
  eng::Transform* bones[3] = {upper, fore, h};
  eng::Transform* parents[3];
  eng::Vector3 scales[3], positions[3];
  // Changing parents while keeping the world pose rewrites local scale and position, so both are
  // saved here and put back after the solve.
  for (int i = 0; i < 3; ++i) {
    parents[i] = bones[i]->parent();
    scales[i] = bones[i]->localScale();
    positions[i] = bones[i]->localPosition();
  }

  // Goes from shoulder to hand, because turning a parent afterwards would also turn a child that
  // was already set.
  upper->SetRotation(upperArmStartRotation);
  fore->SetRotation(forearmStartRotation);
  h->SetRotation(handStartRotation);

  axis->SetPosition(upper->position());
  // Faces the target with its up side towards the elbow point, which fixes the plane the arm bends
  // in.
  axis->LookAt(T, E - axis->position());

  // Each arm helper is placed on its joint and aimed at the next joint before the bone is
  // attached. From then on, aiming the helper aims the bone.
  upperCorr->SetPosition(upper->position());
  upperCorr->LookAt(fore->position());
  upper->SetParent(upperCorr, true);
  foreCorr->SetPosition(fore->position());
  foreCorr->LookAt(h->position());
  fore->SetParent(foreCorr, true);
  handCorr->SetPosition(h->position());
  h->SetParent(handCorr, true);

  upperCorr->LookAt(T);
  // From the line to the target, the upper arm is tilted by the shoulder angle within the bending
  // plane. The forearm can be aimed only after this, when the elbow is in place.
  upperCorr->SetLocalEulerAngles(upperCorr->localEulerAngles() - eng::Vector3{theta, 0, 0});
  upperCorr->LookAt(*foreCorr);
  foreCorr->LookAt(T);
  handCorr->SetRotation(goal->rotation());
  upperCorr->LookAt(*foreCorr);

  Weight = std::clamp(Weight, 0.0f, 1.0f);

  for (int i = 0; i < 3; ++i) {
    // The world pose is kept so that the solved rotation survives the return; restoring scale and
    // position then stops the bones from stretching or drifting over many frames.
    bones[i]->SetParent(parents[i], true);
    bones[i]->SetLocalScale(scales[i]);
    bones[i]->SetLocalPosition(positions[i]);
  }
  // The hand kept its own offset from its helper, so it is given the target's rotation directly,
  // after its parents are final.
  h->SetRotation(goal->rotation());

  LastFrameTargetPosition = T - ParentBodyTransform.position();
  LastFrameElbowTargetPosition = E - ParentBodyTransform.position();
  LastFrameTargetRotation = goal->localRotation();
}

void MyCustomIK::Limb::DescribeFields(eng::RecordFields<Limb>& d) {
  d.Member("LimbName", &Limb::LimbName)
      .Member("upperArm", &Limb::upperArm)
      .Member("forearm", &Limb::forearm)
      .Member("hand", &Limb::hand)
      .Member("target", &Limb::target)
      .Member("elbowTarget", &Limb::elbowTarget)
      .Member("IsEnabled", &Limb::IsEnabled)
      .Member("Weight", &Limb::Weight);
}

}  // namespace Game::Character

// The animator's IK: look-at and limb goals, solved after the pose.
#include "AnimatorParts.h"

namespace eng {

using namespace anim;

// ------------------------------------------------------------------ IK

void Animator::SetLookAtPosition(const Vector3& p) { lookAt_ = p; }
// The body, head and eye values are shares that SolveIk multiplies by the overall weight. A
// clampWeight of 0 allows the full 180 degrees, and 1 allows no turn away from the character's
// forward.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookWeight_ = Mathf::Clamp01(weight);
  lookBody_ = Mathf::Clamp01(bodyWeight);
  lookHead_ = Mathf::Clamp01(headWeight);
  lookEyes_ = Mathf::Clamp01(eyesWeight);
  lookClamp_ = Mathf::Clamp01(clampWeight);
}
void Animator::SetIKPosition(AvatarIKGoal g, const Vector3& p) { goals_[static_cast<int>(g)].pos = p; }
// IkPass zeroes the weights before each layer's callbacks, so a handler must set them again every
// time. Positions and rotations persist.
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].posWeight = Mathf::Clamp01(w); }
void Animator::SetIKRotation(AvatarIKGoal g, const Quaternion& q) { goals_[static_cast<int>(g)].rot = q; }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].rotWeight = Mathf::Clamp01(w); }
void Animator::SetIKHintPosition(AvatarIKHint h, const Vector3& p) { hints_[static_cast<int>(h)] = p; }
void Animator::SetIKHintPositionWeight(AvatarIKHint h, float w) { hintWeights_[static_cast<int>(h)] = Mathf::Clamp01(w); }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].posWeight; }

namespace {
// Rows are indexed by the AvatarIKGoal value, the same index as goals_, and run from the limb's
// root to its tip. The enumeration and this table must keep the same order.
constexpr HumanBodyBones kLimb[4][3] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};
}  // namespace

// Without a position weight there is no goal in force, so the limb tip's present position is
// returned, or the object's own position if that bone is not bound.
Vector3 Animator::GetIKPosition(AvatarIKGoal g) const {
  int i = static_cast<int>(g);
  if (goals_[i].posWeight > 0) return goals_[i].pos;
  Transform* end = GetBoneTransform(kLimb[i][2]);
  return end ? end->position() : transform()->position();
}

// Each layer with an IK pass gets its own round: clear the weights, let the handlers set goals,
// then solve. A later layer starts from the bones as the earlier one left them.
void Animator::IkPass() {
  if (!controller_) return;
  Ref<Animator> self(this);
  for (int li = 0; li < layerCount(); ++li) {
    if (!controller_->layers[li].ikPass) continue;
    for (auto& g : goals_) g.posWeight = g.rotWeight = 0;
    for (float& w : hintWeights_) w = 0;
    lookWeight_ = 0;
    inIk_ = true;
    std::vector<Behaviour*> handlers;
    CallbackHandlers(kCbOnAnimatorIK, handlers);
    for (Behaviour* b : handlers) {
      Engine::Current().Guard(b, "OnAnimatorIK", [&] { b->OnAnimatorIK(li); });
      // A handler may have destroyed the animator, in which case not even inIk_ may be written.
      if (!self) return;
    }
    inIk_ = false;
    SolveIk();
  }
}

void Animator::SolveIk() {
  // Tells the next SamplePose to put the bones back to rest before it writes the new pose.
  for (auto& g : goals_)
    if (g.posWeight > 0 || g.rotWeight > 0) ikTouched_ = true;
  if (lookWeight_ > 0) ikTouched_ = true;
  if (lookWeight_ > 0) {
    // The clamp limits the whole look, measured from the character's forward, before it is spread over bones.
    Vector3 target = lookAt_;
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    if (head) {
      Vector3 from = head->position();
      Vector3 want = lookAt_ - from;
      float dist = want.magnitude();
      Vector3 fwd = transform()->forward();
      // With a clamp of 0.5 the limit is 90 degrees. A target 120 degrees off is moved to 90/120 =
      // 0.75 of the way from forward, at the same distance from the head.
      float maxDeg = 180.0f * (1 - lookClamp_);
      // A target at the head itself has no direction, and normalising it would divide by about
      // zero.
      if (dist > 1e-5f) {
        want = want / dist;
        float angle = Vector3::Angle(fwd, want);
        if (angle > maxDeg) target = from + Vector3::Slerp(fwd, want, maxDeg / angle).normalized() * dist;
      }
    }
    auto turn = [&](HumanBodyBones b, float w) {
      Transform* t = GetBoneTransform(b);
      if (t && w > 0) TurnToward(*t, lookAxisLocal_[static_cast<int>(b)], target, w, 180.0f);
    };
    // The body share is spread over the spine and chest; the head takes what is left of the turn.
    turn(HumanBodyBones::Spine, lookWeight_ * lookBody_ * 0.5f);
    turn(HumanBodyBones::Chest, lookWeight_ * lookBody_);
    turn(HumanBodyBones::Neck, lookWeight_ * lookHead_ * 0.5f);
    turn(HumanBodyBones::Head, lookWeight_ * lookHead_);
    turn(HumanBodyBones::LeftEye, lookWeight_ * lookEyes_);
    turn(HumanBodyBones::RightEye, lookWeight_ * lookEyes_);
  }
  for (int i = 0; i < 4; ++i) {
    IkGoal& g = goals_[i];
    if (g.posWeight <= 0 && g.rotWeight <= 0) continue;
    Transform* up = GetBoneTransform(kLimb[i][0]);
    Transform* mid = GetBoneTransform(kLimb[i][1]);
    Transform* end = GetBoneTransform(kLimb[i][2]);
    // All three joints are needed, even for a goal that only has a rotation weight.
    if (!up || !mid || !end) continue;
    if (g.posWeight > 0) SolveTwoBone(*up, *mid, *end, g.pos, g.posWeight, hints_[i], hintWeights_[i]);
    // Rotation comes after the two-bone solve, since turning the upper joints also turns the tip
    // and would undo it.
    if (g.rotWeight > 0) end->SetRotation(Quaternion::Slerp(end->rotation(), g.rot, g.rotWeight));
  }
}

}  // namespace eng

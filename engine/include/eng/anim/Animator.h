#pragma once
// The animator component: runs a controller's layers once per frame, poses the bones, fires clip events,
// hands over root motion and runs the IK pass.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/anim/Avatar.h"
#include "eng/anim/Controller.h"
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  int tagHash = 0;
  float normalizedTime = 0;  // counts loops: 2.25 is a quarter into the third pass
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;

  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0;  // share of the transition done
  float duration = 0;        // seconds
  int destinationHash = 0;
};

// A clip playing in a state, with its share of the state's blend.
struct AnimatorClipInfo {
  std::shared_ptr<const anim::ClipAsset> clip;
  float weight = 0;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };
enum class AvatarIKGoal { LeftFoot = 0, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee = 0, RightKnee, LeftElbow, RightElbow };

namespace anim {
class AnimationSystem;
// How root motion reaches a rigid body: the physics module installs this; it returns false when the
// object has no body, and the animator then moves the transform itself.
using RootMotionBodyHook = std::function<bool(Animator&, const Vector3& deltaPosition, const Quaternion& deltaRotation)>;
void SetRootMotionBodyHook(RootMotionBodyHook hook);
const RootMotionBodyHook& GetRootMotionBodyHook();
}  // namespace anim

class Animator : public Behaviour {
  ENG_TYPE(Animator, Behaviour)

 public:
  // Data path of the controller ("Animation/Controllers/Player") and of a rig whose avatar to use.
  std::string Controller;
  std::string AvatarRig;
  bool ApplyRootMotion = false;
  float Speed = 1;
  AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

  static void Reflect(TypeBuilder<Animator>& t);

  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name) { return anim::StringToHash(name); }

  // ---- controller and avatar ----
  const std::shared_ptr<const anim::ControllerAsset>& runtimeAnimatorController() const { return controller_; }
  // Swaps the controller at run time; the layers restart in their default states.
  void SetController(std::shared_ptr<const anim::ControllerAsset> c);
  bool SetControllerPath(const std::string& path);
  const std::shared_ptr<const Avatar>& avatar() const { return avatar_; }
  void SetAvatar(std::shared_ptr<const Avatar> a);
  bool isHuman() const { return avatar_ && avatar_->isHuman(); }
  bool isInitialized() const { return initialized_; }
  bool hasRootMotion() const;
  // Re-resolves the bones and curve targets (first match per path, from this object or, where the path leads
  // nowhere from here, from the nearest object below) and resets states and parameters. After a skeleton
  // swap this binds the new bones; bindings to a destroyed skeleton read as absent.
  void Rebind();
  // Kept for callers that leave a recorded playback; this animator never records.
  void StopPlayback() {}
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // ---- parameters ----
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v, name); }
  void SetFloat(int hash, float v) { SetFloat(hash, v, {}); }
  // Eases toward v with a critically damped spring of the given time.
  void SetFloat(int hash, float v, float dampTime, float deltaTime);
  void SetFloat(std::string_view name, float v, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int hash) const { return GetFloat(hash, {}); }
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v, name); }
  void SetInteger(int hash, int v) { SetInteger(hash, v, {}); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int hash) const { return GetInteger(hash, {}); }
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v, name); }
  void SetBool(int hash, bool v) { SetBool(hash, v, {}); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int hash) const { return GetBool(hash, {}); }
  void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true, name); }
  void SetTrigger(int hash) { SetTriggerValue(hash, true, {}); }
  void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false, name); }
  void ResetTrigger(int hash) { SetTriggerValue(hash, false, {}); }
  int parameterCount() const;

  // ---- states ----
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float w);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The destination while in transition; an empty info otherwise.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  // The clips of the current (next) state on a layer with their blend weights, heaviest first; empty when
  // the state has no clip or the layer does not exist.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
  int GetCurrentAnimatorClipInfoCount(int layer) const { return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size()); }
  // Name of the current state (for logs and tests).
  std::string GetCurrentStateName(int layer) const;
  bool HasState(int layer, int stateHash) const;

  // Jumps to a state at once; layer -1 searches all layers; normalizedTime < 0 keeps 0.
  void Play(std::string_view state, int layer = -1, float normalizedTime = -1);
  void Play(int stateHash, int layer = -1, float normalizedTime = -1);
  // Blends into a state over a share of the current state's length, or over seconds.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedOffset = 0);

  float speed() const { return Speed; }
  void SetSpeed(float s) { Speed = s; }
  bool applyRootMotion() const { return ApplyRootMotion; }
  void SetApplyRootMotion(bool v) { ApplyRootMotion = v; }

  // ---- root motion of the last evaluation (world space) ----
  const Vector3& deltaPosition() const { return deltaPosition_; }
  const Quaternion& deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 angularVelocity() const { return angularVelocity_; }
  // Where the root would be after this evaluation's motion.
  Vector3 rootPosition() const;
  Quaternion rootRotation() const;

  // ---- IK: set inside OnAnimatorIK, solved right after it ----
  void SetLookAtPosition(const Vector3& p);
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void SetIKPosition(AvatarIKGoal goal, const Vector3& p);
  void SetIKPositionWeight(AvatarIKGoal goal, float w);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& q);
  void SetIKRotationWeight(AvatarIKGoal goal, float w);
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& p);
  void SetIKHintPositionWeight(AvatarIKHint hint, float w);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;

  // Behaviours made for a state (tests and game code that reaches into them).
  template <class T>
  T* GetBehaviour() const {
    for (auto& l : layers_)
      for (auto& s : l.states)
        for (auto& b : s.behaviours)
          if (auto* p = dynamic_cast<T*>(b.get())) return p;
    return nullptr;
  }

  // One evaluation of dt seconds (the animation subsystem calls it once per frame).
  void Evaluate(float dt);

  // A behaviour on another object (a controller parented under the character) that takes this animator's
  // root-motion and IK callbacks as if it sat beside it; null clears it.
  void SetCallbackReceiver(Behaviour* receiver) { receiver_ = receiver; }
  Behaviour* callbackReceiver() const { return receiver_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct StateRt {
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct MachineRt {
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct PlayRt {
    int state = -1;
    float time = 0;      // normalised
    float prev = 0;      // normalised, at the previous evaluation
    bool fresh = true;   // no evaluation has advanced it yet
  };
  struct LayerRt {
    std::vector<StateRt> states;
    std::vector<MachineRt> machines;
    PlayRt cur, next;
    bool inTransition = false;
    float transElapsed = 0, transDuration = 0;
    float weight = 1;
    std::vector<std::pair<int, int>> pendingEnter;  // (state, from) whose enter callback is due
    std::vector<std::pair<int, PlayRt>> pendingExit;  // (state, last play) whose exit callback is due
    int toState = -1;  // where the exited states went
  };
  struct ParamRt {
    float f = 0;
    int i = 0;
    bool b = false;
    float dampVelocity = 0;
  };
  struct Channel {
    std::string path;
    anim::ChannelKind kind;
    std::string component, field;  // Float channels
    Ref<Transform> target;            // a bone may be destroyed under a running animator
    Ref<Component> owner;             // Float channels: the component whose field is driven
    const FieldInfo* fieldInfo = nullptr;
    float defF = 0;
    Vector3 defV;
    Quaternion defQ;
    std::vector<bool> masked;  // per layer: the layer's mask excludes it
  };
  struct ClipWeight {
    const anim::ClipAsset* clip;
    float weight;
    float n0 = 0, n1 = 0;  // the state's normalised time before and after this evaluation
    const std::shared_ptr<const anim::ClipAsset>* owner = nullptr;  // the motion's hold on it
  };
  std::vector<AnimatorClipInfo> ClipInfo(int layer, const PlayRt& p) const;
  struct Accum {
    Vector3 v;
    Quaternion q;
    float w;
  };
  struct IkGoal {
    Vector3 pos;
    Quaternion rot;
    float posWeight = 0, rotWeight = 0;
  };

  // The enabled behaviours that take the callback: this object's own, then the receiver.
  void CallbackHandlers(uint32_t callback, std::vector<Behaviour*>& out) const;
  Ref<Behaviour> receiver_;

  void Initialize();
  void ResetStates();
  void BuildChannels();
  void ResolveBones();
  int ParamIndex(int hash, std::string_view name, anim::ParameterType want, const char* op) const;
  void WarnMissing(int hash, std::string_view name) const;
  bool WriteAllowed(std::string_view name) const;
  void SetFloat(int hash, float v, std::string_view name);
  float GetFloat(int hash, std::string_view name) const;
  void SetInteger(int hash, int v, std::string_view name);
  int GetInteger(int hash, std::string_view name) const;
  void SetBool(int hash, bool v, std::string_view name);
  bool GetBool(int hash, std::string_view name) const;
  void SetTriggerValue(int hash, bool v, std::string_view name);

  float StateLength(const anim::StateDef& s) const;
  float StateSpeed(const anim::StateDef& s) const;
  void MotionWeights(const anim::Motion& m, float w, std::vector<ClipWeight>& out) const;
  bool ConditionsHold(const anim::Transition& t) const;
  void ConsumeTriggers(const anim::Transition& t);
  bool ExitTimeReached(const anim::Transition& t, const PlayRt& p) const;
  void StartTransition(int layer, const anim::Transition& t, int dest);
  void SwitchTo(int layer, int state, float normalizedTime);
  void BeginCrossFade(int layer, int state, float seconds, float offset);
  AnimatorStateInfo Info(int layer, const PlayRt& p) const;
  void StepLayer(int li, float dt);
  void CallEnter(int li, int state, int fromState, const PlayRt& p);
  void CallExit(int li, int state, int toState, const PlayRt& p);
  void Dispatch(int li, int wasCur, int wasNext);
  void SamplePose();
  void FireEvents(float dt);
  void RootMotion(float dt);
  void IkPass();
  void SolveIk();
  int FindStateAnyLayer(int hash, int layer, int& outLayer) const;

  std::shared_ptr<const anim::ControllerAsset> controller_;
  std::shared_ptr<const Avatar> avatar_;
  std::string loadedControllerPath_, loadedAvatarPath_;
  bool initialized_ = false;
  bool bonesResolved_ = false;
  bool wasDeactivated_ = false;
  std::vector<LayerRt> layers_;
  std::vector<ParamRt> params_;
  std::vector<Channel> channels_;
  std::vector<Accum> accum_, layerAccum_;
  std::vector<ClipWeight> scratch_;
  std::unordered_map<const anim::ClipAsset*, std::vector<int>> clipChannels_;
  Vector3 rootDp_{0, 0, 0};
  float rootYaw_ = 0;
  std::array<Ref<Transform>, kHumanBoneCount> bones_{};
  mutable std::set<int> warned_;
  mutable bool warnedInactive_ = false;

  Vector3 deltaPosition_{0, 0, 0};
  Quaternion deltaRotation_;
  Vector3 velocity_{0, 0, 0}, angularVelocity_{0, 0, 0};

  bool inIk_ = false;
  IkGoal goals_[4];
  Vector3 hints_[4];
  float hintWeights_[4] = {};
  Vector3 lookAt_{0, 0, 0};
  float lookWeight_ = 0, lookBody_ = 0, lookHead_ = 1, lookEyes_ = 0, lookClamp_ = 0.5f;
  std::vector<Vector3> lookAxisLocal_;
  std::array<Quaternion, kHumanBoneCount> boneRest_{};  // local rotations before any IK
  bool ikTouched_ = false;
  friend class anim::AnimationSystem;
};

}  // namespace eng

#pragma once
// The simple clip player for props and clip-driven creatures: named clips played, cross-faded and stopped by
// hand, no states, parameters or transitions. Curves drive the transforms under the player's object by path,
// and clip events call operations by name as the animator's do.
#include <memory>
#include <string>
#include <vector>

#include "eng/anim/Clip.h"
#include "eng/core/Component.h"

namespace eng {

// Default: the clip's own loop flag. Once stops at the end and rewinds; ClampForever holds the last pose.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// Scene and template files name a clip by its data path: "ClipIdle": "Animation/Clips/Worm/Idle".
template <>
struct FieldTraits<std::shared_ptr<const anim::ClipAsset>> {
  static void Read(std::shared_ptr<const anim::ClipAsset>& v, const Json& j, LoadContext& ctx);
  static Json Write(const std::shared_ptr<const anim::ClipAsset>& v);
  static void Copy(const std::shared_ptr<const anim::ClipAsset>& s, std::shared_ptr<const anim::ClipAsset>& d,
                   const CloneMap&) {
    d = s;
  }
};

class AnimationState {
 public:
  std::string name;
  std::shared_ptr<const anim::ClipAsset> clip;
  float time = 0;  // seconds into the clip
  float speed = 1;
  float weight = 0;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;

  float length() const { return clip ? clip->length : 0; }
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(float n) { time = n * length(); }
  bool loops() const;

 private:
  friend class Animation;
  float fadeTarget_ = 0;  // weight it moves to
  float fadeRate_ = 0;    // weight per second; 0 sets it at once
  float prevTime_ = 0;
  bool fresh_ = true;  // events at its very start are still due
  std::vector<Ref<Transform>> targets_;  // per curve of the clip
};

class Animation : public Behaviour {
  ENG_TYPE(Animation, Behaviour)

 public:
  std::shared_ptr<const anim::ClipAsset> clip;  // the default clip
  std::vector<std::shared_ptr<const anim::ClipAsset>> clips;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  static void Reflect(TypeBuilder<Animation>& t);

  // Plays the default clip, or the clip of that name, at full weight, stopping the others. A clip that already
  // plays is not rewound. False (and a log line) when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  // Fades the named clip in and every other out over fadeLength seconds.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;
  // nullptr when the player has no clip of that name.
  AnimationState* GetState(const std::string& name);
  const AnimationState* GetState(const std::string& name) const;
  AnimationState* operator[](const std::string& name) { return GetState(name); }
  // Adds a clip under a name (the clip's own by default); a clip of the same name is replaced.
  void AddClip(std::shared_ptr<const anim::ClipAsset> c, const std::string& name = {});
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Poses the object from the playing clips now, without advancing time.
  void Sample();
  // One step of dt seconds (the animation system calls it once per frame).
  void Evaluate(float dt);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureStates();
  AnimationState* Find(const std::string& name, const char* op);
  void Bind(AnimationState& s);
  void FireEvents();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<const anim::ClipAsset*> taken_;  // field clips already turned into states
};

}  // namespace eng

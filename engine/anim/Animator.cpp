#include "eng/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "eng/anim/AnimationSystem.h"
#include "eng/anim/Ik.h"
#include "eng/anim/Rig.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

using namespace anim;

namespace anim {
namespace {
RootMotionBodyHook& HookSlot() {
  static RootMotionBodyHook h;
  return h;
}
}  // namespace
void SetRootMotionBodyHook(RootMotionBodyHook hook) { HookSlot() = std::move(hook); }
const RootMotionBodyHook& GetRootMotionBodyHook() { return HookSlot(); }
}  // namespace anim

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash && tagHash != 0; }

Animator::Animator() = default;
Animator::~Animator() = default;

// ------------------------------------------------------------------ set-up

void Animator::Awake() { Initialize(); }

void Animator::OnEnable() {
  if (wasDeactivated_) {
    // Activation starts over: default states and parameter values.
    wasDeactivated_ = false;
    ResetStates();
  }
  warnedInactive_ = false;
  anim::AnimationSystem::Of(Engine::Current()).Add(this);
}

void Animator::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* s = e->GetSubsystem<anim::AnimationSystem>()) s->Remove(this);
  if (!gameObject()->activeInHierarchy()) wasDeactivated_ = true;
}

void Animator::Initialize() {
  if (!AvatarRig.empty() && AvatarRig != loadedAvatarPath_) {
    loadedAvatarPath_ = AvatarRig;
    if (auto rig = RigAsset::Load(AvatarRig)) avatar_ = rig->avatar;
  }
  if (!Controller.empty() && Controller != loadedControllerPath_) {
    loadedControllerPath_ = Controller;
    controller_ = ControllerAsset::Load(Controller);
    if (!controller_) Log::Error("Animator '" + name() + "': controller '" + Controller + "' could not be loaded");
  }
  BuildChannels();
  ResolveBones();
  ResetStates();
}

void Animator::SetController(std::shared_ptr<const ControllerAsset> c) {
  controller_ = std::move(c);
  BuildChannels();
  ResolveBones();
  ResetStates();
}

bool Animator::SetControllerPath(const std::string& path) {
  Controller = path;
  loadedControllerPath_ = path;
  auto c = ControllerAsset::Load(path);
  if (!c) Log::Error("Animator '" + name() + "': controller '" + path + "' could not be loaded");
  SetController(c);
  return c != nullptr;
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> a) {
  avatar_ = std::move(a);
  ResolveBones();
}

void Animator::Rebind() {
  ResolveBones();
  ResetStates();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) return nullptr;
  return bones_[i].get();
}

bool Animator::hasRootMotion() const {
  if (!controller_) return false;
  for (auto& l : controller_->layers)
    for (auto& s : l.states)
      if (s.motion.clip && s.motion.clip->hasRootMotion) return true;
  return false;
}

void Animator::BuildChannels() {
  channels_.clear();
  clipChannels_.clear();
  if (!controller_) return;
  std::function<void(const Motion&, int)> walk = [&](const Motion& m, int layer) {
    if (m.clip && !clipChannels_.count(m.clip.get())) {
      std::vector<int> idx;
      for (auto& cv : m.clip->curves) {
        int found = -1;
        for (size_t i = 0; i < channels_.size(); ++i)
          if (channels_[i].kind == cv.kind && channels_[i].path == cv.path && channels_[i].component == cv.component &&
              channels_[i].field == cv.field)
            found = static_cast<int>(i);
        if (found < 0) {
          Channel ch;
          ch.path = cv.path;
          ch.kind = cv.kind;
          ch.component = cv.component;
          ch.field = cv.field;
          channels_.push_back(ch);
          found = static_cast<int>(channels_.size() - 1);
        }
        idx.push_back(found);
      }
      clipChannels_[m.clip.get()] = std::move(idx);
    }
    if (m.tree)
      for (auto& c : m.tree->children)
        if (c.motion) walk(*c.motion, layer);
  };
  for (size_t li = 0; li < controller_->layers.size(); ++li)
    for (auto& s : controller_->layers[li].states) walk(s.motion, static_cast<int>(li));
  for (auto& ch : channels_)
    for (size_t li = 0; li < controller_->layers.size() && li < 8; ++li) {
      auto& mask = controller_->layers[li].mask;
      if (mask.empty()) continue;
      bool in = false;
      for (auto& m : mask)
        if (ch.path.compare(0, m.size(), m) == 0) in = true;
      ch.masked[li] = !in;
    }
  accum_.assign(channels_.size(), {});
  layerAccum_.assign(channels_.size(), {});
}

namespace {
// A path from the animator's object, or else from the nearest object below it where it leads somewhere: an
// avatar handed up from a model's own animator, or a skeleton swapped in one level down, still binds.
Transform* ResolvePath(Transform* root, const std::string& path) {
  if (path.empty()) return root;
  if (Transform* t = root->Find(path)) return t;
  std::vector<Transform*> level{root};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<Transform*> next;
    for (Transform* t : level)
      for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (Transform* found = c->Find(path)) return found;
        next.push_back(c);
      }
    level = std::move(next);
  }
  return nullptr;
}
}  // namespace

void Animator::ResolveBones() {
  Transform* root = transform();
  if (!root) return;
  for (auto& ch : channels_) {
    Transform* t = ResolvePath(root, ch.path);
    if (ch.kind == ChannelKind::Float) {
      Component* owner = nullptr;
      const FieldInfo* fi = nullptr;
      if (t)
        if (const TypeInfo* type = TypeRegistry::Find(ch.component))
          if ((owner = t->gameObject()->GetComponent(*type))) fi = owner->GetType().FindField(ch.field);
      if (owner && !fi) owner = nullptr;
      if (owner != ch.owner.get()) {
        ch.owner.Reset(owner);
        ch.fieldInfo = fi;
        if (owner) {
          Json v = fi->write(owner);
          ch.defF = v.is_number() ? v.get<float>() : 0.0f;
        }
      }
      ch.target = owner ? t : nullptr;
      continue;
    }
    if (t != ch.target.get()) {
      ch.target = t;
      if (t) {
        ch.defV = ch.kind == ChannelKind::Scale ? t->localScale() : t->localPosition();
        ch.defQ = t->localRotation();
      }
    }
  }
  auto old = bones_;
  bones_.fill(nullptr);
  if (lookAxisLocal_.size() != static_cast<size_t>(kHumanBoneCount)) lookAxisLocal_.assign(kHumanBoneCount, Vector3::forward());
  if (avatar_) {
    Vector3 fwd = root->forward();
    for (int i = 0; i < kHumanBoneCount; ++i) {
      if (avatar_->bonePaths[i].empty()) continue;
      bones_[i] = ResolvePath(root, avatar_->bonePaths[i]);
      // A bone seen before keeps its rest data: it may stand in a pose by now.
      if (bones_[i] && bones_[i].get() != old[i].get()) {
        lookAxisLocal_[i] = Quaternion::Inverse(bones_[i]->rotation()) * fwd;
        boneRest_[i] = bones_[i]->localRotation();
      }
    }
  }
  bonesResolved_ = true;
}

void Animator::ResetStates() {
  layers_.clear();
  params_.clear();
  initialized_ = false;
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  if (!controller_) return;
  for (auto& p : controller_->parameters) {
    ParamRt r;
    r.f = p.defaultFloat;
    r.i = p.defaultInt;
    r.b = p.defaultBool;
    params_.push_back(r);
  }
  auto make = [this](const std::vector<BehaviourDef>& defs, std::vector<std::unique_ptr<StateMachineBehaviour>>& out) {
    for (auto& d : defs) {
      auto b = CreateStateBehaviour(d.type);
      if (!b) {
        // Once per asset and type: every animator sharing the asset would say the same.
        static std::set<std::string> told;
        if (told.insert(controller_->name + "\n" + d.type).second)
          Log::Error("Animator controller '" + controller_->name + "': unknown state behaviour '" + d.type + "'");
        continue;
      }
      if (d.fields.is_object()) {
        struct Ctx : LoadContext {
          std::string owner;
          void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)> set) override { set(nullptr); }
          void Error(const std::string& m) override { Log::Error(owner + ": " + m); }
        } ctx;
        ctx.owner = "Animator controller '" + controller_->name + "' behaviour " + d.type;
        for (auto& [k, v] : d.fields.items()) {
          const FieldInfo* f = b->GetType().FindField(k);
          if (!f) {
            ctx.Error("unknown field '" + k + "'");
            continue;
          }
          try {
            f->read(b.get(), v, ctx);
          } catch (const std::exception& e) {
            ctx.Error("field '" + k + "': " + e.what());
          }
        }
      }
      b->SetName(d.type);
      out.push_back(std::move(b));
    }
  };
  for (auto& ld : controller_->layers) {
    LayerRt l;
    l.weight = ld.weight;
    l.states.resize(ld.states.size());
    for (size_t s = 0; s < ld.states.size(); ++s) make(ld.states[s].behaviours, l.states[s].behaviours);
    l.machines.resize(ld.machines.size());
    for (size_t m = 0; m < ld.machines.size(); ++m) make(ld.machines[m].behaviours, l.machines[m].behaviours);
    if (!ld.states.empty()) {
      l.cur.state = ld.defaultState;
      l.pendingEnter.push_back({ld.defaultState, -1});
    }
    layers_.push_back(std::move(l));
  }
  initialized_ = true;
}

// ------------------------------------------------------------------ parameters

void Animator::WarnMissing(int hash, std::string_view name) const {
  if (!warned_.insert(hash).second) return;
  std::string n = name.empty() ? "#" + std::to_string(hash) : std::string(name);
  Log::Warning("Animator '" + this->name() + "': parameter '" + n + "' does not exist");
}

int Animator::ParamIndex(int hash, std::string_view name, ParameterType want, const char* op) const {
  if (!controller_) {
    WarnMissing(hash, name);
    return -1;
  }
  int i = controller_->FindParameter(hash);
  if (i < 0) {
    WarnMissing(hash, name);
    return -1;
  }
  ParameterType t = controller_->parameters[i].type;
  bool okType = t == want || (want == ParameterType::Bool && t == ParameterType::Trigger);
  if (!okType) {
    if (warned_.insert(hash ^ 0x5a5a5a5a).second)
      Log::Warning("Animator '" + this->name() + "': " + op + " on parameter '" + controller_->parameters[i].name +
                   "' of another kind");
    return -1;
  }
  if (i >= static_cast<int>(params_.size())) return -1;
  return i;
}

bool Animator::WriteAllowed(std::string_view name) const {
  if (gameObject()->activeInHierarchy()) return true;
  if (!warnedInactive_) {
    warnedInactive_ = true;
    Log::Warning("Animator '" + this->name() + "' is not playing: its object is inactive (writing '" +
                 std::string(name) + "')");
  }
  return false;
}

void Animator::SetFloat(int hash, float v, std::string_view name) {
  if (!WriteAllowed(name)) return;
  int i = ParamIndex(hash, name, ParameterType::Float, "SetFloat");
  if (i >= 0) params_[i].f = v, params_[i].dampVelocity = 0;
}

void Animator::SetFloat(int hash, float v, float dampTime, float deltaTime) {
  if (!WriteAllowed({})) return;
  int i = ParamIndex(hash, {}, ParameterType::Float, "SetFloat");
  if (i < 0) return;
  auto& p = params_[i];
  if (dampTime <= 0 || deltaTime <= 0) {
    if (dampTime <= 0) p.f = v, p.dampVelocity = 0;
    return;
  }
  p.f = Mathf::SmoothDamp(p.f, v, p.dampVelocity, dampTime, deltaTime);
}

void Animator::SetFloat(std::string_view name, float v, float dampTime, float deltaTime) {
  int hash = StringToHash(name);
  if (controller_ && controller_->FindParameter(hash) < 0) {
    WarnMissing(hash, name);
    return;
  }
  SetFloat(hash, v, dampTime, deltaTime);
}

float Animator::GetFloat(int hash, std::string_view name) const {
  int i = ParamIndex(hash, name, ParameterType::Float, "GetFloat");
  return i >= 0 ? params_[i].f : 0.0f;
}

void Animator::SetInteger(int hash, int v, std::string_view name) {
  if (!WriteAllowed(name)) return;
  int i = ParamIndex(hash, name, ParameterType::Int, "SetInteger");
  if (i >= 0) params_[i].i = v;
}

int Animator::GetInteger(int hash, std::string_view name) const {
  int i = ParamIndex(hash, name, ParameterType::Int, "GetInteger");
  return i >= 0 ? params_[i].i : 0;
}

void Animator::SetBool(int hash, bool v, std::string_view name) {
  if (!WriteAllowed(name)) return;
  int i = ParamIndex(hash, name, ParameterType::Bool, "SetBool");
  if (i >= 0) params_[i].b = v;
}

bool Animator::GetBool(int hash, std::string_view name) const {
  int i = ParamIndex(hash, name, ParameterType::Bool, "GetBool");
  return i >= 0 && params_[i].b;
}

void Animator::SetTriggerValue(int hash, bool v, std::string_view name) {
  if (!WriteAllowed(name)) return;
  int i = ParamIndex(hash, name, ParameterType::Trigger, v ? "SetTrigger" : "ResetTrigger");
  if (i >= 0) params_[i].b = v;
}

int Animator::parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters.size()) : 0; }

// ------------------------------------------------------------------ state queries

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return {};
  return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float w) {
  if (layer > 0 && layer < layerCount()) layers_[layer].weight = Mathf::Clamp01(w);
}

float Animator::StateLength(const StateDef& s) const {
  if (s.motion.clip) return s.motion.clip->length;
  if (s.motion.tree) {
    auto& tmp = const_cast<std::vector<ClipWeight>&>(scratch_);
    size_t start = tmp.size();
    MotionWeights(s.motion, 1, tmp);
    float len = 0, w = 0;
    for (size_t i = start; i < tmp.size(); ++i) len += tmp[i].clip->length * tmp[i].weight, w += tmp[i].weight;
    tmp.resize(start);
    if (w > 0 && len > 0) return len / w;
  }
  return 1;
}

float Animator::StateSpeed(const StateDef& s) const {
  float m = 1;
  if (s.speedParameter >= 0 && s.speedParameter < static_cast<int>(params_.size())) m = params_[s.speedParameter].f;
  return s.speed * m * Speed;
}

AnimatorStateInfo Animator::Info(int layer, const PlayRt& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const StateDef& s = controller_->layers[layer].states[p.state];
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = p.time;
  info.length = StateLength(s);
  info.speed = s.speed;
  info.speedMultiplier =
      s.speedParameter >= 0 && s.speedParameter < static_cast<int>(params_.size()) ? params_[s.speedParameter].f : 1;
  info.loop = s.motion.clip ? s.motion.clip->loop : true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[layer].cur);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
  return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo t;
  if (!IsInTransition(layer)) return t;
  auto& l = layers_[layer];
  t.duration = l.transDuration;
  t.normalizedTime = l.transDuration > 0 ? l.transElapsed / l.transDuration : 1;
  t.destinationHash = controller_->layers[layer].states[l.next.state].nameHash;
  return t;
}

std::vector<AnimatorClipInfo> Animator::ClipInfo(int layer, const PlayRt& p) const {
  std::vector<AnimatorClipInfo> out;
  if (!controller_ || layer < 0 || layer >= layerCount() || p.state < 0) return out;
  std::vector<ClipWeight> weights;
  MotionWeights(controller_->layers[layer].states[p.state].motion, 1, weights);
  for (auto& cw : weights) out.push_back({*cw.owner, cw.weight});
  std::stable_sort(out.begin(), out.end(), [](const AnimatorClipInfo& a, const AnimatorClipInfo& b) { return a.weight > b.weight; });
  return out;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return ClipInfo(layer, layers_[layer].cur);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
  return ClipInfo(layer, layers_[layer].next);
}

std::string Animator::GetCurrentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].cur.state < 0) return {};
  return controller_->layers[layer].states[layers_[layer].cur.state].name;
}

bool Animator::HasState(int layer, int stateHash) const {
  return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
         controller_->layers[layer].FindState(stateHash) >= 0;
}

// ------------------------------------------------------------------ play and cross-fade

int Animator::FindStateAnyLayer(int hash, int layer, int& outLayer) const {
  if (!controller_) return -1;
  for (int li = 0; li < static_cast<int>(controller_->layers.size()); ++li) {
    if (layer >= 0 && li != layer) continue;
    int s = controller_->layers[li].FindState(hash);
    if (s >= 0) {
      outLayer = li;
      return s;
    }
  }
  return -1;
}

void Animator::SwitchTo(int li, int state, float normalizedTime) {
  auto& l = layers_[li];
  if (l.inTransition) {
    l.pendingExit.push_back({l.next.state, l.next});
    l.inTransition = false;
  }
  int from = l.cur.state;
  if (from >= 0) l.pendingExit.push_back({from, l.cur});
  l.toState = state;
  l.cur = PlayRt{state, normalizedTime, normalizedTime, true};
  l.pendingEnter.push_back({state, from});
}

void Animator::BeginCrossFade(int li, int state, float seconds, float offset) {
  auto& l = layers_[li];
  if (seconds <= 0 || l.cur.state < 0) return SwitchTo(li, state, offset);
  if (l.inTransition) {
    // A new fade starts from where the running one was heading.
    l.pendingExit.push_back({l.cur.state, l.cur});
    l.toState = l.next.state;
    l.cur = l.next;
    l.inTransition = false;
  }
  l.next = PlayRt{state, offset, offset, true};
  l.inTransition = true;
  l.transElapsed = 0;
  l.transDuration = seconds;
  l.pendingEnter.push_back({state, l.cur.state});
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int li = 0;
  int s = FindStateAnyLayer(StringToHash(state), layer, li);
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': state '" + std::string(state) + "' could not be found");
    return;
  }
  SwitchTo(li, s, normalizedTime < 0 ? 0 : normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  int li = 0;
  int s = FindStateAnyLayer(stateHash, layer, li);
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': state #" + std::to_string(stateHash) + " could not be found");
    return;
  }
  SwitchTo(li, s, normalizedTime < 0 ? 0 : normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  int li = 0;
  int s = FindStateAnyLayer(StringToHash(state), layer, li);
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': state '" + std::string(state) + "' could not be found");
    return;
  }
  auto& l = layers_[li];
  float len = l.cur.state >= 0 ? StateLength(controller_->layers[li].states[l.cur.state]) : 1;
  BeginCrossFade(li, s, normalizedDuration * len, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset) {
  int li = 0;
  int s = FindStateAnyLayer(StringToHash(state), layer, li);
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': state '" + std::string(state) + "' could not be found");
    return;
  }
  BeginCrossFade(li, s, seconds, normalizedOffset);
}

// ------------------------------------------------------------------ the state machine

void Animator::MotionWeights(const Motion& m, float w, std::vector<ClipWeight>& out) const {
  if (w <= 0) return;
  if (m.clip) {
    out.push_back({m.clip.get(), w, 0, 0, &m.clip});
    return;
  }
  if (!m.tree || m.tree->children.empty()) return;
  const BlendTree& t = *m.tree;
  auto param = [this](int i) { return i >= 0 && i < static_cast<int>(params_.size()) ? params_[i].f : 0.0f; };
  size_t n = t.children.size();
  auto child = [&](size_t i, float cw) {
    if (t.children[i].motion) MotionWeights(*t.children[i].motion, w * cw, out);
  };
  if (n == 1) return child(0, 1);
  if (t.type == BlendType::Simple1D) {
    float x = param(t.parameter);
    if (x <= t.children[0].threshold) return child(0, 1);
    if (x >= t.children[n - 1].threshold) return child(n - 1, 1);
    for (size_t i = 0; i + 1 < n; ++i) {
      float a = t.children[i].threshold, b = t.children[i + 1].threshold;
      if (x >= a && x <= b) {
        float u = b > a ? (x - a) / (b - a) : 0;
        child(i, 1 - u);
        child(i + 1, u);
        return;
      }
    }
    return;
  }
  // Gradient bands over the sample points: each point's influence falls to 0 at every other point.
  Vector2 p{param(t.parameter), param(t.parameterY)};
  float hs[64];
  size_t count = std::min<size_t>(n, 64);
  float sum = 0;
  for (size_t i = 0; i < count; ++i) {
    Vector2 pi = t.children[i].position;
    float h = 1;
    for (size_t j = 0; j < count; ++j) {
      if (j == i) continue;
      Vector2 pij{t.children[j].position.x - pi.x, t.children[j].position.y - pi.y};
      float len2 = pij.x * pij.x + pij.y * pij.y;
      if (len2 <= 0) continue;
      float d = 1 - ((p.x - pi.x) * pij.x + (p.y - pi.y) * pij.y) / len2;
      h = std::min(h, d);
    }
    hs[i] = std::max(0.0f, h);
    sum += hs[i];
  }
  if (sum <= 0) {
    size_t best = 0;
    float bd = 1e30f;
    for (size_t i = 0; i < count; ++i) {
      float dx = p.x - t.children[i].position.x, dy = p.y - t.children[i].position.y;
      if (dx * dx + dy * dy < bd) bd = dx * dx + dy * dy, best = i;
    }
    return child(best, 1);
  }
  for (size_t i = 0; i < count; ++i)
    if (hs[i] > 0) child(i, hs[i] / sum);
}

bool Animator::ConditionsHold(const Transition& t) const {
  for (auto& c : t.conditions) {
    if (c.parameter < 0 || c.parameter >= static_cast<int>(params_.size())) return false;
    const ParamRt& p = params_[c.parameter];
    ParameterType type = controller_->parameters[c.parameter].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = type == ParameterType::Float ? p.f != 0 : (type == ParameterType::Int ? p.i != 0 : p.b); break;
      case ConditionMode::IfNot: ok = type == ParameterType::Float ? p.f == 0 : (type == ParameterType::Int ? p.i == 0 : !p.b); break;
      case ConditionMode::Greater: ok = type == ParameterType::Int ? p.i > c.threshold : p.f > c.threshold; break;
      case ConditionMode::Less: ok = type == ParameterType::Int ? p.i < c.threshold : p.f < c.threshold; break;
      case ConditionMode::Equals: ok = type == ParameterType::Int ? p.i == static_cast<int>(c.threshold) : p.f == c.threshold; break;
      case ConditionMode::NotEqual: ok = type == ParameterType::Int ? p.i != static_cast<int>(c.threshold) : p.f != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const Transition& t) {
  for (auto& c : t.conditions)
    if (c.parameter >= 0 && controller_->parameters[c.parameter].type == ParameterType::Trigger)
      params_[c.parameter].b = false;
}

bool Animator::ExitTimeReached(const Transition& t, const PlayRt& p) const {
  // Times add up in float steps: a point reached within a hair counts as reached.
  constexpr float kSlack = 1e-5f;
  float e = t.exitTime - kSlack;
  if (e >= 1 - kSlack) return p.prev < e && p.time >= e;
  // Below one pass the exit point recurs on every loop.
  if (p.fresh && std::fabs(p.prev - e) <= kSlack) return true;
  return std::floor(p.time - e) > std::floor(p.prev - e);
}

void Animator::StartTransition(int li, const Transition& t, int dest) {
  auto& l = layers_[li];
  float seconds = t.duration;
  if (!t.fixedDuration) seconds = t.duration * StateLength(controller_->layers[li].states[l.cur.state]);
  BeginCrossFade(li, dest, seconds, t.offset);
}

void Animator::StepLayer(int li, float dt) {
  auto& l = layers_[li];
  const LayerDef& ld = controller_->layers[li];
  if (l.cur.state < 0) return;
  int wasCur = l.cur.state, wasNext = l.inTransition ? l.next.state : -1;
  auto advance = [&](PlayRt& p) {
    p.prev = p.time;
    const StateDef& s = ld.states[p.state];
    float len = StateLength(s);
    p.time += dt * StateSpeed(s) / (len > 0 ? len : 1);
  };
  advance(l.cur);
  if (l.inTransition) {
    advance(l.next);
    l.transElapsed += dt;
    if (l.transElapsed >= l.transDuration - 1e-5f) {
      l.pendingExit.push_back({l.cur.state, l.cur});
      l.toState = l.next.state;
      l.cur = l.next;
      l.inTransition = false;
    }
  }
  if (!l.inTransition) {
    const Transition* fire = nullptr;
    for (auto& t : ld.anyState) {
      if (t.destination == l.cur.state && !t.canTransitionToSelf) continue;
      if (ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t, l.cur))) {
        fire = &t;
        break;
      }
    }
    if (!fire)
      for (auto& t : ld.states[l.cur.state].transitions)
        if (ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t, l.cur))) {
          fire = &t;
          break;
        }
    if (fire) {
      ConsumeTriggers(*fire);
      StartTransition(li, *fire, fire->destination);
    }
  }
  Dispatch(li, wasCur, wasNext);
}

void Animator::CallEnter(int li, int state, int from, const PlayRt& p) {
  const LayerDef& ld = controller_->layers[li];
  auto& l = layers_[li];
  AnimatorStateInfo info = Info(li, p);
  int m = ld.states[state].machine;
  Ref<Animator> self(this);
  if (m >= 0 && (from < 0 || ld.states[from].machine != m))
    for (auto& b : l.machines[m].behaviours)
      Engine::Current().Guard(b.get(), "OnStateMachineEnter", [&] { b->OnStateMachineEnter(*this, ld.machines[m].nameHash); });
  if (!self) return;
  for (auto& b : l.states[state].behaviours)
    Engine::Current().Guard(b.get(), "OnStateEnter", [&] { b->OnStateEnter(*this, info, li); });
  if (m >= 0 && self)
    for (auto& b : l.machines[m].behaviours)
      Engine::Current().Guard(b.get(), "OnStateEnter", [&] { b->OnStateEnter(*this, info, li); });
}

void Animator::CallExit(int li, int state, int to, const PlayRt& p) {
  const LayerDef& ld = controller_->layers[li];
  auto& l = layers_[li];
  AnimatorStateInfo info = Info(li, p);
  int m = ld.states[state].machine;
  Ref<Animator> self(this);
  for (auto& b : l.states[state].behaviours)
    Engine::Current().Guard(b.get(), "OnStateExit", [&] { b->OnStateExit(*this, info, li); });
  if (m >= 0 && self) {
    for (auto& b : l.machines[m].behaviours)
      Engine::Current().Guard(b.get(), "OnStateExit", [&] { b->OnStateExit(*this, info, li); });
    if (to < 0 || ld.states[to].machine != m)
      for (auto& b : l.machines[m].behaviours)
        Engine::Current().Guard(b.get(), "OnStateMachineExit", [&] { b->OnStateMachineExit(*this, ld.machines[m].nameHash); });
  }
}

void Animator::Dispatch(int li, int wasCur, int wasNext) {
  Ref<Animator> self(this);
  const ControllerAsset* ctl = controller_.get();
  auto alive = [&] { return self && controller_.get() == ctl && li < layerCount(); };
  auto& l0 = layers_[li];
  auto exits = std::move(l0.pendingExit);
  auto enters = std::move(l0.pendingEnter);
  l0.pendingExit.clear();
  l0.pendingEnter.clear();
  int to = l0.toState;
  for (auto& [s, p] : exits) {
    CallExit(li, s, to, p);
    if (!alive()) return;
  }
  for (auto& [s, from] : enters) {
    auto& l = layers_[li];
    const PlayRt& p = (l.inTransition && l.next.state == s) ? l.next : l.cur;
    CallEnter(li, s, from, p);
    if (!alive()) return;
  }
  auto entered = [&](int s) {
    for (auto& e : enters)
      if (e.first == s) return true;
    return false;
  };
  auto update = [&](int s, const PlayRt& p) {
    const LayerDef& ld = controller_->layers[li];
    AnimatorStateInfo info = Info(li, p);
    for (auto& b : layers_[li].states[s].behaviours)
      Engine::Current().Guard(b.get(), "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, li); });
    int m = ld.states[s].machine;
    if (m >= 0 && self)
      for (auto& b : layers_[li].machines[m].behaviours)
        Engine::Current().Guard(b.get(), "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, li); });
  };
  auto& l = layers_[li];
  PlayRt cur = l.cur, next = l.next;
  bool inT = l.inTransition;
  for (int s : {wasCur, wasNext}) {
    if (s < 0 || entered(s)) continue;
    if (cur.state == s) update(s, cur);
    else if (inT && next.state == s) update(s, next);
    if (!alive()) return;
  }
}

// ------------------------------------------------------------------ pose, events, root motion

void Animator::SamplePose() {
  // IK turns bones on top of the pose; bones no clip drives go back to rest first so turns do not pile up.
  if (ikTouched_) {
    ikTouched_ = false;
    for (int i = 0; i < kHumanBoneCount; ++i)
      if (Transform* b = bones_[i].get()) b->SetLocalRotation(boneRest_[i]);
  }
  size_t nc = channels_.size();
  for (size_t c = 0; c < nc; ++c)
    accum_[c] = {channels_[c].kind == ChannelKind::Float ? Vector3(channels_[c].defF, 0, 0) : channels_[c].defV,
                 channels_[c].defQ, 0};
  rootDp_ = Vector3::zero();
  rootYaw_ = 0;
  for (int li = 0; li < layerCount(); ++li) {
    auto& l = layers_[li];
    if (l.cur.state < 0) continue;
    float layerW = li == 0 ? 1 : l.weight;
    if (layerW <= 0) continue;
    const LayerDef& ld = controller_->layers[li];
    scratch_.clear();
    float tw = l.inTransition && l.transDuration > 0 ? Mathf::Clamp01(l.transElapsed / l.transDuration) : 0;
    size_t a = scratch_.size();
    MotionWeights(ld.states[l.cur.state].motion, 1 - tw, scratch_);
    for (size_t i = a; i < scratch_.size(); ++i) scratch_[i].n0 = l.cur.prev, scratch_[i].n1 = l.cur.time;
    if (l.inTransition) {
      size_t b = scratch_.size();
      MotionWeights(ld.states[l.next.state].motion, tw, scratch_);
      for (size_t i = b; i < scratch_.size(); ++i) scratch_[i].n0 = l.next.prev, scratch_[i].n1 = l.next.time;
    }
    for (size_t c = 0; c < nc; ++c) layerAccum_[c] = {Vector3::zero(), Quaternion(0, 0, 0, 0), 0};
    for (auto& cw : scratch_) {
      const ClipAsset& clip = *cw.clip;
      float n = cw.n1;
      float t = clip.loop ? (n - std::floor(n)) * clip.length : Mathf::Clamp01(n) * clip.length;
      auto it = clipChannels_.find(&clip);
      if (it == clipChannels_.end()) continue;
      const std::vector<int>& idx = it->second;
      for (size_t k = 0; k < clip.curves.size(); ++k) {
        int ci = idx[k];
        if (li < 8 && channels_[ci].masked[li]) continue;
        const Curve& cv = clip.curves[k];
        float v[4];
        cv.Sample(t, v);
        Accum& acc = layerAccum_[ci];
        if (cv.kind == ChannelKind::Rotation) {
          Quaternion q = cv.euler ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
          float sign = (acc.w > 0 && Quaternion::Dot(acc.q, q) < 0) ? -1.0f : 1.0f;
          float w = cw.weight * sign;
          acc.q = Quaternion(acc.q.x + q.x * w, acc.q.y + q.y * w, acc.q.z + q.z * w, acc.q.w + q.w * w);
        } else if (cv.kind == ChannelKind::Float) {
          acc.v.x += v[0] * cw.weight;
        } else {
          acc.v = acc.v + Vector3(v[0], v[1], v[2]) * cw.weight;
        }
        acc.w += cw.weight;
      }
      if (li == 0 && clip.hasRootMotion) {
        Vector3 dp;
        float dyaw;
        clip.RootDelta(cw.n0, cw.n1, dp, dyaw);
        rootDp_ = rootDp_ + dp * cw.weight;
        rootYaw_ += dyaw * cw.weight;
      }
    }
    for (size_t c = 0; c < nc; ++c) {
      Accum& la = layerAccum_[c];
      if (la.w <= 0) continue;
      Channel& ch = channels_[c];
      Accum& out = accum_[c];
      float rest = std::max(0.0f, 1 - la.w);
      if (ch.kind == ChannelKind::Rotation) {
        Quaternion d = ch.defQ;
        if (Quaternion::Dot(la.q, d) < 0) d = Quaternion(-d.x, -d.y, -d.z, -d.w);
        Quaternion q = Quaternion::Normalize(
            Quaternion(la.q.x + d.x * rest, la.q.y + d.y * rest, la.q.z + d.z * rest, la.q.w + d.w * rest));
        out.q = li == 0 ? q : Quaternion::Slerp(out.q, q, layerW);
      } else if (ch.kind == ChannelKind::Float) {
        float f = (la.v.x + ch.defF * rest) / std::max(1.0f, la.w);
        out.v.x = li == 0 ? f : Mathf::Lerp(out.v.x, f, layerW);
      } else {
        Vector3 v = (la.v + ch.defV * rest) / std::max(1.0f, la.w);
        out.v = li == 0 ? v : Vector3::Lerp(out.v, v, layerW);
      }
      out.w = 1;
    }
  }
  for (size_t c = 0; c < nc; ++c) {
    Channel& ch = channels_[c];
    Transform* target = ch.target.get();
    if (!target) continue;  // never bound, or destroyed since
    switch (ch.kind) {
      case ChannelKind::Position: target->SetLocalPosition(accum_[c].v); break;
      case ChannelKind::Scale: target->SetLocalScale(accum_[c].v); break;
      case ChannelKind::Rotation: target->SetLocalRotation(accum_[c].q); break;
      case ChannelKind::Float: {
        if (!ch.owner) break;
        struct Quiet : LoadContext {
          void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)> set) override { set(nullptr); }
          void Error(const std::string&) override {}
        } quiet;
        try {
          ch.fieldInfo->read(ch.owner.get(), Json(accum_[c].v.x), quiet);
        } catch (const std::exception&) {
          // Not a number field: the curve has nothing to drive.
          ch.owner.Reset();
        }
        break;
      }
    }
  }
}

void Animator::FireEvents(float dt) {
  struct Due {
    float at;
    const ClipEvent* e;
  };
  std::vector<Due> due;
  for (int li = 0; li < layerCount(); ++li) {
    auto& l = layers_[li];
    const LayerDef& ld = controller_->layers[li];
    for (PlayRt* p : {&l.cur, &l.next}) {
      if (p->state < 0 || (p == &l.next && !l.inTransition)) continue;
      scratch_.clear();
      MotionWeights(ld.states[p->state].motion, 1, scratch_);
      const ClipAsset* clip = nullptr;
      float best = -1;
      for (auto& cw : scratch_)
        if (cw.weight > best) best = cw.weight, clip = cw.clip;
      bool fresh = p->fresh;
      p->fresh = false;
      if (!clip || clip->events.empty()) continue;
      float n0 = p->prev, n1 = p->time;
      if (n1 < n0) continue;
      if (!clip->loop) {
        n0 = Mathf::Clamp01(n0);
        n1 = Mathf::Clamp01(n1);
        if (!fresh && n1 <= n0) continue;
      }
      // Bounded: a huge step fires each event a few times at most, not thousands.
      float first = std::floor(n0);
      float last = std::min(std::floor(n1), first + 4);
      for (float k = first; k <= last; k += 1) {
        for (auto& e : clip->events) {
          float x = k + e.time / clip->length;
          bool in = fresh ? (x >= n0 && x <= n1) : (x > n0 && x <= n1);
          if (!clip->loop && k > 0) in = false;
          if (in) due.push_back({x + li * 1e-6f, &e});
        }
      }
    }
  }
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  Ref<Animator> self(this);
  Ref<GameObject> go(gameObject());
  for (auto& d : due) {
    if (!self || !go) return;
    // Copy: a receiver may swap the controller and free the clip.
    ClipEvent e = *d.e;
    go->SendMessage(e.function, e.argument, SendMessageOptions::RequireReceiver);
  }
}

void Animator::RootMotion(float dt) {
  Transform* tr = transform();
  Quaternion rot = tr->rotation();
  deltaPosition_ = rot * rootDp_;
  deltaRotation_ = Quaternion::AngleAxis(rootYaw_, Vector3::up());
  velocity_ = dt > 0 ? deltaPosition_ / dt : Vector3::zero();
  angularVelocity_ = dt > 0 ? Vector3(0, rootYaw_ * Mathf::Deg2Rad / dt, 0) : Vector3::zero();
  // A component that takes root motion itself gets the callback and the engine applies nothing.
  std::vector<Behaviour*> handlers;
  for (auto& c : gameObject()->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b != this && b->enabled() && (b->GetType().callbacks & kCbOnAnimatorMove)) handlers.push_back(b);
  }
  if (!handlers.empty()) {
    Ref<Animator> self(this);
    for (Behaviour* b : handlers) {
      Engine::Current().Guard(b, "OnAnimatorMove", [&] { b->OnAnimatorMove(); });
      if (!self) return;
    }
    return;
  }
  if (!ApplyRootMotion) return;
  const auto& hook = GetRootMotionBodyHook();
  if (hook && hook(*this, deltaPosition_, deltaRotation_)) return;
  tr->SetPositionAndRotation(tr->position() + deltaPosition_, deltaRotation_ * rot);
}

Vector3 Animator::rootPosition() const { return transform()->position() + deltaPosition_; }
Quaternion Animator::rootRotation() const { return deltaRotation_ * transform()->rotation(); }

// ------------------------------------------------------------------ IK

void Animator::SetLookAtPosition(const Vector3& p) { lookAt_ = p; }
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookWeight_ = Mathf::Clamp01(weight);
  lookBody_ = Mathf::Clamp01(bodyWeight);
  lookHead_ = Mathf::Clamp01(headWeight);
  lookEyes_ = Mathf::Clamp01(eyesWeight);
  lookClamp_ = Mathf::Clamp01(clampWeight);
}
void Animator::SetIKPosition(AvatarIKGoal g, const Vector3& p) { goals_[static_cast<int>(g)].pos = p; }
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].posWeight = Mathf::Clamp01(w); }
void Animator::SetIKRotation(AvatarIKGoal g, const Quaternion& q) { goals_[static_cast<int>(g)].rot = q; }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].rotWeight = Mathf::Clamp01(w); }
void Animator::SetIKHintPosition(AvatarIKHint h, const Vector3& p) { hints_[static_cast<int>(h)] = p; }
void Animator::SetIKHintPositionWeight(AvatarIKHint h, float w) { hintWeights_[static_cast<int>(h)] = Mathf::Clamp01(w); }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].posWeight; }

namespace {
constexpr HumanBodyBones kLimb[4][3] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};
}  // namespace

Vector3 Animator::GetIKPosition(AvatarIKGoal g) const {
  int i = static_cast<int>(g);
  if (goals_[i].posWeight > 0) return goals_[i].pos;
  Transform* end = GetBoneTransform(kLimb[i][2]);
  return end ? end->position() : transform()->position();
}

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
    for (auto& c : gameObject()->components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && b != this && b->enabled() && (b->GetType().callbacks & kCbOnAnimatorIK)) handlers.push_back(b);
    }
    for (Behaviour* b : handlers) {
      Engine::Current().Guard(b, "OnAnimatorIK", [&] { b->OnAnimatorIK(li); });
      if (!self) return;
    }
    inIk_ = false;
    SolveIk();
  }
}

void Animator::SolveIk() {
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
      float maxDeg = 180.0f * (1 - lookClamp_);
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
    if (!up || !mid || !end) continue;
    if (g.posWeight > 0) SolveTwoBone(*up, *mid, *end, g.pos, g.posWeight, hints_[i], hintWeights_[i]);
    if (g.rotWeight > 0) end->SetRotation(Quaternion::Slerp(end->rotation(), g.rot, g.rotWeight));
  }
}

// ------------------------------------------------------------------ evaluation

void Animator::Evaluate(float dt) {
  if (!initialized_ || !controller_) return;
  if (!bonesResolved_) ResolveBones();
  Ref<Animator> self(this);
  for (int li = 0; li < layerCount(); ++li) {
    StepLayer(li, dt);
    if (!self || !initialized_) return;
  }
  SamplePose();
  FireEvents(dt);
  if (!self || !initialized_) return;
  RootMotion(dt);
  if (!self || !initialized_) return;
  IkPass();
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("Controller", &Animator::Controller)
      .Field("AvatarRig", &Animator::AvatarRig)
      .Field("ApplyRootMotion", &Animator::ApplyRootMotion)
      .Field("Speed", &Animator::Speed)
      .Field("UpdateMode", &Animator::UpdateMode)
      .Method("Rebind", &Animator::Rebind);
}

}  // namespace eng

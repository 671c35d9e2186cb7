/*
 * Sets up an animator and fixes the order of its frame. The controller's clips are turned into
 * channels, the channels and avatar bones are bound to transforms under the object, and layers and
 * parameters are then built from the controller's defaults. Those three steps run in that order
 * whenever the controller changes. Evaluate then steps the layers, samples the pose, fires events,
 * and applies root motion and IK, and it stops early if a callback has destroyed the animator.
 */
#include "AnimatorParts.h"
#include "eng/core/Fields.h"

namespace eng {

using namespace anim;

namespace anim {
namespace {
// The local static is built on first use, so the hook can be set from another file's static
// initialiser.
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

// A zero tagHash matches no tag at all, even if the given text itself hashes to 0.
bool AnimatorStateInfo::IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash && tagHash != 0; }

Animator::Animator() = default;
Animator::~Animator() = default;

// ------------------------------------------------------------------ set-up

void Animator::Awake() { Initialize(); }

// Only a deactivated object starts over. Switching just the component off and on keeps its current
// states and parameters.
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
  // Disabling can happen when there is no current engine or no animation system, so both are
  // checked before unregistering.
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* s = e->GetSubsystem<anim::AnimationSystem>()) s->Remove(this);
  // An object that is still active means only the component was switched off, so the flag stays
  // clear and OnEnable keeps the states.
  if (!gameObject()->activeInHierarchy()) wasDeactivated_ = true;
}

// Assets load only when their path differs from the last one tried. The path is recorded before
// loading, so a failed load is not repeated by the next call. A failed rig leaves the previous
// avatar in place, while a failed controller leaves none.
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

// The path is recorded as loaded so that Initialize does not load it a second time. On failure a
// null controller is still installed, which clears the channels, layers and parameters, and the
// result is false.
bool Animator::SetControllerPath(const std::string& path) {
  Controller = path;
  loadedControllerPath_ = path;
  auto c = ControllerAsset::Load(path);
  if (!c) Log::Error("Animator '" + name() + "': controller '" + path + "' could not be loaded");
  SetController(c);
  return c != nullptr;
}

// Channels come from the controller's clips, not from the avatar, so only the bindings are
// refreshed and the running states carry on.
void Animator::SetAvatar(std::shared_ptr<const Avatar> a) {
  avatar_ = std::move(a);
  ResolveBones();
}

void Animator::Rebind() {
  ResolveBones();
  ResetStates();
}

// Null for a value out of range and for a bone the avatar does not map or whose path was not
// found.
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

// Curves with the same kind, path, component and field share one channel, whichever clip or layer
// they come from. For each clip, clipChannels_ lists the channel of every curve in curve order, so
// SamplePose can go from curve k to its channel without comparing names. Two clips that both
// rotate "Hips" therefore blend in a single slot.
void Animator::BuildChannels() {
  channels_.clear();
  clipChannels_.clear();
  if (!controller_) return;
  std::function<void(const Motion&, int)> walk = [&](const Motion& m, int layer) {
    // A clip used by several states or tree children is mapped only once.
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
  for (auto& ch : channels_) {
    // Mask entries are matched as leading text of the channel's path: "Spine" lets "Spine/Chest"
    // through, and a channel matching no entry is masked on that layer. A layer with an empty mask
    // drives everything.
    ch.masked.assign(controller_->layers.size(), false);
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
      auto& mask = controller_->layers[li].mask;
      if (mask.empty()) continue;
      bool in = false;
      for (auto& m : mask)
        if (ch.path.compare(0, m.size(), m) == 0) in = true;
      ch.masked[li] = !in;
    }
  }
  // Both buffers must stay as long as channels_, because SamplePose indexes them by channel
  // without a check.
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
  // The search goes level by level, so the shallowest match wins. For "Hips/Spine" with the
  // skeleton under a child "Model", the root's own lookup fails and the one from "Model" succeeds.
  // It gives up four levels down.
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

// Binds channels and bones to transforms, and may be called again at any time. Rest values are
// captured only when a binding changes: a target that stays bound may be holding an animated pose,
// and reading it again would make that pose the new rest.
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
      // A component without the named field counts as unbound, so SamplePose can use fieldInfo
      // whenever the owner is alive.
      if (owner && !fi) owner = nullptr;
      if (owner != ch.owner.get()) {
        ch.owner.Reset(owner);
        ch.fieldInfo = fi;
        // Fields with no direct float getter are written out as JSON to read their default.
        // Anything that is not a number there starts from 0.
        if (owner && fi->getFloat) {
          ch.defF = fi->getFloat(owner);
        } else if (owner) {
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
        // This is the character's forward in the bone's own space: multiplied by the bone's
        // current rotation it gives the world direction the bone looks in. SolveIk turns this axis
        // toward the target, whatever way the rig's bone axes point.
        lookAxisLocal_[i] = Quaternion::Inverse(bones_[i]->rotation()) * fwd;
        boneRest_[i] = bones_[i]->localRotation();
      }
    }
  }
  bonesResolved_ = true;
}

// Rebuilds parameters and layers from the controller's defaults, with fresh behaviour instances.
// initialized_ stays false until the end, and for good without a controller, which makes Evaluate
// return at once.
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
          // Object references in a behaviour's data are set to null straight away instead of being
          // resolved later.
          void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)> set) override { set(nullptr); }
          void Error(const std::string& m) override { Log::Error(owner + ": " + m); }
        } ctx;
        ctx.owner = "Animator controller '" + controller_->name + "' behaviour " + d.type;
        for (auto& [k, v] : d.fields.items()) {
          // An unknown or unreadable field is logged and skipped, and the remaining fields are
          // still read.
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
      // The default state is only queued here, so no behaviour callback runs during set-up. A
      // layer without states gets neither a default state nor a queued entry.
      l.pendingEnter.push_back({ld.defaultState, -1});
    }
    layers_.push_back(std::move(l));
  }
  initialized_ = true;
}

// ------------------------------------------------------------------ evaluation

void Animator::Evaluate(float dt) {
  if (!initialized_ || !controller_) return;
  if (!bonesResolved_) ResolveBones();
  // State callbacks, event receivers and root motion handlers can destroy this component, so the
  // reference is tested after each of those steps before any member is touched. initialized_ is
  // tested too, since a callback may have left the animator without a controller.
  Ref<Animator> self(this);
  for (int li = 0; li < layerCount(); ++li) {
    StepLayer(li, dt);
    if (!self || !initialized_) return;
  }
  // The pose comes after all layers have stepped because it blends their new times. It also
  // gathers the root movement that RootMotion applies, and it must precede IK, which turns bones
  // on top of it.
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

// The animator's state machine: parameters, layers, states, play and cross-fade, transitions and state behaviours.
#include "AnimatorParts.h"

namespace eng {

using namespace anim;

// ------------------------------------------------------------------ parameters

void Animator::WarnMissing(int hash, std::string_view name) const {
  // insert reports whether the hash was new, so a script that asks for the same missing parameter
  // every frame logs it once.
  if (!warned_.insert(hash).second) return;
  std::string n = name.empty() ? "#" + std::to_string(hash) : std::string(name);
  Log::Warning("Animator '" + this->name() + "': parameter '" + n + "' does not exist");
}

// Turns a hash into an index that is valid in both controller_->parameters and params_, or -1 when
// the parameter can't be used. Setters write nothing on -1, and getters return 0 or false.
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
  // A trigger passes as a bool because both keep their value in b. The reverse is refused:
  // SetTriggerValue on a plain bool ends in the warning below.
  bool okType = t == want || (want == ParameterType::Bool && t == ParameterType::Trigger);
  if (!okType) {
    // The altered hash gives this warning its own entry in warned_, apart from the one WarnMissing
    // makes for the same parameter.
    if (warned_.insert(hash ^ 0x5a5a5a5a).second)
      Log::Warning("Animator '" + this->name() + "': " + op + " on parameter '" + controller_->parameters[i].name +
                   "' of another kind");
    return -1;
  }
  // The controller's list may be longer than the runtime values; such an index is refused without
  // a log line.
  if (i >= static_cast<int>(params_.size())) return -1;
  return i;
}

// Gate for the setters only; the getters still answer while the object is inactive. One flag
// covers all parameters, so the name logged is that of the first write refused.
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
  // Clearing the velocity stops a later damped call from carrying on with the speed left by an
  // earlier one.
  if (i >= 0) params_[i].f = v, params_[i].dampVelocity = 0;
}

// Moves the value part of the way towards v on each call. SmoothDamp keeps its speed in
// dampVelocity between calls, so the caller has to repeat the call each frame until the value
// arrives.
void Animator::SetFloat(int hash, float v, float dampTime, float deltaTime) {
  if (!WriteAllowed({})) return;
  int i = ParamIndex(hash, {}, ParameterType::Float, "SetFloat");
  if (i < 0) return;
  auto& p = params_[i];
  if (dampTime <= 0 || deltaTime <= 0) {
    // With no damp time the value jumps to v. With a damp time but no elapsed time, value and
    // velocity both stay as they are.
    if (dampTime <= 0) p.f = v, p.dampVelocity = 0;
    return;
  }
  p.f = Mathf::SmoothDamp(p.f, v, p.dampVelocity, dampTime, deltaTime);
}

void Animator::SetFloat(std::string_view name, float v, float dampTime, float deltaTime) {
  int hash = StringToHash(name);
  // Checked here because the hash overload has no name to pass on, and its warning would show only
  // the number.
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

// Raises the trigger for true and lowers it for false. A raised trigger stays up until a
// transition that tests it fires and ConsumeTriggers lowers it, or until it is reset.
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
  // Layer 0 is refused, so the weight of the base layer can't be changed from here.
  if (layer > 0 && layer < layerCount()) layers_[layer].weight = Mathf::Clamp01(w);
}

// Length in seconds of one pass of the state. A blend tree gives the weighted mean of its clips: 1
// s at weight 0.25 and 2 s at 0.75 make 1.75 s. It therefore shifts as the blend parameters
// change.
float Animator::StateLength(const StateDef& s) const {
  if (s.motion.clip) return s.motion.clip->length;
  if (s.motion.tree) {
    // scratch_ is used like a stack: entries are added after those already there and cut off
    // again, so a caller's own entries survive. The vector may still reallocate, so hold no
    // pointers into it across this call.
    auto& tmp = const_cast<std::vector<ClipWeight>&>(scratch_);
    size_t start = tmp.size();
    MotionWeights(s.motion, 1, tmp);
    float len = 0, w = 0;
    for (size_t i = start; i < tmp.size(); ++i) len += tmp[i].clip->length * tmp[i].weight, w += tmp[i].weight;
    tmp.resize(start);
    if (w > 0 && len > 0) return len / w;
  }
  // A state without a usable motion counts as one second long, which keeps its normalised time
  // moving and avoids a division by zero.
  return 1;
}

// The state's own speed, its optional speed parameter and the animator-wide Speed multiply. A
// speedParameter of -1 leaves the multiplier at 1.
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
  // Guards the division; a fade without duration reads as complete.
  t.normalizedTime = l.transDuration > 0 ? l.transElapsed / l.transDuration : 1;
  t.destinationHash = controller_->layers[layer].states[l.next.state].nameHash;
  return t;
}

std::vector<AnimatorClipInfo> Animator::ClipInfo(int layer, const PlayRt& p) const {
  std::vector<AnimatorClipInfo> out;
  if (!controller_ || layer < 0 || layer >= layerCount() || p.state < 0) return out;
  // A local list rather than scratch_, because the result outlives this call and is sorted.
  std::vector<ClipWeight> weights;
  MotionWeights(controller_->layers[layer].states[p.state].motion, 1, weights);
  for (auto& cw : weights) out.push_back({*cw.owner, cw.weight});
  // Heaviest clip first; the stable sort leaves clips of equal weight in blend tree order.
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
  // A negative layer searches them all, and the lowest layer holding the state wins. outLayer is
  // written only on success.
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

// Cuts straight to a state and drops any running fade. Behaviours are not called here: exits and
// enters are queued, and Dispatch delivers them. Playing the current state again therefore queues
// both an exit and an enter for it.
void Animator::SwitchTo(int li, int state, float normalizedTime) {
  auto& l = layers_[li];
  if (l.inTransition) {
    // The fade target has been entered, or has its enter queued, so it needs an exit as well as
    // the current state. The copied PlayRt preserves the time at which it was left.
    l.pendingExit.push_back({l.next.state, l.next});
    l.inTransition = false;
  }
  int from = l.cur.state;
  if (from >= 0) l.pendingExit.push_back({from, l.cur});
  l.toState = state;
  // Both times start equal, so the next step measures its exit time crossing from the start point
  // and not from the old state's time.
  l.cur = PlayRt{state, normalizedTime, normalizedTime, true};
  l.pendingEnter.push_back({state, from});
}

// Starts a fade in seconds, or cuts when there is no duration or nothing to fade from. The source
// state gets no exit yet; StepLayer queues it once the fade is over.
void Animator::BeginCrossFade(int li, int state, float seconds, float offset) {
  auto& l = layers_[li];
  if (seconds <= 0 || l.cur.state < 0) return SwitchTo(li, state, offset);
  if (l.inTransition) {
    // A new fade starts from where the running one was heading.
    l.pendingExit.push_back({l.cur.state, l.cur});
    // With A fading to B and a new fade to C, A is exited, B becomes the current state at its own
    // time, and C becomes the next.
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
  // The fraction refers to the state being left: 0.25 of a 2 s state fades for 0.5 s.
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
  // Flattens a motion into clips with weights, sharing w out among the children of a tree.
  // Children at weight 0 stop here, so they never reach the output.
  if (w <= 0) return;
  if (m.clip) {
    // The last field points at the shared_ptr inside the controller's motion, so an entry is
    // usable only while that controller is alive.
    out.push_back({m.clip.get(), w, 0, 0, &m.clip});
    return;
  }
  if (!m.tree || m.tree->children.empty()) return;
  const BlendTree& t = *m.tree;
  // An unresolved parameter index reads as 0 instead of reaching outside params_.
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
    // Finds the pair of thresholds around x, which relies on the parser having refused decreasing
    // ones. With thresholds 0, 2 and 6 and x = 3, u is 0.25, so the second child gets 0.75 and the
    // third 0.25.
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
  // Only the first 64 samples take part, as many as hs has room for.
  size_t count = std::min<size_t>(n, 64);
  float sum = 0;
  for (size_t i = 0; i < count; ++i) {
    Vector2 pi = t.children[i].position;
    // Starting at 1 caps the influence, and the neighbour that limits it most decides. For samples
    // at (0,0) and (1,0) with p at (0.25,0), the first gets 0.75 and the second 0.25.
    float h = 1;
    for (size_t j = 0; j < count; ++j) {
      if (j == i) continue;
      Vector2 pij{t.children[j].position.x - pi.x, t.children[j].position.y - pi.y};
      float len2 = pij.x * pij.x + pij.y * pij.y;
      // Two samples at the same position have no direction between them, and dividing by len2
      // would fail.
      if (len2 <= 0) continue;
      float d = 1 - ((p.x - pi.x) * pij.x + (p.y - pi.y) * pij.y) / len2;
      h = std::min(h, d);
    }
    hs[i] = std::max(0.0f, h);
    sum += hs[i];
  }
  // When no sample has influence there is nothing to normalise by, so the nearest one plays alone.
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

// All conditions must hold, so an empty list passes; a transition may then rest on its exit time
// alone.
bool Animator::ConditionsHold(const Transition& t) const {
  for (auto& c : t.conditions) {
    // The parser stores -1 for a condition it could not resolve, and that blocks the transition
    // rather than letting it fire freely.
    if (c.parameter < 0 || c.parameter >= static_cast<int>(params_.size())) return false;
    const ParamRt& p = params_[c.parameter];
    ParameterType type = controller_->parameters[c.parameter].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = type == ParameterType::Float ? p.f != 0 : (type == ParameterType::Int ? p.i != 0 : p.b); break;
      case ConditionMode::IfNot: ok = type == ParameterType::Float ? p.f == 0 : (type == ParameterType::Int ? p.i == 0 : !p.b); break;
      case ConditionMode::Greater: ok = type == ParameterType::Int ? p.i > c.threshold : p.f > c.threshold; break;
      case ConditionMode::Less: ok = type == ParameterType::Int ? p.i < c.threshold : p.f < c.threshold; break;
      // For an int parameter the threshold is truncated first, so 2.9 compares as 2.
      case ConditionMode::Equals: ok = type == ParameterType::Int ? p.i == static_cast<int>(c.threshold) : p.f == c.threshold; break;
      case ConditionMode::NotEqual: ok = type == ParameterType::Int ? p.i != static_cast<int>(c.threshold) : p.f != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Runs only for the transition that fires, so a trigger survives tests that fail. params_ is
// shared by the layers: once one layer uses a trigger, layers stepped later no longer see it.
void Animator::ConsumeTriggers(const Transition& t) {
  for (auto& c : t.conditions)
    if (c.parameter >= 0 && controller_->parameters[c.parameter].type == ParameterType::Trigger)
      params_[c.parameter].b = false;
}

// True only in the step that passes the exit point, not from then on, so conditions must hold in
// that same step. A fresh state that starts on its exit point is also accepted, since it would
// otherwise show no crossing until the next loop.
bool Animator::ExitTimeReached(const Transition& t, const PlayRt& p) const {
  // Times add up in float steps: a point reached within a hair counts as reached.
  constexpr float kSlack = 1e-5f;
  float e = t.exitTime - kSlack;
  // An exit time of 1 or more is a single point on the unwrapped time and is passed once, for
  // example 2.5 in the middle of the third pass.
  if (e >= 1 - kSlack) return p.prev < e && p.time >= e;
  // Below one pass the exit point recurs on every loop.
  if (p.fresh && std::fabs(p.prev - e) <= kSlack) return true;
  // Subtracting e puts the exit point on whole numbers, so a rise in floor means a crossing. For
  // exit time 0.75, going from 1.7 to 1.8 gives about 0.95 and 1.05, and floor rises from 0 to 1.
  return std::floor(p.time - e) > std::floor(p.prev - e);
}

void Animator::StartTransition(int li, const Transition& t, int dest) {
  auto& l = layers_[li];
  float seconds = t.duration;
  // A duration that is not fixed is a fraction of the state being left, so l.cur must still be
  // that state.
  if (!t.fixedDuration) seconds = t.duration * StateLength(controller_->layers[li].states[l.cur.state]);
  BeginCrossFade(li, dest, seconds, t.offset);
}

// One tick of a layer: advance the times, finish a fade that is due, look for a new transition,
// then deliver callbacks. Transitions are tested only outside a fade, so a running fade can be
// replaced by Play or CrossFade but not by the graph.
void Animator::StepLayer(int li, float dt) {
  auto& l = layers_[li];
  const LayerDef& ld = controller_->layers[li];
  if (l.cur.state < 0) return;
  // Remembered before anything changes, so Dispatch can tell states that were already playing from
  // those entered during this step.
  int wasCur = l.cur.state, wasNext = l.inTransition ? l.next.state : -1;
  auto advance = [&](PlayRt& p) {
    p.prev = p.time;
    const StateDef& s = ld.states[p.state];
    float len = StateLength(s);
    // Time is counted in passes and not wrapped: 0.1 s in a 2 s state at speed 1 adds 0.05.
    p.time += dt * StateSpeed(s) / (len > 0 ? len : 1);
  };
  advance(l.cur);
  if (l.inTransition) {
    advance(l.next);
    l.transElapsed += dt;
    // The small slack ends the fade on the expected step even when the summed float steps fall
    // just short.
    if (l.transElapsed >= l.transDuration - 1e-5f) {
      l.pendingExit.push_back({l.cur.state, l.cur});
      l.toState = l.next.state;
      l.cur = l.next;
      l.inTransition = false;
    }
  }
  if (!l.inTransition) {
    const Transition* fire = nullptr;
    // Any-state transitions come before the state's own, and within each list the first that
    // passes wins, so the order in the asset is the priority.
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

// Coming from outside the machine, its behaviours first hear of the machine being entered; then
// the state's behaviours and lastly the machine's own hear of the state. CallExit runs the other
// way round.
void Animator::CallEnter(int li, int state, int from, const PlayRt& p) {
  const LayerDef& ld = controller_->layers[li];
  auto& l = layers_[li];
  AnimatorStateInfo info = Info(li, p);
  int m = ld.states[state].machine;
  // A callback may destroy this animator. The Ref shows that, so it is tested before members are
  // used again.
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
    // Leaving for a state in the same machine does not exit the machine; a negative target counts
    // as leaving it.
    if (to < 0 || ld.states[to].machine != m)
      for (auto& b : l.machines[m].behaviours)
        Engine::Current().Guard(b.get(), "OnStateMachineExit", [&] { b->OnStateMachineExit(*this, ld.machines[m].nameHash); });
  }
}

// Delivers the queued exits, then the enters, then updates for states that were already playing.
// Any callback may call Play, swap the controller or destroy the animator, which is why alive is
// asked after each one's group.
void Animator::Dispatch(int li, int wasCur, int wasNext) {
  Ref<Animator> self(this);
  const ControllerAsset* ctl = controller_.get();
  auto alive = [&] { return self && controller_.get() == ctl && li < layerCount(); };
  auto& l0 = layers_[li];
  // The queues are moved out first, so a Play from inside a callback fills the member queues for
  // the next dispatch and does not disturb the loops here.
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
    // Looked up anew on each pass, since the previous callbacks may have changed the layer.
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
  // Copies, so an update callback that switches state does not change which states are updated in
  // this round.
  PlayRt cur = l.cur, next = l.next;
  bool inT = l.inTransition;
  for (int s : {wasCur, wasNext}) {
    // A state entered in this round gets its first update on the next step. When a fade from A to
    // B ends, A is no longer current and gets none, while B, entered earlier, does.
    if (s < 0 || entered(s)) continue;
    if (cur.state == s) update(s, cur);
    else if (inT && next.state == s) update(s, next);
    if (!alive()) return;
  }
}

}  // namespace eng

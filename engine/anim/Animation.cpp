/*
 * Plays clips on an object's hierarchy by blending the curves of its enabled states by weight.
 * Each clip becomes a named state whose curves are bound to Transforms. Play and CrossFade set
 * times, weights and fade targets; Evaluate then advances them, fires events, writes the pose
 * through Sample and retires states that ended or faded out. Lookups, Evaluate and Sample call
 * EnsureStates first, so clips assigned late are still found. The component is listed in the
 * AnimationSystem while enabled.
 */
#include "eng/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "eng/anim/AnimationSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/core/Fields.h"

namespace eng {

void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

using anim::ChannelKind;
using anim::ClipAsset;

// Null and an empty string mean no clip and are not errors. Any other non-string, or a failed
// load, is reported through ctx and leaves v null, so an earlier clip never survives a read.
void FieldTraits<std::shared_ptr<const ClipAsset>>::Read(std::shared_ptr<const ClipAsset>& v, const Json& j,
                                                         LoadContext& ctx) {
  v.reset();
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) {
    ctx.Error("an animation clip is written as its data path");
    return;
  }
  std::string error;
  v = ClipAsset::Load(j.get<std::string>(), error);
  if (!v) ctx.Error(error);
}

Json FieldTraits<std::shared_ptr<const ClipAsset>>::Write(const std::shared_ptr<const ClipAsset>& v) {
  return v ? Json(v->name) : Json();
}

// Default leaves the choice to the clip's own flag; ClampForever doesn't count as looping.
bool AnimationState::loops() const {
  if (wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong) return true;
  if (wrapMode == WrapMode::Default) return clip && clip->loop;
  return false;
}

// ------------------------------------------------------------------ clips

void Animation::EnsureStates() {
  // The clip fields may be filled after the player woke (scene files, copies): take what is new.
  auto take = [&](const std::shared_ptr<const ClipAsset>& c) {
    // taken_ remembers clips by address, so each is offered once. That is also why a clip dropped
    // by RemoveClip doesn't come back while it is still listed in the fields.
    if (!c || std::find(taken_.begin(), taken_.end(), c.get()) != taken_.end()) return;
    taken_.push_back(c.get());
    bool named = false;
    for (auto& s : states_) named = named || s->name == c->name;
    if (!named) AddClip(c);
  };
  // The default clip goes first, so it keeps its name if another clip in the list has the same
  // one.
  take(clip);
  for (auto& c : clips) take(c);
}

void Animation::AddClip(std::shared_ptr<const ClipAsset> c, const std::string& name) {
  if (!c) return;
  std::string n = name.empty() ? c->name : name;
  auto s = std::make_unique<AnimationState>();
  s->name = n;
  s->clip = std::move(c);
  // Copied once: a later change to the component's wrapMode doesn't reach states that already
  // exist.
  s->wrapMode = wrapMode;
  Bind(*s);
  for (auto& old : states_)
    if (old->name == n) {
      // The old state is destroyed here, so a pointer got earlier from GetState is no longer
      // valid.
      old = std::move(s);
      return;
    }
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name == name; });
}

// Keeps one target for each curve, in curve order, because Sample pairs them by index. Float
// curves get a null slot, and an empty path means this object's own Transform.
void Animation::Bind(AnimationState& s) {
  s.targets_.clear();
  Transform* root = transform();
  for (auto& cv : s.clip->curves) {
    Transform* t = cv.kind == ChannelKind::Float ? nullptr : cv.path.empty() ? root : root->Find(cv.path);
    s.targets_.emplace_back(t);
  }
}

AnimationState* Animation::GetState(const std::string& name) {
  EnsureStates();
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

const AnimationState* Animation::GetState(const std::string& name) const {
  return const_cast<Animation*>(this)->GetState(name);
}

AnimationState* Animation::Find(const std::string& name, const char* op) {
  AnimationState* s = GetState(name);
  if (!s)
    Log::Warning("Animation on '" + gameObject()->name() + "': " + op + " of '" + name +
                 "', a clip it does not have");
  return s;
}

// ------------------------------------------------------------------ control

bool Animation::Play() {
  EnsureStates();
  if (!clip) {
    Log::Warning("Animation on '" + gameObject()->name() + "' has no default clip to play");
    return false;
  }
  return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* s = Find(name, "Play");
  if (!s) return false;
  for (auto& o : states_) {
    if (o.get() == s) continue;
    o->enabled = false;
    o->weight = o->fadeTarget_ = 0;
  }
  // A state that is already running keeps its time, so calling Play every frame doesn't restart
  // it.
  if (!s->enabled) {
    s->time = 0;
    s->fresh_ = true;
    Bind(*s);  // the hierarchy may have changed since the clip was added
  }
  s->enabled = true;
  s->weight = s->fadeTarget_ = 1;
  // With no rate, Evaluate sets the weight straight to its target.
  s->fadeRate_ = 0;
  return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
  AnimationState* s = Find(name, "CrossFade");
  if (!s) return false;
  if (!(fadeLength > 0)) return Play(name);
  // Weight per second: a fade of 0.25 s gives 4, so a state already at weight 0.6 reaches 1 after
  // 0.1 s.
  float rate = 1.0f / fadeLength;
  for (auto& o : states_) {
    if (o.get() == s || !o->enabled) continue;
    o->fadeTarget_ = 0;
    o->fadeRate_ = rate;
  }
  if (!s->enabled) {
    s->time = 0;
    s->weight = 0;
    s->fresh_ = true;
    Bind(*s);
  }
  s->enabled = true;
  s->fadeTarget_ = 1;
  s->fadeRate_ = rate;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
    s->weight = s->fadeTarget_ = 0;
  }
}

// Unlike Play, an unknown name is ignored without a warning. The Transforms keep the last pose
// written.
void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
    s->weight = s->fadeTarget_ = 0;
  }
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

// A state that is fading out still counts as playing until Evaluate disables it.
bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

// ------------------------------------------------------------------ evaluation

void Animation::Evaluate(float dt) {
  EnsureStates();
  for (auto& s : states_) {
    if (!s->enabled) continue;
    s->prevTime_ = s->time;
    s->time += dt * s->speed;
    if (s->fadeRate_ > 0) {
      float step = s->fadeRate_ * dt;
      s->weight = s->weight < s->fadeTarget_ ? std::min(s->fadeTarget_, s->weight + step)
                                             : std::max(s->fadeTarget_, s->weight - step);
    } else {
      s->weight = s->fadeTarget_;
    }
  }
  // An event's receiver may destroy this component, so no member is touched afterwards unless the
  // reference still holds. Events go before Sample, so a Play called by a receiver already shows
  // in this step's pose.
  Ref<Animation> self(this);
  FireEvents();
  if (!self) return;
  Sample();
  // States are retired only after sampling, so a clip that runs past its end still writes its last
  // pose. ClampForever states stay enabled and hold it.
  for (auto& s : states_) {
    if (!s->enabled) continue;
    float len = s->length();
    bool faded = s->fadeTarget_ <= 0 && s->weight <= 0;
    bool ended = !s->loops() && s->wrapMode != WrapMode::ClampForever && len >= 0 &&
                 (s->speed >= 0 ? s->time >= len : s->time <= 0);
    if (faded || ended) {
      s->enabled = false;
      s->time = 0;
      s->weight = s->fadeTarget_ = 0;
    }
  }
}

void Animation::Sample() {
  EnsureStates();
  struct Acc {
    Transform* t;
    ChannelKind kind;
    Vector3 v;
    Quaternion q;
    float w;
  };
  std::vector<Acc> acc;
  for (auto& s : states_) {
    if (!s->enabled || s->weight <= 0 || !s->clip) continue;
    const ClipAsset& c = *s->clip;
    float len = c.length;
    float t = s->time;
    if (len > 0) {
      if (s->wrapMode == WrapMode::PingPong) {
        // Folds time into there and back: with length 2, time 3 gives k = 3 and samples at 1.
        float k = std::fmod(std::fabs(t), 2 * len);
        t = k > len ? 2 * len - k : k;
      } else if (s->loops()) {
        // floor also brings negative times into range: with length 2, -0.5 becomes 1.5.
        t = t - std::floor(t / len) * len;
      } else {
        t = std::clamp(t, 0.0f, len);
      }
    }
    for (size_t k = 0; k < c.curves.size() && k < s->targets_.size(); ++k) {
      Transform* target = s->targets_[k].get();
      if (!target) continue;  // its bone was destroyed or the path names none
      const anim::Curve& cv = c.curves[k];
      float v[4];
      cv.Sample(t, v);
      // One sum for each Transform and channel kind, so states that move the same bone blend
      // instead of overwriting each other.
      auto it = std::find_if(acc.begin(), acc.end(), [&](const Acc& a) { return a.t == target && a.kind == cv.kind; });
      if (it == acc.end()) {
        acc.push_back({target, cv.kind, Vector3::zero(), Quaternion(0, 0, 0, 0), 0});
        it = acc.end() - 1;
      }
      float w = s->weight;
      if (cv.kind == ChannelKind::Rotation) {
        Quaternion q = cv.euler ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
        // q and -q are the same rotation; flipping the sign keeps the sum from cancelling out,
        // while the total below still grows by the full weight.
        if (it->w > 0 && Quaternion::Dot(it->q, q) < 0) w = -w;
        it->q = Quaternion(it->q.x + q.x * w, it->q.y + q.y * w, it->q.z + q.z * w, it->q.w + q.w * w);
        it->w += std::fabs(w);
      } else {
        it->v = it->v + Vector3(v[0], v[1], v[2]) * w;
        it->w += w;
      }
    }
  }
  for (Acc& a : acc) {
    if (a.w <= 0) continue;
    // A total below 1 (a fade from rest) keeps that share of the present pose.
    float keep = std::max(0.0f, 1 - a.w);
    // A total above 1 is averaged: weights 1 and 0.5 scale by 1/1.5 and keep nothing. With 0.25
    // alone, scale stays 1 and keep is 0.75.
    float scale = 1.0f / std::max(1.0f, a.w);
    switch (a.kind) {
      case ChannelKind::Position: a.t->SetLocalPosition(a.v * scale + a.t->localPosition() * keep); break;
      case ChannelKind::Scale: a.t->SetLocalScale(a.v * scale + a.t->localScale() * keep); break;
      case ChannelKind::Rotation: {
        Quaternion cur = a.t->localRotation();
        if (Quaternion::Dot(cur, a.q) < 0) cur = Quaternion(-cur.x, -cur.y, -cur.z, -cur.w);
        Quaternion q(a.q.x * scale + cur.x * keep, a.q.y * scale + cur.y * keep, a.q.z * scale + cur.z * keep,
                     a.q.w * scale + cur.w * keep);
        a.t->SetLocalRotation(Quaternion::Normalize(q));
        break;
      }
      case ChannelKind::Float: break;
    }
  }
}

// Due events are copied out and sorted before any is sent, because a receiver may change the
// states or their clips. States that are fading out send none.
void Animation::FireEvents() {
  struct Due {
    float at;
    anim::ClipEvent e;
  };
  std::vector<Due> due;
  for (auto& s : states_) {
    if (!s->enabled || s->fadeTarget_ <= 0 || !s->clip || s->clip->events.empty()) continue;
    float len = s->clip->length;
    if (!(len > 0) || s->speed <= 0) continue;
    float t0 = s->prevTime_, t1 = s->time;
    bool fresh = s->fresh_;
    s->fresh_ = false;
    if (!s->loops()) {
      t0 = std::clamp(t0, 0.0f, len);
      t1 = std::clamp(t1, 0.0f, len);
    }
    // Bounded: a long step fires each event a few times at most.
    float first = std::floor(t0 / len), last = std::min(std::floor(t1 / len), first + 4);
    for (float k = first; k <= last; k += 1)
      for (auto& e : s->clip->events) {
        float x = k * len + e.time;
        // The window leaves out t0 and includes t1, so an event on a step's edge fires once. A
        // fresh state includes t0 too, or an event at time 0 would be missed.
        bool in = fresh && x == t0 ? true : (x > t0 && x <= t1);
        // At the end of a non-looping clip t1 / len is 1, and that second round would fire the
        // event at time 0 again.
        if (!s->loops() && k > 0) in = false;
        if (in) due.push_back({x, e});
      }
  }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  Ref<GameObject> go(gameObject());
  for (auto& d : due) {
    // A receiver may destroy the object, which drops the events still waiting.
    if (!go) return;
    go->SendMessage(d.e.function, d.e.argument, SendMessageOptions::RequireReceiver);
  }
}

// ------------------------------------------------------------------ lifecycle

void Animation::Awake() { EnsureStates(); }

// A clip started by other code before Start is left running.
void Animation::Start() {
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnEnable() { anim::AnimationSystem::Of(Engine::Current()).Add(this); }

// With no engine or no AnimationSystem left there is no list to leave, so this does nothing.
void Animation::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* s = e->GetSubsystem<anim::AnimationSystem>()) s->Remove(this);
}

}  // namespace eng

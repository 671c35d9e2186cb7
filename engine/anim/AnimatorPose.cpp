// The animator's pose: clip curves sampled and blended per layer into the bound channels, clip events, root motion.
#include "AnimatorParts.h"

namespace eng {

using namespace anim;

// ------------------------------------------------------------------ pose, events, root motion

void Animator::SamplePose() {
  // IK turns bones on top of the pose; bones no clip drives go back to rest first so turns do not pile up.
  if (ikTouched_) {
    // Cleared here, so the reset happens once per IK frame. It runs before the channels are
    // written, and driven bones get their sampled rotation afterwards.
    ikTouched_ = false;
    for (int i = 0; i < kHumanBoneCount; ++i)
      if (Transform* b = bones_[i].get()) b->SetLocalRotation(boneRest_[i]);
  }
  size_t nc = channels_.size();
  // Every channel starts from its rest value, so one that no active clip touches is written back
  // to rest instead of keeping last frame's value.
  for (size_t c = 0; c < nc; ++c)
    accum_[c] = {channels_[c].kind == ChannelKind::Float ? Vector3(channels_[c].defF, 0, 0) : channels_[c].defV,
                 channels_[c].defQ, 0};
  rootDp_ = Vector3::zero();
  rootYaw_ = 0;
  for (int li = 0; li < layerCount(); ++li) {
    auto& l = layers_[li];
    if (l.cur.state < 0) continue;
    // The base layer counts in full whatever its stored weight.
    float layerW = li == 0 ? 1 : l.weight;
    if (layerW <= 0) continue;
    const LayerDef& ld = controller_->layers[li];
    scratch_.clear();
    // Share of the next state: 0.1 s into a 0.4 s transition gives 0.25, leaving 0.75 for the
    // current one. A zero duration gives 0 and avoids the division.
    float tw = l.inTransition && l.transDuration > 0 ? Mathf::Clamp01(l.transElapsed / l.transDuration) : 0;
    size_t a = scratch_.size();
    MotionWeights(ld.states[l.cur.state].motion, 1 - tw, scratch_);
    // Each clip takes the previous and present normalised time of its own state, as the two states
    // of a transition run on separate clocks.
    for (size_t i = a; i < scratch_.size(); ++i) scratch_[i].n0 = l.cur.prev, scratch_[i].n1 = l.cur.time;
    if (l.inTransition) {
      size_t b = scratch_.size();
      MotionWeights(ld.states[l.next.state].motion, tw, scratch_);
      for (size_t i = b; i < scratch_.size(); ++i) scratch_[i].n0 = l.next.prev, scratch_[i].n1 = l.next.time;
    }
    // Sums start at true zero, not at identity, because weighted quaternion components are added
    // up and normalised later.
    for (size_t c = 0; c < nc; ++c) layerAccum_[c] = {Vector3::zero(), Quaternion(0, 0, 0, 0), 0};
    for (auto& cw : scratch_) {
      const ClipAsset& clip = *cw.clip;
      float n = cw.n1;
      // Times are counted in clip lengths. For a looping 2 s clip, 2.25 becomes 0.25 of the clip,
      // or 0.5 s; a clip that does not loop holds its last frame.
      float t = clip.loop ? (n - std::floor(n)) * clip.length : Mathf::Clamp01(n) * clip.length;
      auto it = clipChannels_.find(&clip);
      if (it == clipChannels_.end()) continue;
      const std::vector<int>& idx = it->second;
      for (size_t k = 0; k < clip.curves.size(); ++k) {
        int ci = idx[k];
        if (channels_[ci].masked[li]) continue;
        const Curve& cv = clip.curves[k];
        float v[4];
        cv.Sample(t, v);
        Accum& acc = layerAccum_[ci];
        if (cv.kind == ChannelKind::Rotation) {
          Quaternion q = cv.euler ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
          // q and -q are the same rotation. Without the sign flip, two nearly equal rotations
          // stored with opposite signs would cancel out in the sum.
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
      // Root movement is taken from the base layer only, weighted like the pose.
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
      // A channel this layer does not drive keeps what the layers below produced.
      if (la.w <= 0) continue;
      Channel& ch = channels_[c];
      Accum& out = accum_[c];
      // Missing weight is filled from rest. If only the current state's clip drives the channel
      // while it weighs 0.75, the remaining 0.25 comes from the default. Weights above 1 in total
      // are divided out below, or normalised away for rotations.
      float rest = std::max(0.0f, 1 - la.w);
      if (ch.kind == ChannelKind::Rotation) {
        Quaternion d = ch.defQ;
        if (Quaternion::Dot(la.q, d) < 0) d = Quaternion(-d.x, -d.y, -d.z, -d.w);
        Quaternion q = Quaternion::Normalize(
            Quaternion(la.q.x + d.x * rest, la.q.y + d.y * rest, la.q.z + d.z * rest, la.q.w + d.w * rest));
        // The base layer replaces the value, and higher layers blend over the result so far by
        // their own weight.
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
        // The component can be destroyed while its transform lives on.
        if (!ch.owner) break;
        if (ch.fieldInfo->setFloat) {
          ch.fieldInfo->setFloat(ch.owner.get(), accum_[c].v.x);
          break;
        }
        // Other kinds of field (a flag, an enumeration) go through their file reading, as scene data would.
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

// Events are gathered from all layers first, then sorted and sent, so they arrive in order of
// normalised time and not layer by layer. In a blend only the clip with the largest weight fires,
// so blended walk and run clips do not both send a footstep.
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
      // On a state's first step the start of the interval counts as well, so an event at time 0
      // fires. Afterwards the start is excluded, because the previous step already covered it.
      bool fresh = p->fresh;
      p->fresh = false;
      if (!clip || clip->events.empty()) continue;
      float n0 = p->prev, n1 = p->time;
      if (n1 < n0) continue;
      if (!clip->loop) {
        n0 = Mathf::Clamp01(n0);
        n1 = Mathf::Clamp01(n1);
        // A finished clip has both ends clamped to 1, so it stops here and does not repeat its
        // last events.
        if (!fresh && n1 <= n0) continue;
      }
      // Bounded: a huge step fires each event a few times at most, not thousands.
      float first = std::floor(n0);
      float last = std::min(std::floor(n1), first + 4);
      // k is the loop number. For a step from 0.9 to 1.2, an event a tenth into the clip is tried
      // at 0.1 and 1.1, and only the second falls inside. The bound allows five loops at most.
      for (float k = first; k <= last; k += 1) {
        for (auto& e : clip->events) {
          float x = k + e.time / clip->length;
          bool in = fresh ? (x >= n0 && x <= n1) : (x > n0 && x <= n1);
          if (!clip->loop && k > 0) in = false;
          // The tiny offset puts the lower layer first when two events share a time.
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
    // An earlier receiver may have destroyed the animator or its object.
    if (!self || !go) return;
    // Copy: a receiver may swap the controller and free the clip.
    ClipEvent e = *d.e;
    go->SendMessage(e.function, e.argument, SendMessageOptions::RequireReceiver);
  }
}

void Animator::RootMotion(float dt) {
  Transform* tr = transform();
  Quaternion rot = tr->rotation();
  // The blended movement is relative to the character, so it is turned into world space by the
  // rotation held before this frame's yaw is applied.
  deltaPosition_ = rot * rootDp_;
  deltaRotation_ = Quaternion::AngleAxis(rootYaw_, Vector3::up());
  // With a zero step there is no meaningful speed, so both velocities become zero. The angular one
  // is in radians: 9 degrees in 0.1 s gives about 1.57 per second.
  velocity_ = dt > 0 ? deltaPosition_ / dt : Vector3::zero();
  angularVelocity_ = dt > 0 ? Vector3(0, rootYaw_ * Mathf::Deg2Rad / dt, 0) : Vector3::zero();
  // A component that takes root motion itself gets the callback and the engine applies nothing.
  std::vector<Behaviour*> handlers;
  CallbackHandlers(kCbOnAnimatorMove, handlers);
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
  // A hook that returns true has taken over the movement, so the transform is left alone.
  if (hook && hook(*this, deltaPosition_, deltaRotation_)) return;
  // The yaw multiplies from the left, which turns the object about the world's up axis and not its
  // own tilted one.
  tr->SetPositionAndRotation(tr->position() + deltaPosition_, deltaRotation_ * rot);
}

// Collects enabled behaviours on this object that declare the callback, then the receiver. The
// receiver is added only if it sits on another object, or it would be called twice.
void Animator::CallbackHandlers(uint32_t callback, std::vector<Behaviour*>& out) const {
  for (auto& c : gameObject()->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b != this && b->enabled() && (b->GetType().callbacks & callback)) out.push_back(b);
  }
  Behaviour* r = receiver_.get();
  if (r && r->gameObject() != gameObject() && r->isActiveAndEnabled() && (r->GetType().callbacks & callback)) out.push_back(r);
}

// During OnAnimatorMove the engine has not applied the step yet, so this is where the root motion
// would take the object.
Vector3 Animator::rootPosition() const { return transform()->position() + deltaPosition_; }
Quaternion Animator::rootRotation() const { return deltaRotation_ * transform()->rotation(); }

}  // namespace eng

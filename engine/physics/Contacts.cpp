// Contact dispatch after a step, in three passes: collect the touching pairs from Bullet's manifolds, compare
// them with the pairs of the last step (enter, stay, exit), and deliver the events to the behaviours that hear
// them. Records are taken before any callback runs, so a callback may change the world freely.
#include <algorithm>

#include "WorldImpl.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace eng::physics {

namespace {
// A behaviour whose type overrides a callback of the kind (a bone's shape marker overrides none).
Behaviour* Hears(Component* c, uint32_t kind = kCbContacts) {
  // Only behaviours' types carry callback bits: the cast is left for the few that do.
  return c->GetType().callbacks & kind ? dynamic_cast<Behaviour*>(c) : nullptr;
}

bool ListenersOf(GameObject* go, int& key, size_t& size, bool& has) {
  const auto& comps = go->components();
  int k = comps.empty() ? -1 : comps.back()->GetInstanceID();
  if (k != key || comps.size() != size) {
    key = k;
    size = comps.size();
    has = false;
    for (auto& c : comps)
      if (Hears(c.get())) {
        has = true;
        break;
      }
  }
  return has;
}
}  // namespace

void WorldImpl::Dispatch() {
  CollectContacts();
  CompareContacts();
  DeliverContacts();
}

// Touching pairs of this step, one entry per manifold, ordered by pair.
void WorldImpl::CollectContacts() {
  current.clear();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btManifoldPoint& p0 = m->getContactPoint(0);
    Collider* a = ColliderOf(m->getBody0(), p0.m_index0);
    Collider* b = ColliderOf(m->getBody1(), p0.m_index1);
    if (!a || !b || a == b) continue;
    if (a->isTrigger_ || b->isTrigger_) {
      bool overlap = false;
      for (int k = 0; k < points && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() < 0;
      if (!overlap) continue;
    }
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    current.push_back({PairKey(a, b), a, b, m});
  }
  std::sort(current.begin(), current.end(), [](const PairEntry& x, const PairEntry& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
  });
}

// Enter, stay and exit against the pairs of the last step; the touching pairs become this step's.
void WorldImpl::CompareContacts() {
  std::vector<Event>& events = eventScratch;
  events.clear();
  events.reserve(current.size() + touching.size());
  std::vector<PairState>& next = touchingScratch;  // the last step's list, kept for its room
  next.clear();
  next.reserve(current.size());
  size_t i = 0, j = 0;
  while (i < current.size() || j < touching.size()) {
    if (i < current.size() && (j >= touching.size() || current[i].key <= touching[j].key)) {
      size_t start = i;
      uint64_t key = current[i].key;
      while (i < current.size() && current[i].key == key) ++i;
      bool was = j < touching.size() && touching[j].key == key;
      if (was) ++j;
      events.push_back({was ? kContactStay : kContactEnter, current[start].a, current[start].b, start, i - start});
      next.push_back({key, current[start].a, current[start].b});
    } else {
      events.push_back({kContactExit, touching[j].a, touching[j].b, 0, 0});
      ++j;
    }
  }
  touching.swap(next);
  stats.touchingPairs = static_cast<int>(touching.size());
}

// The step's events to the behaviours of each side that hear them.
void WorldImpl::DeliverContacts() {
  const std::vector<Event>& events = eventScratch;
  if (events.empty() || !engine) return;
  // Only sides with behaviours to hear them cost anything more.
  auto listens = [](Collider* c) {
    bool has = ListenersOf(c->gameObject(), c->listenerKey_, c->listenerSize_, c->hasListeners_);
    if (Rigidbody* rb = c->body_; rb && rb->gameObject() != c->gameObject())
      has = ListenersOf(rb->gameObject(), rb->listenerKey_, rb->listenerSize_, rb->hasListeners_) || has;
    return has;
  };
  auto receivers = [](Collider* c, uint32_t kind, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    for (auto& comp : c->gameObject()->components())
      if (auto* bh = Hears(comp.get(), kind)) out.emplace_back(bh);
    if (Rigidbody* rb = c->body_; rb && rb->gameObject() != c->gameObject())
      for (auto& comp : rb->gameObject()->components())
        if (auto* bh = Hears(comp.get(), kind)) out.emplace_back(bh);
  };
  auto velocityOf = [](Collider* c) { return c->body_ ? c->body_->stepVelocity_ : Vector3::zero(); };

  // Records are taken first: a callback may take a body out of the world, and Bullet's contact data with it.
  // The points go to one list, and a side's Collision is made from them only when someone hears the event.
  // The lists are the world's, taken for the dispatch, so a nested step (from a callback) makes its own.
  std::vector<Delivery> deliveries = std::move(deliveryScratch);
  std::vector<ContactPoint> points = std::move(pointScratch);
  std::vector<Ref<Behaviour>> targets = std::move(targetScratch);
  deliveries.clear();
  points.clear();
  for (const Event& e : events) {
    bool la = listens(e.a), lb = listens(e.b);
    if (!la && !lb) continue;  // most pairs have nobody listening on either side
    bool trigger = e.a->isTrigger_ || e.b->isTrigger_;
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? la : lb)) continue;
      Collider* self = side == 0 ? e.a : e.b;
      Collider* other = side == 0 ? e.b : e.a;
      Delivery d{e.kind, trigger, Ref<Collider>(self), Ref<Collider>(other), other->body_, {}, {}, points.size(), 0};
      if (!trigger) {
        d.relativeVelocity = velocityOf(other) - velocityOf(self);
        for (size_t k = e.first; k < e.first + e.count; ++k) {
          const btPersistentManifold* m = current[k].manifold;
          bool selfIs0 = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) == self;
          for (int q = 0; q < m->getNumContacts(); ++q) {
            const btManifoldPoint& pt = m->getContactPoint(q);
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (!selfIs0) normal = -normal;
            ContactPoint cp;
            cp.point = FromBt(selfIs0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = self;
            cp.otherCollider = other;
            points.push_back(cp);
            d.impulse += normal * pt.getAppliedImpulse();
          }
        }
        d.count = points.size() - d.first;
      }
      deliveries.push_back(std::move(d));
    }
  }

  // Everything in the events was in the simulation when the dispatch began; a collider that an earlier
  // callback destroyed, disabled or deactivated, and an object it deactivated, hear nothing more in it.
  auto stillIn = [](const Ref<Collider>& c) { return c && c->enabled() && c->gameObject()->activeInHierarchy(); };
  Collision col;
  for (Delivery& d : deliveries) {
    if (!stillIn(d.self) || !d.other) continue;
    Collider* self = d.self.get();
    Collider* other = d.other.get();
    receivers(self, d.trigger ? kCbTriggers : kCbCollisions, targets);
    if (targets.empty()) continue;
    static const char* const kTrigger[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* const kCollision[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const char* name = d.trigger ? kTrigger[d.kind] : kCollision[d.kind];
    if (!d.trigger) {
      col.collider = other;
      col.rigidbody = d.otherBody;
      col.gameObject = other->gameObject();
      col.transform = other->transform();
      col.relativeVelocity = d.relativeVelocity;
      col.impulse = d.impulse;
      col.contacts.assign(points.begin() + static_cast<std::ptrdiff_t>(d.first),
                          points.begin() + static_cast<std::ptrdiff_t>(d.first + d.count));
    }
    for (auto& t : targets) {
      Behaviour* bh = t.get();
      if (!bh || !bh->gameObject()->activeInHierarchy() || !stillIn(d.self) || !d.other) continue;
      engine->Guard(bh, name, [&] {
        if (d.trigger) {
          if (d.kind == kContactEnter) bh->OnTriggerEnter(other);
          else if (d.kind == kContactStay) bh->OnTriggerStay(other);
          else bh->OnTriggerExit(other);
        } else {
          if (d.kind == kContactEnter) bh->OnCollisionEnter(col);
          else if (d.kind == kContactStay) bh->OnCollisionStay(col);
          else bh->OnCollisionExit(col);
        }
      });
    }
  }
  deliveries.clear();  // no handles kept past the dispatch
  targets.clear();
  deliveryScratch = std::move(deliveries);
  pointScratch = std::move(points);
  targetScratch = std::move(targets);
}

}  // namespace eng::physics

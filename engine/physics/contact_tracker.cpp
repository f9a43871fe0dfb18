#include "engine/physics/contact_tracker.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cb {

namespace {

// The objects that hear about a collider's contacts: its own, and that of its body.
template <class F>
void toOwners(Collider& self, F&& call) {
  Object& own = self.object();
  if (own.activeInHierarchy()) call(own);
  Rigidbody* body = self.attachedRigidbody();
  if (body && &body->object() != &own && body->object().activeInHierarchy()) call(body->object());
}

template <class F>
void toBehaviours(Collider& self, F&& call) {
  toOwners(self, [&](Object& o) {
    // By index: a callback may add components.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Behaviour& b = *o.components()[i];
      if (b.isActiveAndEnabled() && !b.destroyPending()) call(b);
    }
  });
}

// Room for far more contacts than a busy street makes (about forty), so a step never grows the
// lists while the game runs.
constexpr std::size_t kContactRoom = 256;

}  // namespace

ContactTracker::ContactTracker() {
  previous_.reserve(kContactRoom);
  current_.reserve(kContactRoom);
  events_.reserve(kContactRoom);
}

bool ContactTracker::inSimulation(const Collider& c) { return PhysicsWorldImpl::state(c).built; }

void ContactTracker::add(Collider& a, Collider& b, bool trigger, Vec3 point, Vec3 normal,
                         Vec3 relativeVelocity) {
  const std::uint32_t ia = PhysicsWorldImpl::state(a).id, ib = PhysicsWorldImpl::state(b).id;
  Pair p{0, &a, &b, trigger, point, normal, relativeVelocity};
  if (ia > ib) {
    std::swap(p.a, p.b);
    p.normal = -normal;
    p.relativeVelocity = -relativeVelocity;
  }
  p.key = (std::uint64_t(std::min(ia, ib)) << 32) | std::max(ia, ib);
  current_.push_back(p);
}

void ContactTracker::deliver() {
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // One entry per pair: a compound meeting another shape twice reports once.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      if (previous_[i].trigger) queue(Kind::Exit, previous_[i]);
      ++i;
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      queue(current_[j].trigger ? Kind::Enter : Kind::Collide, current_[j]);
      ++j;
    } else {
      if (current_[j].trigger) queue(Kind::Stay, current_[j]);
      ++i, ++j;
    }
  }
  std::swap(previous_, current_);
  current_.clear();
  // Exits first, then enters, stays and collisions, each in pair order. Callbacks may take
  // colliders out; the exits that makes are queued behind the batch and go out last.
  delivering_ = true;
  const std::size_t batch = events_.size();
  for (Kind kind : {Kind::Exit, Kind::Enter, Kind::Stay, Kind::Collide})
    for (std::size_t k = 0; k < batch; ++k)
      if (events_[k].kind == kind) {
        const Event e = events_[k];
        dispatch(e);
      }
  for (std::size_t k = batch; k < events_.size(); ++k) {
    const Event e = events_[k];
    dispatch(e);
  }
  events_.clear();
  delivering_ = false;
}

void ContactTracker::dispatch(const Event& e) {
  Collider& a = *e.pair.a;
  Collider& b = *e.pair.b;
  switch (e.kind) {
    case Kind::Enter:
      // Both sides hear an enter, even when the first took the pair apart at once: its
      // exit is queued after this.
      if (inSimulation(a)) toBehaviours(a, [&](Behaviour& x) { x.onTriggerEnter(b); });
      if (inSimulation(b)) toBehaviours(b, [&](Behaviour& x) { x.onTriggerEnter(a); });
      break;
    case Kind::Stay:
      // Asked again for b's side: a's callbacks may have taken either out.
      if (inSimulation(a) && inSimulation(b))
        toBehaviours(a, [&](Behaviour& x) { x.onTriggerStay(b); });
      if (inSimulation(a) && inSimulation(b))
        toBehaviours(b, [&](Behaviour& x) { x.onTriggerStay(a); });
      break;
    case Kind::Exit:
      if (inSimulation(a)) toBehaviours(a, [&](Behaviour& x) { x.onTriggerExit(b); });
      if (inSimulation(b)) toBehaviours(b, [&](Behaviour& x) { x.onTriggerExit(a); });
      break;
    case Kind::Left:
      if (a.isActiveAndEnabled()) toBehaviours(a, [&](Behaviour& x) { x.onTriggerExit(b); });
      break;
    case Kind::Collide: {
      const Collision forA{&b.object(), &b, e.pair.point, e.pair.normal, e.pair.relativeVelocity};
      const Collision forB{&a.object(), &a, e.pair.point, -e.pair.normal, -e.pair.relativeVelocity};
      if (inSimulation(a)) toBehaviours(a, [&](Behaviour& x) { x.onCollisionEnter(forA); });
      if (inSimulation(b)) toBehaviours(b, [&](Behaviour& x) { x.onCollisionEnter(forB); });
      break;
    }
  }
}

void ContactTracker::leave(Collider& c, bool toOther, bool toSelf) {
  std::size_t kept = 0;
  const std::size_t firstExit = events_.size();
  for (const Pair& p : previous_) {
    if (p.a != &c && p.b != &c) {
      previous_[kept++] = p;
      continue;
    }
    if (!p.trigger) continue;
    Collider* other = p.a == &c ? p.b : p.a;
    if (toOther) queue(Kind::Left, Pair{p.key, other, &c, true, {}, {}, {}});
    if (toSelf) queue(Kind::Left, Pair{p.key, &c, other, true, {}, {}, {}});
  }
  previous_.resize(kept);
  if (delivering_) return;
  // Outside a step's delivery the exits go out at once, while the collider still exists. A
  // callback that takes another collider out sends those exits at once and drops them again,
  // so by index this loop only ever sees its own.
  for (std::size_t k = firstExit; k < events_.size(); ++k) {
    const Event e = events_[k];
    dispatch(e);
  }
  events_.resize(firstExit);
}

}  // namespace cb

// Making and taking apart the Bullet objects behind colliders and bodies.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

namespace {
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

Vec3 absScale(const Transform& t) {
  const Vec3 s = t.lossyScale();
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Colliders and bodies wait in a queue to be built at the next step, once each.
template <class T>
void enqueue(PhysicsWorldImpl& world, std::vector<T*>& queue, T& item) {
  auto& s = PhysicsWorldImpl::state(item);
  // Set from the first enable on, since Collider's onDisable and destructor reach the world only
  // through it.
  s.world = &world;
  if (s.pending || s.built) return;
  s.pending = true;
  queue.push_back(&item);
}

template <class T>
void dequeue(std::vector<T*>& queue, T& item) {
  auto& s = PhysicsWorldImpl::state(item);
  if (!s.pending) return;
  // The flag and the queue entry go together; a stale flag would keep enqueue from taking the item
  // again.
  s.pending = false;
  std::erase(queue, &item);
}
}  // namespace

// Searches from the collider's own object upwards. A disabled body is passed over, so the collider
// can end up on one further up.
Rigidbody* PhysicsWorldImpl::owningBody(const Collider& c) {
  if (c.staticOnly()) return nullptr;
  for (Object* o = &c.object(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled())
        return rb;
  return nullptr;
}

// Bullet keeps a body's origin at its centre of mass, so the frame sits there and not at the
// object's origin.
btTransform PhysicsWorldImpl::bodyFrame(const Rigidbody& b) const {
  const Transform& t = b.transform();
  return toBt(t.transformPoint(b.centerOfMass), t.rotation());
}

btTransform PhysicsWorldImpl::colliderFrame(const Collider& c) {
  const Transform& t = c.transform();
  return toBt(t.transformPoint(c.center), t.rotation());
}

void PhysicsWorldImpl::colliderEnabled(Collider& c) {
  unloading_ = false;
  enqueue(*this, pendingColliders_, c);
}

// Unbuilds first, so callbacks run by leave already find the collider out of the simulation. One
// that was only queued has no contacts to end. With `staying`, c's own side hears the exits too.
void PhysicsWorldImpl::colliderDisabled(Collider& c, bool staying) {
  dequeue(pendingColliders_, c);
  if (!state(c).built) return;
  unbuildCollider(c);
  contacts_.leave(c, !unloading_, staying && !unloading_);
}

void PhysicsWorldImpl::bodyEnabled(Rigidbody& b) {
  unloading_ = false;
  enqueue(*this, pendingBodies_, b);
}

void PhysicsWorldImpl::bodyDisabled(Rigidbody& b) {
  dequeue(pendingBodies_, b);
  if (state(b).built) removeBody(b);
}

void PhysicsWorldImpl::buildPending() {
  // Bodies first, so that colliders find them built; building a body can send colliders
  // below it back to the queue.
  while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
    if (!pendingBodies_.empty()) {
      Rigidbody* b = pendingBodies_.back();
      pendingBodies_.pop_back();
      buildBody(*b);
      continue;
    }
    Collider* c = pendingColliders_.back();
    pendingColliders_.pop_back();
    buildCollider(*c);
  }
  // Solid colliders only mark their body dirty, so a body that gained four of them is rebuilt
  // once.
  for (Rigidbody* b : bodies_)
    if (state(*b).shapeDirty) rebuildCompound(*b);
}

void PhysicsWorldImpl::buildCollider(Collider& c) {
  Collider::State& s = state(c);
  s.pending = false;
  const Transform& t = c.transform();
  s.shape = c.makeShape(absScale(t));
  if (!s.shape) {
    logError("'", c.object().path(), "': the collider's fields describe no shape; it is left out");
    return;
  }
  const int layer = c.effectiveLayer();
  if (layer < 0 || layer > 31)
    logError("'", c.object().path(), "': layer ", layer, " is not 0..31; using 0");
  Rigidbody* body = owningBody(c);
  s.layerBits = layerBit(std::clamp(layer, 0, 31));
  s.mask = c.mask();
  // A new id for each build gives new pair keys in the contact tracker, so a collider that comes
  // back has its old contacts reported as fresh enters.
  s.id = nextId_++;
  s.body = body;
  s.proxy = Proxy{&c, body, c.isTrigger, body != nullptr, false};
  s.built = true;
  if (body && !c.isTrigger) {
    // Having no object of its own marks a collider as part of a compound; unbuildCollider and
    // removeBody tell the two kinds apart by it.
    s.object.reset();
    state(*body).children.push_back(&c);
    state(*body).shapeDirty = true;
    s.version = t.version();
    return;
  }
  s.object.reset(c.isTrigger ? new btGhostObject : new btCollisionObject);
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setWorldTransform(colliderFrame(c));
  o.setUserPointer(&s.proxy);
  int flags = 0;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!body) flags |= btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  // Loose shapes sleep; triggers riding on a body stay awake to meet sleeping things.
  o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  dynamics->addCollisionObject(&o, int(s.layerBits), int(s.mask));
  s.version = t.version();
  standalone_.push_back(&c);
}

void PhysicsWorldImpl::unbuildCollider(Collider& c) {
  Collider::State& s = state(c);
  s.built = false;
  if (s.object) {
    dynamics->removeCollisionObject(s.object.get());
    s.object.reset();
    std::erase(standalone_, &c);
  } else if (s.body) {
    // The compound must let go of the shape before it is freed.
    std::erase(state(*s.body).children, &c);
    // Done now and not left to shapeDirty, since the shape is freed just below.
    rebuildCompound(*s.body);
  }
  s.shape.reset();
  s.body = nullptr;
}

void PhysicsWorldImpl::buildBody(Rigidbody& b) {
  Rigidbody::State& s = state(b);
  s.pending = false;
  s.shape = std::make_unique<btCompoundShape>();
  const btTransform frame = bodyFrame(b);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.shape.get());
  s.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *s.body;
  // With no motion state the body starts at the identity, so both transforms are set by hand.
  body.setWorldTransform(frame);
  body.setInterpolationWorldTransform(frame);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  s.proxy = Proxy{nullptr, &b, false, true, true};
  body.setUserPointer(&s.proxy);
  // Layers come with the colliders; until then it meets nothing.
  dynamics->addRigidBody(&body, 0, 0);
  s.applied = Rigidbody::State::Settings{};
  applySettings(b);
  if (!b.isKinematic) {
    // After an earlier removeBody these are the speeds it saved, so a body switched off and on
    // keeps moving.
    body.setLinearVelocity(toBt(s.velocity));
    body.setAngularVelocity(toBt(s.angularVelocity));
  }
  s.version = b.transform().version();
  s.wasActive = true;
  s.built = true;
  bodies_.push_back(&b);
  // Colliders already built below as static, or on a body further up, may now belong here and go
  // back to the queue.
  reattachBelow(b.object());
}

void PhysicsWorldImpl::removeBody(Rigidbody& b) {
  Rigidbody::State& s = state(b);
  s.velocity = fromBt(s.body->getLinearVelocity());
  s.angularVelocity = fromBt(s.body->getAngularVelocity());
  // Copied, since children is cleared below. Triggers riding on the body are not in it and are
  // found in standalone_.
  std::vector<Collider*> leaving = s.children;
  for (Collider* c : standalone_)
    if (state(*c).body == &b) leaving.push_back(c);
  dynamics->removeRigidBody(s.body.get());
  // The body goes before the compound it points to, and the compound before the child shapes freed
  // further down.
  s.body.reset();
  s.shape.reset();
  s.children.clear();
  s.built = false;
  std::erase(bodies_, &b);
  // Its colliders leave with it; those still active then find their new place.
  for (Collider* c : leaving) {
    Collider::State& cs = state(*c);
    if (cs.object) {
      unbuildCollider(*c);
    } else {
      // unbuildCollider would rebuild the compound, which is already gone, so its parts are reset
      // here.
      cs.built = false;
      cs.shape.reset();
      cs.body = nullptr;
    }
  }
  // leave can run callbacks at once, so it waits until all of these colliders are unbuilt.
  for (Collider* c : leaving)
    contacts_.leave(*c, !unloading_, c->isActiveAndEnabled() && !unloading_);
  for (Collider* c : leaving)
    if (c->isActiveAndEnabled()) colliderEnabled(*c);
}

void PhysicsWorldImpl::reattachBelow(Object& object) {
  scratch_.clear();
  object.getComponentsInChildren<Collider>(scratch_);
  std::vector<Collider*> moving;
  for (Collider* c : scratch_)
    if (state(*c).built && state(*c).body != owningBody(*c)) moving.push_back(c);
  for (Collider* c : moving) {
    colliderDisabled(*c, true);
    colliderEnabled(*c);
  }
}

void PhysicsWorldImpl::rebuildCompound(Rigidbody& b) {
  Rigidbody::State& s = state(b);
  s.shapeDirty = false;
  btCompoundShape& shape = *s.shape;
  while (shape.getNumChildShapes() > 0)
    shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
  const btTransform inverse = bodyFrame(b).inverse();
  // The body's layers are the union of its children's: parts on layers 2 and 5 put it in both.
  std::uint32_t group = 0, mask = 0;
  for (Collider* c : s.children) {
    Collider::State& cs = state(*c);
    // Child frames are relative to the centre of mass: with that at x = 3 and the collider at x =
    // 5, unrotated, local sits at x = 2.
    cs.local = inverse * colliderFrame(*c);
    cs.version = c->transform().version();
    shape.addChildShape(cs.local, cs.shape.get());
    group |= cs.layerBits;
    mask |= cs.mask;
  }
  updateMass(b);
  btBroadphaseProxy* handle = s.body->getBroadphaseHandle();
  if (handle && (handle->m_collisionFilterGroup != int(group) ||
                 handle->m_collisionFilterMask != int(mask))) {
    // Pairs are only made as proxies enter; going in again with the new layers makes them.
    dynamics->removeRigidBody(s.body.get());
    dynamics->addRigidBody(s.body.get(), int(group), int(mask));
  } else {
    // The layers are the same, so only the bounds have to follow the new shape.
    dynamics->updateSingleAabb(s.body.get());
  }
  // Asleep, the body would not react to its changed shape.
  if (!b.isKinematic) s.body->activate(true);
}

}  // namespace cb

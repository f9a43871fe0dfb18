/*
 * Steps a Bullet world once per fixed step and answers ray queries against it. A step builds
 * waiting components, pushes poses in, runs the listeners around the simulation, pulls poses back
 * and only then delivers contacts. The pair filters, the box refresh and the ray callback read the
 * Proxy behind a Bullet object's user pointer, so it must be set before the object enters the
 * world. A step counter ties the pose push to the box refresh.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/trigger_overlap.hpp"

namespace cb {

namespace {

bool sameBody(const Proxy& a, const Proxy& b) { return a.body && a.body == b.body; }

// Pairs that can never matter are not even made: two things without a body, a body and its
// own triggers, layers that refuse each other.
class BroadphaseFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other: with group 1, mask 3 against group 2, mask 2, the second
    // refuses the first and no pair is made.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Proxy& a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy& b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return (a.moving || b.moving) && !sameBody(a, b);
  }
};

// Decided again every step, as bodies switch between kinematic and dynamic: triggers meet
// anything that moves, solid shapes need a dynamic body on one side.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
    if (!btCollisionDispatcher::needsCollision(o0, o1)) return false;
    const Proxy& a = proxyOf(o0);
    const Proxy& b = proxyOf(o1);
    if (sameBody(a, b)) return false;
    // Two kinematic bodies are both moving but neither is dynamic: a trigger on either side still
    // gets its contact, two solid shapes get none.
    if (a.trigger || b.trigger) return a.moving || b.moving;
    return a.dynamic || b.dynamic;
  }
};

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(World& w) : world(w) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<Dispatcher>(config.get());
  triggerBoxes = std::make_unique<TriggerBoxCreateFunc>(
      *config->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                          triggerBoxes.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  filter = std::make_unique<BroadphaseFilter>();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                             config.get());
  dynamics->setGravity(btVector3(0, -9.81f, 0));
  // Static shapes sleep and are refreshed only when moved.
  dynamics->setForceUpdateAllAabbs(false);
}

// Members go in reverse order of declaration: the dynamics world first, then the solver, filter,
// broadphase and dispatcher it works with, and the config after them. Reordering them in the
// header would leave raw pointers dangling during teardown.
PhysicsWorldImpl::~PhysicsWorldImpl() = default;

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    // What never sleeps and only moves where it is put was boxed where it stands by this step's
    // poses; boxing it again finds it inside and changes nothing the broadphase goes by.
    const bool putInPlace =
        o->getInternalType() != btCollisionObject::CO_RIGID_BODY || o->isKinematicObject();
    // The stamp must be from this very step: step 7 raises the counter to 7, rebox stamps 7 on
    // what moved, and this loop passes it by. An older stamp says nothing about the present pose.
    if (putInPlace && o->getActivationState() == DISABLE_DEACTIVATION &&
        proxyOf(o).boxedInStep == step)
      continue;
    updateSingleAabb(o);
  }
}

namespace {

// Compares bits, not values: 0 and -0 differ, and a NaN matches an identical NaN. The fourth
// component of a btVector3 is padding and stays out.
bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool sameBits(const btTransform& a, const btTransform& b) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  return sameBits(a.getOrigin(), b.getOrigin()) && sameBits(ra[0], rb[0]) &&
         sameBits(ra[1], rb[1]) && sameBits(ra[2], rb[2]);
}

// Whether the body's motion is what Bullet worked out for it at rest, where it rests still.
bool restsAsKnown(const btRigidBody& body, const KinematicRest& rest, btScalar step) {
  // The step length counts too, since Bullet divides the movement by it to get the velocities.
  return rest.known && rest.step == step && sameBits(body.getWorldTransform(), rest.pose) &&
         sameBits(body.getInterpolationWorldTransform(), rest.pose) &&
         sameBits(body.getLinearVelocity(), rest.linear) &&
         sameBits(body.getAngularVelocity(), rest.angular) &&
         sameBits(body.getInterpolationLinearVelocity(), rest.linear) &&
         sameBits(body.getInterpolationAngularVelocity(), rest.angular);
}

}  // namespace

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
      continue;
    // Parked and waiting cars: their motion from one pose to the same one is known already.
    KinematicRest& rest = PhysicsWorldImpl::state(*proxyOf(body).body).rest;
    if (restsAsKnown(*body, rest, timeStep)) continue;
    // Has to be read before the call below, which brings the interpolation pose up to the current
    // one. A car moved in step 5 and left there has differing poses then, so its rest is not
    // known; step 6 finds them equal and records it; from step 7 on the call is skipped while
    // nothing changes.
    const bool still = sameBits(body->getWorldTransform(), body->getInterpolationWorldTransform());
    body->saveKinematicState(timeStep);
    rest = {body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(),
            timeStep, still};
  }
}

PhysicsWorldImpl& PhysicsWorldImpl::of(World& w) { return *w.service<PhysicsWorld>().impl_; }

void PhysicsWorldImpl::step() {
  unloading_ = false;
  buildPending();
  // Raised before pushPoses, because rebox stamps boxes with this number and updateAabbs compares
  // against it.
  ++dynamics->step;
  pushPoses();
  // Indexed, so a listener added from inside a callback cannot invalidate the loop; it is called
  // in the same pass.
  for (std::size_t i = 0; i < listeners.size(); ++i)
    listeners[i]->beforePhysicsStep(Time::kFixedStep);
  // Keeps raycast from building waiting components while Bullet is inside its step.
  stepping_ = true;
  // With 0 substeps Bullet advances once by exactly the time given, without saving up leftover
  // time.
  dynamics->stepSimulation(Time::kFixedStep, 0, Time::kFixedStep);
  stepping_ = false;
  pullPoses();
  for (std::size_t i = 0; i < listeners.size(); ++i)
    listeners[i]->afterPhysicsStep(Time::kFixedStep);
  collectContacts();
  contacts_.deliver();
}

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t m, const btRigidBody* skip)
      : ClosestRayResultCallback(from, to), mask(m), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == ignore || proxyOf(o).trigger) return false;
    // Coarse test on the whole object; addSingleResult checks the layer of the one collider that
    // was hit.
    return (proxy->m_collisionFilterGroup & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // On a compound, Bullet reports the child shape hit as the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = PhysicsWorldImpl::colliderAt(proxyOf(r.m_collisionObject), child);
    // Returning the current closest fraction leaves the ray's reach as it was, so a refused child
    // does not hide colliders behind it.
    if (!c || !(PhysicsWorldImpl::state(*c).layerBits & mask)) return m_closestHitFraction;
    hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  std::uint32_t mask;
  const btRigidBody* ignore;
  Collider* hit = nullptr;
};

}  // namespace

bool PhysicsWorldImpl::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                               RaycastHit& hit, const Rigidbody* ignore) {
  const Vec3 dir = direction.normalized();
  // Written as a negation so that a NaN distance fails too. On failure hit is left untouched.
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  // Components still waiting for the next step are built now, so the ray can meet them.
  if (!stepping_) buildPending();
  const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  const btRigidBody* skip = ignore ? PhysicsWorldImpl::state(*ignore).body.get() : nullptr;
  RayCallback cb(from, to, mask, skip);
  dynamics->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  hit.collider = cb.hit;
  hit.rigidbody = cb.hit->attachedRigidbody();
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
  // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 m ray is 10 m.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return true;
}

// The public face.

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<PhysicsWorldImpl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(World&) { impl_->step(); }
void PhysicsWorld::sceneUnloading(World&) { impl_->sceneUnloading(); }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->dynamics->getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) { impl_->dynamics->setGravity(toBt(g)); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                           RaycastHit& hit, const Rigidbody* ignore) {
  return impl_->raycast(origin, direction, maxDistance, mask, hit, ignore);
}

void PhysicsWorld::addListener(PhysicsStepListener& l) {
  // Registering twice keeps one entry, so callbacks are not doubled. Only the pointer is stored: a
  // listener must be removed before it is destroyed.
  if (std::find(impl_->listeners.begin(), impl_->listeners.end(), &l) == impl_->listeners.end())
    impl_->listeners.push_back(&l);
}
void PhysicsWorld::removeListener(PhysicsStepListener& l) { std::erase(impl_->listeners, &l); }

}  // namespace cb

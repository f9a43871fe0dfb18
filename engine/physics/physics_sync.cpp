// What passes between the components and the simulation around every step: settings and
// moved transforms before it, poses and contacts after it.

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

namespace {

// A rate per second as Bullet's per-step damping factor: v *= (1 - d)^dt == exp(-rate * dt).
btScalar damping(float rate) { return 1 - std::exp(-std::max(rate, 0.0f)); }

// Bullet's per-axis factors: 1 where the body may move, 0 where a constraint bit freezes it.
btVector3 freeAxisFactors(int constraints, int x, int y, int z) {
  return btVector3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

bool sameFrame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

}  // namespace

void PhysicsWorldImpl::applySettings(Rigidbody& b) {
  Rigidbody::State& s = state(b);
  const Rigidbody::State::Settings now{Rigidbody::State::simulatedMass(b.mass),
                                       b.drag,
                                       b.angularDrag,
                                       b.useGravity,
                                       b.isKinematic,
                                       b.constraints,
                                       b.centerOfMass};
  if (now == s.applied) return;
  const Rigidbody::State::Settings was = s.applied;
  if (now.mass != was.mass && !(b.mass > 0))
    logError("'", b.object().path(), "': Rigidbody mass ", b.mass, " is not above 0; using ",
             now.mass);
  s.applied = now;
  btRigidBody& body = *s.body;
  s.proxy.dynamic = !now.isKinematic;
  if (now.centerOfMass != was.centerOfMass && was.mass >= 0) {
    body.setWorldTransform(bodyFrame(b));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    s.version = b.transform().version();
    rebuildCompound(b);
  }
  updateMass(b);
  body.setDamping(damping(now.drag), damping(now.angularDrag));
  body.setLinearFactor(
      freeAxisFactors(now.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  body.setAngularFactor(
      freeAxisFactors(now.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
  const bool gravity = now.useGravity && !now.isKinematic;
  body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(gravity ? dynamics->getGravity() : btVector3(0, 0, 0));
  if (now.isKinematic != was.isKinematic || was.mass < 0) {
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (now.isKinematic) {
      // It stops where it stands; from here its velocity is the motion it is given. Released,
      // it keeps what it had then: rest, or what game code gave it since.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.clearForces();
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
  }
}

void PhysicsWorldImpl::updateMass(Rigidbody& b) {
  Rigidbody::State& s = state(b);
  btRigidBody& body = *s.body;
  const int flags = body.getCollisionFlags();
  if (b.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks a massless body static; a kinematic one must stay on the moving list.
    body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    const btScalar mass = Rigidbody::State::simulatedMass(b.mass);
    btVector3 inertia(1, 1, 1);
    if (s.shape->getNumChildShapes() > 0)
      s.shape->calculateLocalInertia(mass, inertia);
    else
      inertia *= mass * 0.1f;  // a small solid ball until it has a shape
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
}

void PhysicsWorldImpl::rebox(btCollisionObject& o, Proxy& proxy) {
  dynamics->updateSingleAabb(&o);
  proxy.boxedInStep = dynamics->step;
}

void PhysicsWorldImpl::pushPoses() {
  for (Rigidbody* b : bodies_) {
    Rigidbody::State& s = state(*b);
    applySettings(*b);
    btRigidBody& body = *s.body;
    const Transform& t = b->transform();
    if (t.version() != s.version) {
      // Kinematic bodies follow their transform; dynamic ones were teleported by game code.
      const btTransform frame = bodyFrame(*b);
      body.setWorldTransform(frame);
      if (!b->isKinematic) {
        body.setInterpolationWorldTransform(frame);
        body.activate(true);
      }
      rebox(body, s.proxy);
      s.version = t.version();
    }
    if (!b->isKinematic && (s.force != Vec3{} || s.torque != Vec3{})) {
      body.applyCentralForce(toBt(s.force));
      body.applyTorque(toBt(s.torque));
      body.activate(true);
    }
    s.force = s.torque = Vec3{};
    s.stepVelocity = body.getLinearVelocity();
    s.stepAngularVelocity = body.getAngularVelocity();
    // Child colliders that game code moved within the body.
    const btTransform inverse = body.getWorldTransform().inverse();
    for (std::size_t i = 0; i < s.children.size(); ++i) {
      Collider& c = *s.children[i];
      Collider::State& cs = state(c);
      if (&c.object() == &b->object() || c.transform().version() == cs.version) continue;
      cs.version = c.transform().version();
      const btTransform local = inverse * colliderFrame(c);
      if (sameFrame(local, cs.local)) continue;
      cs.local = local;
      s.shape->updateChildTransform(int(i), local, true);
      rebox(body, s.proxy);
    }
  }
  for (Collider* c : standalone_) {
    Collider::State& cs = state(*c);
    if (c->transform().version() == cs.version) continue;
    cs.object->setWorldTransform(colliderFrame(*c));
    rebox(*cs.object, cs.proxy);
    cs.version = c->transform().version();
  }
}

void PhysicsWorldImpl::pullPoses() {
  for (Rigidbody* b : bodies_) {
    Rigidbody::State& s = state(*b);
    if (b->isKinematic) continue;
    const btRigidBody& body = *s.body;
    // The step in which a body falls asleep still moved it.
    const bool active = body.isActive();
    if (!active && !s.wasActive) continue;
    s.wasActive = active;
    Transform& t = b->transform();
    const btTransform& w = body.getWorldTransform();
    const Quat r = fromBt(w.getRotation());
    t.setPositionAndRotation(fromBt(w.getOrigin()) - r * scale(t.lossyScale(), b->centerOfMass), r);
    s.version = t.version();
  }
}

void PhysicsWorldImpl::collectContacts() {
  contacts_.begin();
  // How the sides came together: their velocities before the solver stopped them.
  auto velocityAt = [](const Proxy& p, const btVector3& point) {
    if (!p.body || p.collider) return btVector3(0, 0, 0);
    const Rigidbody::State& s = state(*p.body);
    return s.stepVelocity + s.stepAngularVelocity.cross(point - s.body->getCenterOfMassPosition());
  };
  const int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
    int best = -1;
    btScalar nearest = PhysicsWorld::kContactDistance;
    // Touching, or about to and held apart by the solver this step.
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& p = m.getContactPoint(k);
      if (p.getDistance() <= nearest || (best < 0 && p.getAppliedImpulse() > 0)) {
        nearest = std::min(nearest, p.getDistance());
        best = k;
      }
    }
    if (best < 0) continue;
    const btManifoldPoint& pt = m.getContactPoint(best);
    const Proxy& pa = proxyOf(m.getBody0());
    const Proxy& pb = proxyOf(m.getBody1());
    Collider* a = colliderAt(pa, pt.m_index0);
    Collider* b = colliderAt(pb, pt.m_index1);
    if (!a || !b) continue;
    const Collider::State& sa = state(*a);
    const Collider::State& sb = state(*b);
    if (!(sa.layerBits & sb.mask) || !(sb.layerBits & sa.mask)) continue;
    const btVector3 point = pt.getPositionWorldOnB();
    contacts_.add(*a, *b, pa.trigger || pb.trigger, fromBt(point), fromBt(pt.m_normalWorldOnB),
                  fromBt(velocityAt(pb, point) - velocityAt(pa, point)));
  }
}

}  // namespace cb

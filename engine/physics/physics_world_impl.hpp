#pragma once

// Inside of the physics module: the Bullet objects behind the components and the world that
// steps them. Not for use outside engine/physics.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cb {

class World;

/// What the collision filters and the contact pass know of a Bullet collision object; its
/// user pointer points here.
struct Proxy {
  Collider* collider = nullptr;  // the one collider of a static or trigger object
  Rigidbody* body = nullptr;     // the body itself, or the body a trigger moves with
  bool trigger = false;
  bool moving = false;            // has a body, kinematic or not
  bool dynamic = false;           // the body of a dynamic Rigidbody
  std::uint32_t boxedInStep = 0;  // the step whose poses refreshed its broadphase box
};

inline const Proxy& proxyOf(const btCollisionObject* o) {
  return *static_cast<const Proxy*>(o->getUserPointer());
}

/// The motion Bullet last worked out for a kinematic body that had stood still since the step
/// before: while it stands there still, working it out again gives the same bits.
struct KinematicRest {
  btTransform pose;
  btVector3 linear, angular;
  btScalar step = 0;
  bool known = false;
};

struct Collider::State {
  Proxy proxy;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;       // static colliders and triggers only
  Rigidbody* body = nullptr;                       // the body it moves with
  btTransform local = btTransform::getIdentity();  // pose in the body's frame (attached)
  std::uint32_t version = 0;
  std::uint32_t id = 0;
  std::uint32_t layerBits = 0;
  std::uint32_t mask = 0;
  bool built = false;
  bool pending = false;
  PhysicsWorldImpl* world = nullptr;
};

struct Rigidbody::State {
  /// The mass the simulation uses: a body without mass would have no inertia (NaN included).
  static float simulatedMass(float mass) { return mass > kMinMass ? mass : kMinMass; }
  static constexpr float kMinMass = 1e-3f;

  struct Settings {
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = false, isKinematic = false;
    int constraints = -1;
    Vec3 centerOfMass;
    bool operator==(const Settings&) const = default;
  };
  Proxy proxy;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  KinematicRest rest;
  std::vector<Collider*> children;  // in the order of the compound's children
  Settings applied;
  Vec3 force, torque;                                             // world, for the next step
  Vec3 velocity, angularVelocity;                                 // kept until the body is built
  btVector3 stepVelocity{0, 0, 0}, stepAngularVelocity{0, 0, 0};  // as the last step began
  std::uint32_t version = 0;
  bool built = false;
  bool pending = false;
  bool shapeDirty = false;
  bool wasActive = true;
  PhysicsWorldImpl* world = nullptr;
};

/// Bullet's world, refreshing before each step only the broadphase boxes that the step's poses
/// have not refreshed already.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  /// Counts the steps, for Proxy::boxedInStep.
  std::uint32_t step = 0;
};

class PhysicsWorldImpl {
 public:
  explicit PhysicsWorldImpl(World& world);
  ~PhysicsWorldImpl();

  static PhysicsWorldImpl& of(World& world);
  // The components' Bullet side, for the module's own helpers.
  static Collider::State& state(const Collider& c) { return *c.state_; }
  static Rigidbody::State& state(const Rigidbody& b) { return *b.state_; }
  /// The nearest active Rigidbody at or above the collider, which it then moves with.
  static Rigidbody* owningBody(const Collider& c);
  /// The collider a ray or contact on `p` met: its own, or the compound child at
  /// `childIndex` of a body; null when no child has that index.
  static Collider* colliderAt(const Proxy& p, int childIndex) {
    if (p.collider || !p.body) return p.collider;
    const auto& children = state(*p.body).children;
    return childIndex >= 0 && childIndex < int(children.size()) ? children[childIndex] : nullptr;
  }

  void step();
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit& hit,
               const Rigidbody* ignore);

  // Component side.
  void colliderEnabled(Collider& c);
  /// Takes it out of the simulation; `staying` when it comes back at once (new body, new
  /// fields), so its own side hears the exits too.
  void colliderDisabled(Collider& c, bool staying = false);
  void bodyEnabled(Rigidbody& b);
  void bodyDisabled(Rigidbody& b);
  /// Builds everything that waits for the next step, now.
  void buildPending();
  void sceneUnloading() { unloading_ = true; }

  World& world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> triggerBoxes;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> dynamics;
  std::vector<PhysicsStepListener*> listeners;

 private:
  void buildBody(Rigidbody& b);
  void buildCollider(Collider& c);
  void unbuildCollider(Collider& c);
  void rebuildCompound(Rigidbody& b);
  void applySettings(Rigidbody& b);
  void updateMass(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void pushPoses();
  /// Refreshes the broadphase box of an object that moved, for this step.
  void rebox(btCollisionObject& o, Proxy& proxy);
  void pullPoses();
  void collectContacts();
  /// Re-resolves the body of every collider at or below `object`.
  void reattachBelow(Object& object);
  btTransform bodyFrame(const Rigidbody& b) const;
  static btTransform colliderFrame(const Collider& c);

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> standalone_;  // static colliders and triggers: own Bullet objects
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> pendingBodies_;
  std::vector<Collider*> scratch_;
  ContactTracker contacts_;
  std::uint32_t nextId_ = 1;
  bool unloading_ = false;
  bool stepping_ = false;  // inside Bullet's step: nothing may be added
};

}  // namespace cb

/*
 * Runs a Bullet raycast vehicle from stored inputs, one physics step at a time. awake() registers
 * for the step callbacks and completes the tuning. Before a step the native vehicle is built or
 * dropped to match the chassis body, drive() turns the inputs into steering, force and brake for
 * each wheel, Bullet updates the wheels, and afterDrive() adds the anti-roll impulses; after the
 * step the speed is published and the wheel objects are posed. wheelPositions, wheels_ and
 * Bullet's own wheels share one index, so their order must stay the same once built.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/raycast_vehicle.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace cb {

namespace {

constexpr float kGravity = 9.81f;
// Applies to throttle and brake as shares, and to the steering difference in degrees.
constexpr float kNoInput = 1e-3f;
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// A tuning field no scene has set yet; a scene file cannot write NaN nor mean an empty list.
void unset(float& v) { v = kUnset; }
void unset(Vec3& v) { v = {kUnset, kUnset, kUnset}; }
template <class T>
void unset(std::vector<T>& v) {
  v.clear();
}
void unset(std::string& v) { v.clear(); }
bool isUnset(float v) { return std::isnan(v); }
// One NaN component makes the whole vector unset, so a partly set one is replaced entirely.
bool isUnset(Vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
template <class T>
bool isUnset(const std::vector<T>& v) {
  return v.empty();
}
bool isUnset(const std::string& v) { return v.empty(); }

std::string presetNames() {
  std::string out;
  for (std::string_view name : vehiclePresets().names())
    out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

}  // namespace

struct VehicleController::Wheel {
  Ref<Object> visual;
  bool front = false;
  bool driven = false;
};

// Answers Bullet's wheel rays from the physics world. Null tells Bullet the wheel is in the air.
// The fraction runs along the ray: a hit at 0.6 on a ray of 0.8 gives 0.75.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  const Vec3 origin = fromBt(from), along = fromBt(to - from);
  const float length = along.length();
  RaycastHit hit;
  if (!world_.raycast(origin, along, length, mask_, hit, &chassis_)) return nullptr;
  result.m_hitPointInWorld = toBt(hit.point);
  result.m_hitNormalInWorld = toBt(hit.normal);
  result.m_distFraction = hit.distance / length;
  return hit.collider;
}

// Marks each tuning field before a scene can write it, so that completeTuning() can tell a field
// left out from one set to the default's value.
VehicleController::VehicleController() {
  VehicleTuning::forEachField([this](const char*, auto member) { unset(this->*member); });
}

// Defined here because destroying the members needs the full types RaycastVehicle and Wheel, which
// the header only declares.
VehicleController::~VehicleController() { drop(); }

void VehicleController::awake() {
  world().service<PhysicsWorld>().addListener(*this);
  completeTuning();
}

// The order matters: names give positions, and only then does the tuning fill what is still unset.
// Filling first would put the preset's positions in place of the model's.
void VehicleController::completeTuning() {
  const VehicleTuning* named = preset.empty() ? nullptr : vehiclePresets().find(preset);
  if (!preset.empty() && !named)
    logError("'", object().path(), "': no vehicle tuning named '", preset, "' (", presetNames(),
             "); the default tuning fills what the scene left out");
  if (wheelNames.empty())
    for (const Object* c : object().children())
      if (c->name().starts_with("Wheel")) wheelNames.push_back(c->name());
  if (wheelPositions.empty() && !wheelNames.empty()) {
    for (const std::string& name : wheelNames)
      if (const Object* w = object().findChild(name))
        wheelPositions.push_back(w->transform().localPosition());
    // A missing object would shift the later positions against their names, so the whole list is
    // given up and the tuning's positions are taken.
    if (wheelPositions.size() != wheelNames.size()) wheelPositions.clear();
  }
  static const VehicleTuning kDefaults;
  const VehicleTuning& from = named ? *named : kDefaults;
  VehicleTuning::forEachField([&](const char*, auto member) {
    if (isUnset(this->*member)) this->*member = from.*member;
  });
  // The body gets its numbers here, before build() reads its mass and centre of mass.
  if (auto* body = object().getComponent<Rigidbody>()) {
    body->mass = mass;
    body->centerOfMass = centerOfMass;
  }
  if (!object().getComponent<Collider>()) {
    auto& chassis = object().addComponent<BoxCollider>();
    chassis.center = chassisCenter;
    chassis.size = chassisSize;
  }
}

// Takes back the registration made in awake(), so that no step callback reaches a destroyed
// controller.
void VehicleController::onDestroy() {
  drop();
  world().service<PhysicsWorld>().removeListener(*this);
}

void VehicleController::setInputs(float steering, float throttle, float brake, bool handbrake) {
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
  handbrake_ = handbrake;
}

// Before the first build body_ is empty, so the component is looked up; with no body at all the
// speed is 0.
float VehicleController::forwardSpeed() const {
  const Rigidbody* body = body_ ? body_.get() : object().getComponent<Rigidbody>();
  return body ? dot(body->velocity(), transform().forward()) : 0.0f;
}

int VehicleController::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

void VehicleController::beforePhysicsStep(float dt) {
  // Follows the chassis body as it comes and goes with its object.
  Rigidbody* body = object().activeInHierarchy() ? object().getComponent<Rigidbody>() : nullptr;
  btRigidBody* chassis = body ? body->nativeBody() : nullptr;
  // The native body is compared by pointer, so a recreated one also leads to a rebuild, which
  // reads the wheel and suspension fields again. With no chassis, drop() simply repeats without
  // effect.
  if (!vehicle_ || vehicle_->getRigidBody() != chassis) {
    drop();
    if (chassis) build(*body);
  }
  if (!vehicle_) return;
  // For a sleeping or kinematic chassis the update is skipped, and the wheels keep the suspension
  // lengths and spin they last had.
  if (drive(dt)) {
    vehicle_->updateVehicle(dt);
    afterDrive(dt);
  }
}

// A disabled vehicle stops writing its speed but still has its wheels placed, since it keeps
// standing on its springs.
void VehicleController::afterPhysicsStep(float) {
  if (isActiveAndEnabled() && !speedKey.empty())
    world().store().setFrameFloat(speedKey, forwardSpeed());
  placeWheels();
}

void VehicleController::build(Rigidbody& body) {
  // Written as a negation so that NaN fails too. The radius is a divisor in drive().
  if (!(wheelRadius > 0)) {
    const float fallback = VehicleTuning{}.wheelRadius;
    logError("'", object().path(), "': wheelRadius ", wheelRadius, " is not above 0; using ",
             fallback);
    wheelRadius = fallback;
  }
  btRigidBody* chassis = body.nativeBody();
  PhysicsWorld& physics = world().service<PhysicsWorld>();
  btRaycastVehicle::btVehicleTuning tuning;
  // One damping value serves both the spring's compression and its rebound.
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = suspensionDamping;
  tuning.m_suspensionDamping = suspensionDamping;
  // Bullet takes this one length in centimetres: 0.3 m becomes 30.
  tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100;
  tuning.m_frictionSlip = frictionSlip;
  // Any one wheel may carry the whole vehicle for a moment, as on landing.
  tuning.m_maxSuspensionForce = body.mass * kGravity * 4;
  body_ = &body;
  vehicle_ = std::make_unique<RaycastVehicle>(
      tuning, chassis,
      std::make_unique<VehicleRaycaster>(physics, body, static_cast<std::uint32_t>(groundMask)));
  // Right is X, up is Y and forward is Z.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // Wheel mounts in the chassis body's frame, which sits at the centre of mass.
  const Vec3 scaleOf = transform().lossyScale();
  const Vec3 com = scale(scaleOf, body.centerOfMass);
  wheels_.assign(wheelPositions.size(), Wheel{});
  for (std::size_t i = 0; i < wheelPositions.size(); ++i) {
    const Vec3 at = scale(scaleOf, wheelPositions[i]);
    Wheel& w = wheels_[i];
    // Front and rear are told apart by the side of the object's origin; a wheel at exactly z = 0
    // counts as rear.
    w.front = at.z > 0;
    // Anything but "all" and "front" makes the second comparison true for the rear wheels, so an
    // unknown name drives the rear after its error is logged.
    w.driven = driveWheels == "all" || (driveWheels == "front") == w.front;
    // The spring starts one rest length above the wheel's place, so that at rest the wheel centre
    // is at wheelPositions[i]: for y 0.5 and a rest length of 0.3 the mount is at 0.8. The
    // reference holds only until the next addWheel(), which may move Bullet's array.
    btWheelInfo& info =
        vehicle_->addWheel(toBt(at + Vec3{0, suspensionRestLength, 0} - com), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), suspensionRestLength, wheelRadius, tuning, w.front);
    info.m_rollInfluence = rollInfluence;
    // Bullet leaves what a wheel's ray finds unset until its first ray, which a kinematic or
    // sleeping chassis never casts: till then the wheel hangs at rest, off the ground.
    info.m_raycastInfo.m_suspensionLength = suspensionRestLength;
    info.m_raycastInfo.m_contactPointWS = info.m_raycastInfo.m_hardPointWS;
    info.m_raycastInfo.m_contactNormalWS = -info.m_raycastInfo.m_wheelDirectionWS;
    info.m_raycastInfo.m_groundObject = nullptr;
    if (i < wheelNames.size() && !wheelNames[i].empty()) {
      w.visual = object().findChild(wheelNames[i]);
      if (!w.visual)
        logError("'", object().path(), "': no wheel object named '", wheelNames[i], "'");
    }
  }
  if (driveWheels != "all" && driveWheels != "front" && driveWheels != "rear")
    logError("'", object().path(), "': driveWheels '", driveWheels, "' is not front, rear or all");
  // Pairs each left wheel (x below 0) with each right wheel less than 0.1 away along z. Wheels at
  // x -1, 1, -1, 1 and z 2, 2, -2, -2 give the pairs (0, 1) and (2, 3).
  axles_.clear();
  for (std::size_t l = 0; l < wheelPositions.size(); ++l)
    for (std::size_t r = 0; r < wheelPositions.size(); ++r)
      if (wheelPositions[l].x < 0 && wheelPositions[r].x > 0 &&
          std::abs(wheelPositions[l].z - wheelPositions[r].z) < 0.1f)
        axles_.emplace_back(int(l), int(r));
}

// May be called repeatedly. wheels_ and axles_ keep their old contents, but are read only while
// vehicle_ is set, and build() refills them.
void VehicleController::drop() {
  vehicle_.reset();
  body_ = nullptr;
}

// x is the share of the speed limit reached. Without a curve the factor falls straight from 1 to
// 0; with points (0, 1) and (1, 0.4), x = 0.5 gives 0.7. The points must be in rising x. Past the
// last one its value holds until x reaches 1, where the engine stops pulling.
float VehicleController::torqueFactor(float x) const {
  if (torqueCurve.empty()) return 1 - std::clamp(x, 0.0f, 1.0f);
  if (x <= torqueCurve.front().x) return torqueCurve.front().y;
  for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
    const Vec2 a = torqueCurve[i - 1], b = torqueCurve[i];
    if (x <= b.x) return b.x > a.x ? lerp(a.y, b.y, (x - a.x) / (b.x - a.x)) : b.y;
  }
  return x >= 1 ? 0.0f : torqueCurve.back().y;
}

bool VehicleController::drive(float dt) {
  btRigidBody& chassis = *vehicle_->getRigidBody();
  if (chassis.isStaticOrKinematicObject()) return false;
  // A parked (disabled) vehicle takes no input and holds its brakes.
  const bool driven = isActiveAndEnabled();
  const float steer = driven ? steering_ : 0;
  const float throttle = driven ? throttle_ : 0;
  const float brake = driven ? brake_ : 0;
  const bool handbrake = driven && handbrake_;
  const bool idle = std::abs(throttle) < kNoInput;
  const float speed = forwardSpeed();

  // The floor of 0.1 keeps a maxSpeed of 0 from dividing by zero. With angles of 35 and 10
  // degrees, half the top speed allows 22.5.
  const float speedFraction = std::min(std::abs(speed) / std::max(maxSpeed, 0.1f), 1.0f);
  const float maxAngle = lerp(maxSteerAngle, highSpeedSteerAngle, speedFraction);
  const float target = steer * maxAngle;
  // The brake alone does not wake a sleeping chassis; throttle or a steering change does. A parked
  // vehicle has no input, so it can sleep once its wheels have turned straight.
  if (!chassis.isActive()) {
    // Asleep it stays until something asks it to move.
    if (idle && std::abs(target - steerAngle_) < kNoInput) return false;
    chassis.activate(true);
  }
  steerAngle_ = moveTowards(steerAngle_, target, steerSpeed * dt);

  float force = 0;
  if (!idle && brake < kNoInput) {
    const float limit = throttle > 0 ? maxSpeed : maxReverseSpeed;
    // Only speed in the throttle's direction counts against the limit. Rolling back at 5 with
    // forward throttle gives 0, so the pull is that of a standing start.
    const float along = std::max(throttle > 0 ? speed : -speed, 0.0f);
    // Torque over radius is force: 1000 on a radius of 0.5 gives 2000. Each driven wheel gets all
    // of it, so four driven wheels push twice as hard as two. The throttle's sign gives the
    // direction.
    force = engineTorque / wheelRadius * throttle * torqueFactor(along / std::max(limit, 0.1f));
  }
  const int count = vehicle_->getNumWheels();
  const float weightPerWheel = body_->mass * kGravity / float(std::max(count, 1));
  // Brakes are the impulse a wheel may take this step; Bullet ignores them on a wheel the
  // engine is pushing.
  float wheelBrake = brakeForce * brake * dt;
  // The brake demands are combined by the largest, not added. Multiplying by dt turns each force
  // into this step's impulse, so braking does not depend on the step length.
  if (idle) wheelBrake = std::max(wheelBrake, rollingResistance * weightPerWheel * dt);
  if (idle && std::abs(speed) < holdSpeed) wheelBrake = std::max(wheelBrake, brakeForce * dt);
  for (int i = 0; i < count; ++i) {
    const Wheel& w = wheels_[std::size_t(i)];
    // A locked wheel gets no engine force, as otherwise Bullet would ignore its handbrake.
    const bool locked = handbrake && !w.front;
    vehicle_->setSteeringValue(w.front ? steerAngle_ * kDegToRad : 0, i);
    vehicle_->applyEngineForce(w.driven && !locked ? force : 0, i);
    vehicle_->setBrake(locked ? std::max(wheelBrake, handbrakeForce * dt) : wheelBrake, i);
  }
  return true;
}

// Reads the suspension lengths that updateVehicle() has just found, so it must follow it. With the
// left at 0.2 and the right at 0.3 the difference is 0.1: the left mount is pushed up and the
// right one down. A wheel in the air takes no impulse.
void VehicleController::afterDrive(float dt) {
  btRigidBody& chassis = *vehicle_->getRigidBody();
  const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
  const btScalar perMetre = antiRoll * body_->mass;
  const btVector3 centre = chassis.getCenterOfMassPosition();
  for (const auto& [l, r] : axles_) {
    btWheelInfo& left = vehicle_->getWheelInfo(l);
    btWheelInfo& right = vehicle_->getWheelInfo(r);
    // The side pressed further in is pushed up, the other down.
    const btScalar difference =
        right.m_raycastInfo.m_suspensionLength - left.m_raycastInfo.m_suspensionLength;
    const btVector3 impulse = up * (perMetre * difference * dt);
    if (left.m_raycastInfo.m_isInContact)
      chassis.applyImpulse(impulse, left.m_raycastInfo.m_hardPointWS - centre);
    if (right.m_raycastInfo.m_isInContact)
      chassis.applyImpulse(-impulse, right.m_raycastInfo.m_hardPointWS - centre);
  }
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    // Whole turns are taken off because a growing angle would lose float precision and the spin
    // would begin to jerk.
    w.m_rotation = std::fmod(w.m_rotation, kTwoPi);
  }
}

void VehicleController::placeWheels() {
  if (!vehicle_) return;
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    Object* visual = wheels_[i].visual.get();
    if (!visual) continue;
    const btWheelInfo& info = vehicle_->getWheelInfo(int(i));
    // A spring pressed from 0.3 to 0.2 lifts the wheel by 0.1 from its rest place.
    const float lift = suspensionRestLength - info.m_raycastInfo.m_suspensionLength;
    visual->transform().setLocalPosition(wheelPositions[i] + Vec3{0, lift, 0});
    const float steer = wheels_[i].front ? steerAngle_ : 0;
    visual->transform().setLocalRotation(Quat::euler(info.m_rotation * kRadToDeg, steer, 0));
  }
}

void VehicleController::reset() {
  Transform& t = transform();
  Vec3 heading{t.forward().x, 0, t.forward().z};
  // Under 0.1 the nose is within about 6 degrees of vertical, and its flat part is too short to
  // give a dependable heading.
  if (heading.length() < 0.1f) {
    // Standing on its nose the roof faces the way it went; on its tail, the other way.
    const Vec3 up{t.up().x, 0, t.up().z};
    heading = t.forward().y < 0 ? up : -up;
  }
  // The last resort, since a zero vector cannot be normalized.
  if (heading.length() < 1e-3f) heading = Vec3::forward();
  t.setPositionAndRotation(t.position() + Vec3{0, resetLift, 0},
                           Quat::lookRotation(heading.normalized()));
  // Without this the vehicle would keep its old motion and spin after being set upright, and a
  // sleeping body might hang at the lifted height.
  if (Rigidbody* body = object().getComponent<Rigidbody>()) {
    body->setVelocity({});
    body->setAngularVelocity({});
    body->wakeUp();
  }
  steerAngle_ = 0;
  if (vehicle_) vehicle_->resetSuspension();
}

CB_REGISTER(VehicleController) {
  // Registration walks the same field list as the constructor and completeTuning(), so a field on
  // that list is marked, filled and open to scenes without further code here.
  VehicleTuning::forEachField([&c](const char* name, auto member) { c.field(name, member); });
  CB_FIELD(c, wheelNames);
  CB_FIELD(c, preset);
  CB_FIELD(c, speedKey);
  CB_FIELD(c, groundMask);
  c.op("ResetVehicle", &VehicleController::reset);
}

}  // namespace cb

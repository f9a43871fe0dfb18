/*
 * Each late update takes a wanted yaw and height from the target, smooths both, and sets the
 * camera on the line from the look point back to the spot they give. reach() shortens that line
 * when a collider stands in it. yaw_, height_ and pulledIn_ carry over from frame to frame; the
 * first update with a target sets yaw and height outright, so the camera does not swing in from
 * zero.
 */
#include "platform/vehicle/vehicle_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cb {

namespace {

// Measured from +Z towards +X: {1, 0, 0} gives 90 degrees.
float yawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

// The shorter way round, in degrees.
float approachAngle(float from, float to, float t) {
  // The remainder lies within 180 either way: from 350 to 10 the difference -340 becomes 20, and
  // the result is 370. Yaw may therefore run past 360.
  const float delta = std::remainder(to - from, 360.0f);
  return from + delta * t;
}

}  // namespace

void VehicleCamera::lateUpdate() {
  Object* followed = target.get();
  if (!followed) return;
  Object* camera = cameraObject ? cameraObject.get() : &object();
  const Transform& t = followed->transform();
  Vec3 along{t.forward().x, 0, t.forward().z};
  if (followVelocity)
    if (const Rigidbody* body = followed->getComponentInParent<Rigidbody>()) {
      const Vec3 v = body->velocity();
      const Vec3 flat{v.x, 0, v.z};
      if (flat.length() > minFollowSpeed) along = flat;
    }
  const Vec3 focus = t.position();
  // A target pointing straight up or down has no heading, so the last yaw stays.
  const float wantYaw = along.length() > 1e-4f ? yawOf(along) : yaw_;
  const float wantHeight = focus.y + height;
  const float dt = world().time().deltaTime();
  if (!placed_) {
    yaw_ = wantYaw;
    height_ = wantHeight;
    placed_ = true;
  } else {
    // The exponential ties the share covered to elapsed time, not frame count: at rate 3, 0.1 s
    // covers about 26 %, in one step or two.
    yaw_ = approachAngle(yaw_, wantYaw, 1 - std::exp(-rotationSmoothing * dt));
    height_ = lerp(height_, wantHeight, 1 - std::exp(-heightSmoothing * dt));
  }
  const Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::forward() * -distance;
  const Vec3 wanted{focus.x + back.x, height_, focus.z + back.z};
  const Vec3 lookPoint = focus + Vec3{0, lookHeight, 0};
  const Vec3 way = wanted - lookPoint;
  const float full = way.length();
  // reach() divides by the full length, so a near-zero one must not get there.
  const float allowed = full > 1e-4f ? reach(lookPoint, wanted, *followed, dt) : full;
  Transform& ct = camera->transform();
  ct.setPosition(allowed < full ? lookPoint + way * (allowed / full) : wanted);
  ct.lookAt(lookPoint);
}

float VehicleCamera::reach(Vec3 lookPoint, Vec3 wanted, const Object& followed, float dt) {
  const Vec3 way = wanted - lookPoint;
  const float full = way.length();
  float clear = full;
  if (PhysicsWorld* physics = world().findService<PhysicsWorld>()) {
    RaycastHit hit;
    const Rigidbody* own = followed.getComponentInParent<Rigidbody>();
    if (physics->raycast(lookPoint, way * (1 / full), full, std::uint32_t(obstacleLayers), hit,
                         own))
      clear = std::max(hit.distance - obstacleMargin, 0.0f);
  }
  // In at once, so that nothing is ever seen through; out gently, so that a lamp going by does
  // not make the view jump.
  const float blocked = full - clear;
  // With full 8, a hit at 5 and margin 0.3, clear is 4.7 and blocked 3.3, so the camera stands 4.7
  // from the look point in this same frame.
  if (blocked >= pulledIn_)
    pulledIn_ = blocked;
  else
    pulledIn_ = lerp(pulledIn_, blocked, 1 - std::exp(-clearSmoothing * dt));
  return full - pulledIn_;
}

CB_REGISTER(VehicleCamera) {
  CB_FIELD(c, target);
  CB_FIELD(c, cameraObject);
  CB_FIELD(c, distance);
  CB_FIELD(c, height);
  CB_FIELD(c, lookHeight);
  CB_FIELD(c, followVelocity);
  CB_FIELD(c, minFollowSpeed);
  CB_FIELD(c, rotationSmoothing);
  CB_FIELD(c, heightSmoothing);
  CB_FIELD(c, obstacleLayers);
  CB_FIELD(c, obstacleMargin);
  CB_FIELD(c, clearSmoothing);
}

}  // namespace cb

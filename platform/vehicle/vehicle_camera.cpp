#include "platform/vehicle/vehicle_camera.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cb {

namespace {

float yawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

// The shorter way round, in degrees.
float approachAngle(float from, float to, float t) {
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
  const float wantYaw = along.length() > 1e-4f ? yawOf(along) : yaw_;
  const float wantHeight = focus.y + height;
  if (!placed_) {
    yaw_ = wantYaw;
    height_ = wantHeight;
    placed_ = true;
  } else {
    const float dt = world().time().deltaTime();
    yaw_ = approachAngle(yaw_, wantYaw, 1 - std::exp(-rotationSmoothing * dt));
    height_ = lerp(height_, wantHeight, 1 - std::exp(-heightSmoothing * dt));
  }
  const Vec3 back = Quat::euler(0, yaw_, 0) * Vec3::forward() * -distance;
  Transform& ct = camera->transform();
  ct.setPosition({focus.x + back.x, height_, focus.z + back.z});
  ct.lookAt(focus + Vec3{0, lookHeight, 0});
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
}

}  // namespace cb

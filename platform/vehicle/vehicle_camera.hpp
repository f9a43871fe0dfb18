#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class Object;

/// Keeps a camera behind and above its follow target, late in every frame. With
/// followVelocity it swings behind the direction the target's body travels (once it moves
/// faster than minFollowSpeed), else behind the way the target faces. Turning and height
/// follow smoothly; distance and height apply at once. It never looks through a solid
/// collider: when one stands between the target and where the camera should be, the camera
/// comes in ahead of it at once, and eases back out once the view is clear.
class VehicleCamera : public Behaviour {
 public:
  Ref<Object> target;
  /// The camera moved; this object when empty.
  Ref<Object> cameraObject;
  float distance = 8;
  float height = 3;
  /// Height above the target's origin that the camera looks at.
  float lookHeight = 1;
  bool followVelocity = true;
  float minFollowSpeed = 1;
  /// How quickly the view turns and rises to where it should be, per second.
  float rotationSmoothing = 3;
  float heightSmoothing = 2;
  /// Layers whose colliders block the view.
  int obstacleLayers = -1;
  /// Metres the camera keeps in front of what blocks the view.
  float obstacleMargin = 0.3f;
  /// How quickly it eases back out once the view is clear, per second.
  float clearSmoothing = 2;

  void lateUpdate() override;

 private:
  /// How far from the look point along the way back the camera may stand now.
  float reach(Vec3 lookPoint, Vec3 wanted, const Object& followed, float dt);

  bool placed_ = false;
  float yaw_ = 0;
  float height_ = 0;
  float pulledIn_ = 0;  // metres in from where the camera should be
};

}  // namespace cb

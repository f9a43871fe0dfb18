#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class Animator;
class Object;
class Rigidbody;

/// A character on foot: a Rigidbody (its rotation frozen) with a capsule collider on the same
/// object, so walls and buses stop it and gravity keeps it on the ground. Every physics step
/// it reads the stick from the store ("JoyStickValX" sideways, "JoyStickValY" forwards, both
/// relative to the camera's heading), walks that way at up to `walkSpeed`, turns to face
/// where it walks and sets its animator's walk flag while it moves.
class WalkingCharacter : public Behaviour {
 public:
  /// World units per second at full stick.
  float walkSpeed = 2.5f;
  /// Degrees per second; 0 faces the new way at once.
  float turnSpeed = 720;
  /// The view the stick is read in; empty takes the object named "Main Camera".
  Ref<Object> camera;
  /// Plays the walk; empty takes the first one on this object or below it.
  Ref<Animator> animator;
  /// The animator's boolean parameter that plays the walk.
  std::string walkParameter = "walk";

  bool walking() const { return walking_; }
  /// The velocity on the ground it asked for in the last step.
  Vec3 moveVelocity() const { return move_; }

  void start() override;
  void fixedUpdate() override;

 private:
  /// The camera's forward and right, flattened onto the ground.
  void viewAxes(Vec3& forward, Vec3& right) const;
  void setWalking(bool walking);

  Ref<Rigidbody> body_;
  Vec3 move_;
  bool walking_ = false;
};

}  // namespace cb

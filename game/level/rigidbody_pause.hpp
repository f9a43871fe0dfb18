#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

/// Sits on the bus: stages the slow-motion show of a stunt ramp (the camera spins round the
/// bus and pulls back while the game runs at a fifth of its speed), and holds the bus's body
/// frozen while `isstunt` is set.
class RigidbodyPause : public cb::Behaviour {
 public:
  /// A pause request; the free-mode start clears it.
  bool pause = false;
  cb::Ref<cb::Rigidbody> m_rigidbody;
  /// While set, the bus's body is held frozen.
  bool isstunt = false;
  /// The camera target that spins during the show.
  cb::Ref<cb::Object> car1com;
  /// Slow motion is in force.
  bool istimescale = false;
  bool iscommove = false;
  /// The camera pulls back, then closes in again.
  bool isdistance = false;
  bool isdistancefar = false;
  /// The nearest and the farthest follow distance of the camera.
  float startingdistance = 8;
  float enddistance = 14;
  bool m_pausedState = false;
  /// The body's motion when it was frozen.
  cb::Vec3 m_velocity;
  cb::Vec3 m_angularVelocity;

  void onEnable() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(cb::Collider& other) override;

  void comMoveStunt();
  void timescalehalf();
  void DistanceHandler();
  void stuntbreak();
};

}  // namespace game

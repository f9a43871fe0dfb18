#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace cb {

/// Moves its object along a WaypointPath at a steady speed, in fixed steps and without
/// physics, so a kinematic body on the same object is carried along. Enabling it starts the
/// walk at `startPoint` (a re-enable in mid-walk carries on instead).
class PathFollower : public Behaviour {
 public:
  enum class EndMode { Stop, Loop, PingPong };

  Ref<WaypointPath> path;
  /// World units per second.
  float speed = 3;
  /// Turn the object to face the way it moves.
  bool faceForward = true;
  /// Degrees per second of that turn; 0 faces the new way at once.
  float turnSpeed = 360;
  /// Loop: a closed path goes round, an open one starts over from its first point. Read when a
  /// walk starts.
  EndMode endMode = EndMode::Stop;
  int startPoint = 0;
  /// Walk from where the object stands to the start point instead of jumping there.
  bool walkToStart = false;
  /// Called on reaching each waypoint, and on reaching the end (every lap when looping).
  std::vector<Call> onWaypoint;
  std::vector<Call> onEnd;
  std::function<void(PathFollower&, int)> waypointReached;
  std::function<void(PathFollower&)> endReached;

  /// Starts the walk over from the start point.
  void StartMove();
  /// Ends the walk where it is.
  void Stop();
  /// Holds the follower for `seconds` of game time, or until Resume when 0. The hold outlasts
  /// a restart of the walk.
  void Pause(float seconds);
  /// Carries on from where the follower was paused.
  void Resume();

  bool walking() const { return state_ == State::Walking; }
  bool paused() const { return paused_; }
  bool finished() const { return state_ == State::Finished; }
  /// The waypoint reached last, -1 before the first.
  int currentPoint() const { return reached_; }
  /// The waypoint being walked to.
  int targetPoint() const { return to_; }

  void onEnable() override;
  void fixedUpdate() override;

 private:
  enum class State : std::uint8_t { Idle, Pending, Walking, Finished };

  const WaypointPath* validPath() const;
  bool begin();
  void advance(const WaypointPath& p, float distance, float dt);
  /// Handles arrival at `to_`; returns whether the walk goes on within this step.
  bool arrive(const WaypointPath& p);
  void endLap(const WaypointPath& p, int next);
  Vec3 segmentStart(const WaypointPath& p) const { return from_ < 0 ? origin_ : p.point(from_); }

  State state_ = State::Idle;
  EndMode mode_ = EndMode::Stop;
  bool paused_ = false;
  float pauseLeft_ = 0;  // above 0: a timed pause
  int from_ = -1;        // -1: the spot the walk started from
  int to_ = 0;
  int dir_ = 1;
  int lapLeft_ = 0;  // closed paths: segments left in this lap
  int reached_ = -1;
  std::uint32_t walkId_ = 0;
  float along_ = 0;  // distance walked along the current segment
  Vec3 origin_;
  Vec3 facingAlong_;  // the segment `facing_` looks along
  Quat facing_;
};

}  // namespace cb

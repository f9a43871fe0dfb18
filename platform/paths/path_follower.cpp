#include "platform/paths/path_follower.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace cb {

namespace {

constexpr float kTiny = 1e-5f;

}  // namespace

void PathFollower::onEnable() {
  if (state_ == State::Idle || state_ == State::Finished) state_ = State::Pending;
}

void PathFollower::StartMove() {
  if (!begin()) state_ = State::Idle;
}

void PathFollower::Stop() {
  if (state_ == State::Walking || state_ == State::Pending) state_ = State::Finished;
}

void PathFollower::Pause(float seconds) {
  if (!(seconds >= 0)) {
    logError("PathFollower on '", object().path(), "': pause of ", seconds,
             " seconds, pausing until resumed");
    seconds = 0;
  }
  paused_ = true;
  pauseLeft_ = seconds;
}

void PathFollower::Resume() {
  paused_ = false;
  pauseLeft_ = 0;
}

const WaypointPath* PathFollower::validPath() const {
  const WaypointPath* p = path.get();
  if (!p) {
    logError("PathFollower on '", object().path(), "': no path to follow");
    return nullptr;
  }
  if (p->pointCount() < 2) {
    logError("PathFollower on '", object().path(), "': path '", p->object().path(),
             "' has fewer than 2 points");
    return nullptr;
  }
  return p;
}

bool PathFollower::begin() {
  const WaypointPath* p = validPath();
  if (!p) return false;
  const int n = static_cast<int>(p->pointCount());
  if (startPoint < 0 || startPoint >= n) {
    logError("PathFollower on '", object().path(), "': start point ", startPoint,
             " is outside the path's ", n, " points, starting at 0");
    startPoint = 0;
  }
  mode_ = endMode;
  if (!(speed >= 0)) {
    logError("PathFollower on '", object().path(), "': speed ", speed, ", standing still");
    speed = 0;
  }
  ++walkId_;
  state_ = State::Walking;
  dir_ = 1;
  lapLeft_ = static_cast<int>(p->segmentCount());
  reached_ = -1;
  along_ = 0;
  // The walk starts with a leg from `origin_` to the start point: of zero length unless the
  // follower walks there, so arriving at the start point takes the same road as any other.
  from_ = -1;
  to_ = startPoint;
  origin_ = walkToStart ? transform().position() : p->point(startPoint);
  Vec3 heading = p->point(startPoint) - origin_;
  if (heading.lengthSquared() < kTiny * kTiny && (p->closed || startPoint + 1 < n))
    heading = p->point((startPoint + 1) % n) - origin_;
  const Quat rotation = faceForward && heading.lengthSquared() > kTiny * kTiny
                            ? Quat::lookRotation(heading)
                            : transform().rotation();
  transform().setPositionAndRotation(origin_, rotation);
  return true;
}

void PathFollower::fixedUpdate() {
  if (state_ == State::Pending) StartMove();
  if (state_ != State::Walking) return;
  float dt = world().time().deltaTime();
  if (paused_) {
    if (pauseLeft_ <= 0) return;
    pauseLeft_ -= dt;
    if (pauseLeft_ > 0) return;
    dt = -pauseLeft_;  // the part of the step after the pause ran out
    Resume();
  }
  const WaypointPath* p = path.get();
  const int n = p ? static_cast<int>(p->pointCount()) : 0;
  if (n < 2 || to_ >= n || from_ >= n) {
    logError("PathFollower on '", object().path(),
             "': its path went away or lost points, stopping");
    state_ = State::Idle;
    return;
  }
  advance(*p, speed * dt, dt);
}

void PathFollower::advance(const WaypointPath& p, float distance, float dt) {
  // Zero-length segments cost nothing; a bound keeps a path of one repeated point from
  // spinning the step forever.
  int arrivalsLeft = static_cast<int>(p.pointCount()) + 2;
  Vec3 a = segmentStart(p), b = p.point(to_);
  float len = ::cb::distance(a, b);
  while (state_ == State::Walking && !paused_ && arrivalsLeft-- > 0) {
    if (distance < len - along_) {
      along_ += distance;
      break;
    }
    distance -= len - along_;
    const bool goesOn = arrive(p);
    // A listener may have moved the walk or the points, so the segment is read again.
    a = segmentStart(p);
    b = p.point(to_);
    len = ::cb::distance(a, b);
    if (!goesOn) break;
  }
  const Vec3 position = len > kTiny ? lerp(a, b, along_ / len) : a;
  Quat rotation = transform().rotation();
  if (faceForward && len > kTiny) {
    // The facing changes only where the segment does.
    if (b - a != facingAlong_) {
      facingAlong_ = b - a;
      facing_ = Quat::lookRotation(facingAlong_);
    }
    rotation = turnSpeed > 0 ? rotateTowards(rotation, facing_, turnSpeed * dt) : facing_;
  }
  transform().setPositionAndRotation(position, rotation);
}

bool PathFollower::arrive(const WaypointPath& p) {
  const int n = static_cast<int>(p.pointCount());
  const std::uint32_t walk = walkId_;
  if (from_ >= 0) --lapLeft_;
  from_ = to_;
  along_ = 0;
  reached_ = to_;
  // Aim at the next point before telling anyone, so a listener that pauses here resumes
  // towards it.
  const int next = to_ + dir_;
  const bool lapEnd = p.closed ? lapLeft_ <= 0 : next < 0 || next >= n;
  if (lapEnd)
    endLap(p, next);
  else
    to_ = (next + n) % n;
  if (waypointReached) waypointReached(*this, reached_);
  invokeAll(onWaypoint);
  if (lapEnd && walk == walkId_) {
    if (endReached) endReached(*this);
    invokeAll(onEnd);
  }
  // A listener may have paused, stopped or restarted the walk.
  return walk == walkId_ && state_ == State::Walking && !paused_;
}

void PathFollower::endLap(const WaypointPath& p, int next) {
  const int n = static_cast<int>(p.pointCount());
  lapLeft_ = static_cast<int>(p.segmentCount());
  switch (mode_) {
    case EndMode::Stop:
      state_ = State::Finished;
      to_ = from_;
      break;
    case EndMode::Loop:
      if (p.closed) {
        to_ = (next + n) % n;
      } else {
        // Back to the first point in one jump, then on along the path.
        dir_ = 1;
        from_ = 0;
        to_ = 1;
      }
      break;
    case EndMode::PingPong:
      dir_ = -dir_;
      to_ = (from_ + dir_ + n) % n;
      break;
  }
}

CB_REGISTER(PathFollower) {
  CB_FIELD(c, path);
  CB_FIELD(c, speed);
  CB_FIELD(c, faceForward);
  CB_FIELD(c, turnSpeed);
  CB_FIELD(c, endMode, {"Stop", "Loop", "PingPong"});
  CB_FIELD(c, startPoint);
  CB_FIELD(c, walkToStart);
  CB_FIELD(c, onWaypoint);
  CB_FIELD(c, onEnd);
  CB_OP(c, StartMove);
  CB_OP(c, Stop);
  CB_OP(c, Pause);
  CB_OP(c, Resume);
}

}  // namespace cb

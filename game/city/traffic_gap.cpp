#include "game/city/traffic_gap.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void TrafficGap::start() {
  if (cb::PathFollower* f = follower.get())
    cruise_ = f->speed;
  else
    cb::logError("TrafficGap on '", object().path(), "': no follower; the car is not held");
}

// Contacts come after the physics step, so a step acts on what the last one saw.
void TrafficGap::fixedUpdate() {
  cb::PathFollower* f = follower.get();
  if (!f) return;
  if (seen_ != blocked_) {
    blocked_ = seen_;
    f->speed = blocked_ ? 0 : cruise_;
  }
  seen_ = false;
}

void TrafficGap::see(const cb::Collider& other) {
  if (!other.isTrigger && (other.compareTag("trafficstop") || other.compareTag("Player")))
    seen_ = true;
}

CB_REGISTER(TrafficGap) { CB_FIELD(c, follower); }

}  // namespace game

#include "tools/bot/pursuit.hpp"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

constexpr float kGap = 4;  // metres kept to whatever stands ahead
// The rest of a route within this many metres turning less than this many degrees is straight.
constexpr float kSettleWithin = 40, kStraight = 3;

}  // namespace
void Pursuit::follow(std::vector<Ground> route, bool stop) {
  route_ = std::move(route);
  stop_ = stop;
  segment_ = 0;
  along_ = 0;
  lengths_.assign(route_.size(), 0);
  for (std::size_t i = 1; i < route_.size(); ++i)
    lengths_[i] = lengths_[i - 1] + (route_[i] - route_[i - 1]).length();
}

void Pursuit::project(Ground position) {
  // Search a few segments on from the last one: the vehicle moves on, it does not jump.
  float best = 1e30f;
  const std::size_t last = std::min(route_.size() - 1, segment_ + 8);
  for (std::size_t i = segment_; i < last; ++i) {
    const Ground a = route_[i], ab = route_[i + 1] - a;
    const float len2 = std::max(dot(ab, ab), 1e-6f);
    const float t = std::clamp(dot(position - a, ab) / len2, 0.0f, 1.0f);
    const float d = (a + ab * t - position).length();
    if (d < best) {
      best = d;
      segment_ = i;
      along_ = lengths_[i] + t * std::sqrt(len2);
    }
  }
}

Ground Pursuit::pointAt(float along) const {
  const float total = lengths_.back();
  if (along >= total) {
    // Past the end the route goes on straight, so the vehicle keeps its line into a bay.
    const Ground dir = unit(route_.back() - route_[route_.size() - 2]);
    return route_.back() + dir * (along - total);
  }
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), std::max(along, 0.0f));
  const std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - lengths_.begin()));
  const float span = std::max(lengths_[i] - lengths_[i - 1], 1e-6f);
  return route_[i - 1] + (route_[i] - route_[i - 1]) * ((along - lengths_[i - 1]) / span);
}

float Pursuit::turnBetween(float from, float to) const {
  float turn = 0;
  const float step = 2;
  Ground previous = unit(pointAt(from + step) - pointAt(from));
  for (float s = from + step; s < to; s += step) {
    const Ground dir = unit(pointAt(s + step) - pointAt(s));
    turn += std::abs(std::atan2(cross(previous, dir), dot(previous, dir)));
    previous = dir;
  }
  return turn * cb::kRadToDeg;
}

Steering Pursuit::step(const Chassis& chassis, Ground position, Ground heading, float speed,
                       float clear) {
  if (empty()) return {};
  project(position);
  Steering out;
  out.remaining = lengths_.back() - along_;

  const bool settling = limits_.settle > 0 && out.remaining < kSettleWithin &&
                        turnBetween(along_, lengths_.back()) < kStraight;
  float reach = limits_.lookAhead + limits_.lookAheadPerSpeed * std::max(speed, 0.0f);
  if (settling) reach = std::min(reach, limits_.settle);
  const Ground aim = pointAt(along_ + reach) - position;
  const float length = std::max(aim.length(), 0.5f);
  const float sinAlpha = dot(aim, rightOf(heading)) / length;
  const float curvature = 2 * sinAlpha / length;
  out.wheelAngle = std::clamp(std::atan(chassis.wheelbase * curvature) * cb::kRadToDeg,
                              -chassis.maxWheelAngle, chassis.maxWheelAngle);

  // Bends ahead, within the distance it takes to slow down for them.
  const float horizon = 12 + speed * speed / (2 * limits_.braking);
  const float turn = std::min(turnBetween(along_, along_ + horizon), 90.0f);
  float target = limits_.cruise + (limits_.bend - limits_.cruise) * (turn / 90);
  if (stop_) {
    const float left = out.remaining - limits_.arrive;
    target = left <= 0
                 ? 0
                 : std::min(target, std::max(std::sqrt(2 * limits_.braking * left), limits_.creep));
  }
  // Something in the way: stop short of it, as far as the brakes allow.
  target = std::min(target, std::sqrt(2 * limits_.braking * std::max(clear - kGap, 0.0f)));
  out.speed = std::max(target, 0.0f);
  return out;
}

}  // namespace bot

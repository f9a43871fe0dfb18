#pragma once

#include <cstddef>
#include <vector>

#include "tools/bot/ground.hpp"

namespace bot {

/// What a vehicle should do this instant to follow a route.
struct Steering {
  /// Front wheel angle in degrees, positive to the right.
  float wheelAngle = 0;
  /// Forward speed to hold, m/s; 0 stops.
  float speed = 0;
  /// Along the route to its end, from the point nearest the vehicle.
  float remaining = 0;
};

/// The shape of the vehicle the pursuit steers.
struct Chassis {
  float wheelbase = 2.7f;
  float maxWheelAngle = 35;
};

/// Pure pursuit: aims the front wheels at the point of the route one look-ahead distance
/// beyond the vehicle, and slows for bends ahead and for the route's end when it should stop
/// there.
class Pursuit {
 public:
  struct Limits {
    float cruise = 11;     // m/s on a straight
    float bend = 3.5f;     // m/s through a right-angle turn
    float braking = 2.0f;  // m/s² it plans to stop with
    float lookAhead = 6;   // m at a standstill
    float lookAheadPerSpeed = 0.6f;
    /// Metres it looks ahead once the rest of the route runs straight, to settle onto its
    /// line sooner; 0 keeps the look-ahead of bends, which a vehicle cannot follow tighter.
    float settle = 0;
    /// Where it stops: within this many metres of the route's end counts as there.
    float arrive = 1;
    /// m/s it keeps creeping at until then, so that it does not stop short.
    float creep = 0;
    /// Stops short of things that move (traffic, people) standing in its way.
    bool yields = true;
  };

  Pursuit() = default;
  explicit Pursuit(Limits limits) : limits_(limits) {}

  /// A new route, from the vehicle's end to the goal; `stop` to halt at its end.
  void follow(std::vector<Ground> route, bool stop);
  bool empty() const { return route_.size() < 2; }
  const Limits& limits() const { return limits_; }
  const std::vector<Ground>& route() const { return route_; }

  /// `heading` is the vehicle's forward on the ground, of length 1; `clear` the metres free
  /// ahead of it.
  Steering step(const Chassis& chassis, Ground position, Ground heading, float speed,
                float clear = 1e9f);

 private:
  /// Projects onto the route near the last projection; sets along_ (metres from the start).
  void project(Ground position);
  Ground pointAt(float along) const;
  /// The turn of the route, in degrees, between two distances along it.
  float turnBetween(float from, float to) const;

  Limits limits_;
  std::vector<Ground> route_;
  std::vector<float> lengths_;  // metres from the start to each point
  bool stop_ = true;
  std::size_t segment_ = 0;
  float along_ = 0;
};

}  // namespace bot

#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// A line of waypoints for followers to walk or drive along. The points are `points`, in this
/// object's local space, or, when that list is empty, the positions of this object's children
/// in order, so a designer can drag them about in the scene.
class WaypointPath : public Behaviour {
 public:
  std::vector<Vec3> points;
  /// The last point leads back to the first.
  bool closed = false;

  std::size_t pointCount() const;
  /// Waypoint `index` in world space; `index` must be below pointCount().
  Vec3 point(std::size_t index) const;
  /// Segments between waypoints, the closing one included.
  std::size_t segmentCount() const;
};

}  // namespace cb

/*
 * Answers how many waypoints and segments a path has and where each point lies, from the list or
 * the child objects.
 */
#include "platform/paths/waypoint_path.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"

namespace cb {

std::size_t WaypointPath::pointCount() const {
  return points.empty() ? object().childCount() : points.size();
}

Vec3 WaypointPath::point(std::size_t index) const {
  if (points.empty()) return object().child(index)->transform().position();
  return transform().transformPoint(points[index]);
}

std::size_t WaypointPath::segmentCount() const {
  const std::size_t n = pointCount();
  // Without this, an empty open path would wrap n - 1 round to a huge count.
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

CB_REGISTER(WaypointPath) {
  CB_FIELD(c, points);
  CB_FIELD(c, closed);
}

}  // namespace cb

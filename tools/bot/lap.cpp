/*
 * Measures a closed path by distance travelled. The constructor flattens the path to ground points
 * and sums the segment lengths; along() turns a place into metres by projecting it on each
 * segment, and pointAt() and wayAt() turn metres back into a place or direction through
 * segmentAt().
 */
#include "tools/bot/lap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/paths/waypoint_path.hpp"

namespace bot {

Lap::Lap(const cb::WaypointPath& path) {
  for (std::size_t i = 0; i < path.pointCount(); ++i) points_.push_back(onGround(path.point(i)));
  if (!points_.empty()) points_.push_back(points_.front());
  starts_.assign(points_.size(), 0);
  for (std::size_t i = 1; i < points_.size(); ++i)
    starts_[i] = starts_[i - 1] + (points_[i] - points_[i - 1]).length();
  // length() reads starts_.back(), so even a path without points needs one entry.
  if (starts_.empty()) starts_.push_back(0);
}

float Lap::along(Ground p) const {
  float best = 1e30f, metres = 0;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Ground a = points_[i - 1], ab = points_[i] - a;
    const float span = std::max(dot(ab, ab), 1e-6f);
    const float t = std::clamp(dot(p - a, ab) / span, 0.0f, 1.0f);
    const float d = (a + ab * t - p).length();
    // Strictly less, so a place at the closing point keeps the first segment's 0 instead of the
    // full length.
    if (d < best) {
      best = d;
      metres = starts_[i - 1] + t * std::sqrt(span);
    }
  }
  return metres;
}

std::size_t Lap::segmentAt(float& metres) const {
  // Wraps the caller's value in place. On a 40 m lap with corners every 10 m, -5 becomes 35 and
  // gives segment 4. Callers rule out a zero length first, as fmod would give NaN.
  metres = std::fmod(metres, length());
  if (metres < 0) metres += length();
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), metres);
  return std::clamp<std::size_t>(static_cast<std::size_t>(it - starts_.begin()), 1,
                                 points_.size() - 1);
}

Ground Lap::pointAt(float metres) const {
  if (points_.size() < 2 || length() <= 0) return points_.empty() ? Ground{} : points_.front();
  const std::size_t i = segmentAt(metres);
  const Ground a = points_[i - 1], b = points_[i];
  return a + (b - a) * ((metres - starts_[i - 1]) / std::max(starts_[i] - starts_[i - 1], 1e-6f));
}

Ground Lap::wayAt(float metres) const {
  if (points_.size() < 2 || length() <= 0) return {};
  const std::size_t i = segmentAt(metres);
  return unit(points_[i] - points_[i - 1]);
}

}  // namespace bot

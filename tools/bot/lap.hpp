#pragma once

#include <vector>

#include "tools/bot/ground.hpp"

namespace cb {
class WaypointPath;
}

namespace bot {

/// A closed way on the ground, as a traffic car drives its lane round a block, measured in
/// metres along it from its first point.
class Lap {
 public:
  explicit Lap(const cb::WaypointPath& path);
  float length() const { return starts_.back(); }
  /// Metres along the lap to its point nearest `p`.
  float along(Ground p) const;
  /// The point `metres` along the lap, and the way the lap goes there; any number of laps on.
  Ground pointAt(float metres) const;
  Ground wayAt(float metres) const;

 private:
  std::size_t segmentAt(float& metres) const;

  std::vector<Ground> points_;  // the first again at the end
  std::vector<float> starts_;   // metres to each point
};

}  // namespace bot

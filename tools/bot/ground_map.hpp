#pragma once

#include <vector>

#include "tools/bot/ground.hpp"

namespace cb {
class World;
}

namespace bot {

/// The height of the fixed ground over a rectangle, one sample per cell, found with rays cast
/// straight down through the physics world. Moving things (bodies) are looked through, so the
/// map holds streets, kerbs, buildings, ramps and the gaps between them, not the traffic.
class GroundMap {
 public:
  struct Area {
    Ground min, max;
    float cell = 1;
  };
  static constexpr float kNone = -1e9f;

  /// Rays start at `top` and reach down `depth` metres.
  static GroundMap survey(cb::World& world, Area area, float top, float depth);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cell() const { return area_.cell; }
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns_ && r < rows_; }
  /// kNone where nothing is below.
  float height(int c, int r) const { return heights_[index(c, r)]; }
  int index(int c, int r) const { return r * columns_ + c; }
  Ground centre(int c, int r) const;
  /// The cell under a point, clamped to the map.
  void cellOf(Ground p, int& c, int& r) const;

  /// Where a cell lies on a street: the street's way and how far right of its middle line.
  struct Lane {
    Ground along;      // zero on a crossing, where every way is as good
    float offset = 0;  // metres right of the middle, looking along
    float width = 0;   // of the whole street
  };
  /// Marks a rectangle of street, `length` metres along `along` and `width` across; a
  /// crossing has no lanes. Once any street is marked, what is not street is off the road.
  void markRoad(Ground middle, Ground along, float width, float length, bool lanes);
  bool offRoad(int cell) const { return !lanes_.empty() && lanes_[cell].width == 0; }
  /// The street under a cell, or null.
  const Lane* laneAt(int cell) const {
    return lanes_.empty() || lanes_[cell].width == 0 ? nullptr : &lanes_[cell];
  }

 private:
  Area area_;
  int columns_ = 0, rows_ = 0;
  std::vector<float> heights_;
  std::vector<Lane> lanes_;
};

}  // namespace bot

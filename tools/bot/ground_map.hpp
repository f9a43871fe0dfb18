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

 private:
  Area area_;
  int columns_ = 0, rows_ = 0;
  std::vector<float> heights_;
};

}  // namespace bot

/*
 * Samples fixed ground heights into a row-by-row grid, then lays streets over the same cells.
 * `survey` comes first, because `markRoad` sizes its lanes from the heights.
 */
#include "tools/bot/ground_map.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace bot {

GroundMap GroundMap::survey(cb::World& world, Area area, float top, float depth) {
  GroundMap map;
  map.area_ = area;
  // Rounded up so that a part cell is covered: 10.5 metres at cell 1 gives 11 columns. At least
  // one keeps the clamp in `cellOf` valid.
  map.columns_ = std::max(1, static_cast<int>(std::ceil((area.max.x - area.min.x) / area.cell)));
  map.rows_ = std::max(1, static_cast<int>(std::ceil((area.max.y - area.min.y) / area.cell)));
  map.heights_.assign(static_cast<std::size_t>(map.columns_) * map.rows_, kNone);
  auto& physics = world.service<cb::PhysicsWorld>();
  constexpr cb::Vec3 kDown{0, -1, 0};
  for (int r = 0; r < map.rows_; ++r)
    for (int c = 0; c < map.columns_; ++c) {
      const Ground p = map.centre(c, r);
      cb::Vec3 from{p.x, top, p.y};
      float left = depth;
      cb::RaycastHit hit;
      // A body is looked through: cast again from just below where the ray met it.
      while (left > 0 && physics.raycast(from, kDown, left, cb::kAllLayers, hit)) {
        if (!hit.rigidbody) {
          map.heights_[map.index(c, r)] = hit.point.y;
          break;
        }
        // Both lines drop the same extra centimetre, so the ray still ends at `top - depth`: a
        // body met after 3 metres of 20 leaves 16.99. Without it the ray could meet the same
        // surface again.
        left -= hit.distance + 0.01f;
        from.y = hit.point.y - 0.01f;
      }
    }
  return map;
}

Ground GroundMap::centre(int c, int r) const {
  return {area_.min.x + (c + 0.5f) * area_.cell, area_.min.y + (r + 0.5f) * area_.cell};
}

void GroundMap::cellOf(Ground p, int& c, int& r) const {
  c = std::clamp(static_cast<int>(std::floor((p.x - area_.min.x) / area_.cell)), 0, columns_ - 1);
  r = std::clamp(static_cast<int>(std::floor((p.y - area_.min.y) / area_.cell)), 0, rows_ - 1);
}

// `along` must have unit length, as the dot products below are read as metres.
void GroundMap::markRoad(Ground middle, Ground along, float width, float length, bool lanes) {
  if (lanes_.empty()) lanes_.assign(heights_.size(), {});
  const Ground across = rightOf(along);
  // Half the diagonal bounds the rectangle at any heading: 6 by 8 metres reaches 5. Each cell in
  // that box is then tested exactly.
  const float reach = 0.5f * std::sqrt(width * width + length * length);
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  cellOf(middle - Ground{reach, reach}, c0, r0);
  cellOf(middle + Ground{reach, reach}, c1, r1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const Ground d = centre(c, r) - middle;
      const float side = dot(d, across);
      if (std::abs(dot(d, along)) > length / 2 || std::abs(side) > width / 2) continue;
      Lane& lane = lanes_[index(c, r)];
      // Where a street meets a crossing, the crossing wins.
      if (lane.width > 0 && lane.along == Ground{}) continue;
      // A crossing keeps its width but has a zero `along`, which is how the check above knows it.
      // Between two streets, the later one wins.
      lane = lanes ? Lane{along, side, width} : Lane{{}, 0, width};
    }
}

}  // namespace bot

#pragma once

#include <vector>

#include "tools/bot/ground_map.hpp"

namespace bot {

/// Finds a way over a ground map for something of a given width: A* over the cells, kept
/// away from walls, kerb-high steps and edges, then straightened where the way is clear.
class RoutePlanner {
 public:
  struct Clearance {
    /// Metres from the centre line to the nearest obstacle that must stay free.
    float least = 1.8f;
    /// Metres it would like to keep; closer cells cost more, so it keeps to the middle.
    float wanted = 4;
    /// The highest step between two neighbouring cells it can drive over.
    float step = 0.35f;
    /// Around the start and the goal any ground will do: a bay beside a shelter, a bus
    /// parked by a wall.
    float freeRadius = 6;
  };

  RoutePlanner(const GroundMap& map, Clearance clearance);

  /// From `from` to `to`, both ends included; empty when there is no way.
  std::vector<Ground> plan(Ground from, Ground to) const;
  /// Metres to the nearest obstacle from the cell under `p`.
  float clearanceAt(Ground p) const;

 private:
  void markObstacles();
  void measureClearance();
  bool passable(int cell, int start, int goal, float margin) const;
  bool clearLine(Ground a, Ground b, int start, int goal) const;
  std::vector<Ground> straighten(const std::vector<int>& cells, int start, int goal) const;

  const GroundMap& map_;
  Clearance clearance_;
  std::vector<float> distance_;  // metres to the nearest obstacle
};

}  // namespace bot

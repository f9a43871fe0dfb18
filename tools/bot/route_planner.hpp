#pragma once

#include <vector>

#include "tools/bot/dubins.hpp"
#include "tools/bot/ground_map.hpp"

namespace bot {

/// Finds a way over a ground map for something of a given width: A* over the cells, kept
/// away from walls, kerb-high steps and edges, on the streets where the map knows them and in
/// the lane on the right of each, then straightened where the way is clear.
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
    /// Keeps to the streets and their right lanes, where the map knows them.
    bool streets = true;
  };

  /// What a metre against the traffic costs, in metres: only to get out of or into a bay on
  /// the other side.
  static constexpr float kWrongSide = 8;

  RoutePlanner(const GroundMap& map, Clearance clearance);

  /// From `from` to `to`, both ends included; empty when there is no way.
  std::vector<Ground> plan(Ground from, Ground to) const;
  /// A way a vehicle that turns no tighter than `turnRadius` can drive: leaving `from`
  /// facing `fromFacing` and arriving at `to` facing `toFacing` (both of length 1), in arcs
  /// and straights of a few metres, forwards only. Empty when there is none. `cost`, when
  /// given, is what the way costs: its metres, dearer off the road, against the traffic and
  /// close to walls.
  std::vector<Ground> planDrive(Ground from, Ground fromFacing, Ground to, Ground toFacing,
                                float turnRadius, float* cost = nullptr) const;
  /// Metres to the nearest obstacle from the cell under `p`.
  float clearanceAt(Ground p) const;

 private:
  void markObstacles();
  void measureClearance();
  bool nearEnd(int cell, int start, int goal) const;
  bool passable(int cell, int start, int goal, float margin) const;
  /// What a metre costs beyond its length going `way` over `cell`: off the road, against the
  /// traffic, or away from the middle of its lane.
  float toll(int cell, Ground way) const;
  /// What a step onto `cell` going `way` costs per metre, with the room it keeps.
  float stepCost(int cell, Ground way) const;
  bool clearLine(Ground a, Ground b, int start, int goal) const;
  /// The first clear one of the direct ways from `from` to `to` (an arc, a straight and an
  /// arc): its points a few metres apart, `to` last, and what it costs; empty when none is.
  std::vector<Ground> shoot(Pose from, Pose to, float turnRadius, int start, int goal,
                            float& cost) const;
  std::vector<Ground> straighten(const std::vector<int>& cells, int start, int goal) const;

  const GroundMap& map_;
  Clearance clearance_;
  std::vector<float> distance_;  // metres to the nearest obstacle
};

}  // namespace bot

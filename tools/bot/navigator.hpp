#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tools/bot/route_planner.hpp"

namespace cb {
class World;
}

namespace bot {

/// Ways over the scene's fixed ground for the bus and for the player on foot, from one survey
/// of the ground around the places that matter, made again larger when a place lies outside.
class Navigator {
 public:
  explicit Navigator(cb::World& world) : world_(world) {}

  /// Takes in the places the level will go to; the next route surveys round all of them.
  void include(Ground place);
  /// A bus route on its own side of the street, leaving and arriving facing the ways given,
  /// turning no tighter than `turnRadius`; empty when there is none.
  std::vector<Ground> driveRoute(Ground from, Ground fromFacing, Ground to, Ground toFacing,
                                 float turnRadius);
  /// A bus route into a bay: to a point on the bay's line before it, then straight in to the
  /// bay's middle, `bayFacing` the way the bus stands in it; empty when there is none.
  std::vector<Ground> bayRoute(Ground from, Ground fromFacing, Ground bay, Ground bayFacing,
                               float turnRadius);
  /// The middle of a right-hand lane nearest to `near`, and the way its traffic goes; nothing
  /// where the map knows no streets.
  std::optional<std::pair<Ground, Ground>> laneNear(Ground near);
  /// A way on foot; the straight line when there is no better one.
  std::vector<Ground> walkRoute(Ground from, Ground to);

 private:
  void surveyIfNeeded();

  cb::World& world_;
  Ground low_{1e9f, 1e9f}, high_{-1e9f, -1e9f};
  bool stale_ = true;
  GroundMap map_;
  std::optional<RoutePlanner> bus_, walker_;
};

}  // namespace bot

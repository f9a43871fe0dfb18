#pragma once

#include <array>
#include <vector>

#include "tools/bot/ground.hpp"

namespace bot {

/// Where a vehicle stands and the way it faces: 0 north, growing clockwise.
struct Pose {
  Ground at;
  float angle = 0;
};

/// One piece of a way: full left (−1), straight (0) or full right (1), for `length` metres.
struct Piece {
  int turn = 0;
  float length = 0;
};
using ArcLineArc = std::array<Piece, 3>;

/// The forward ways from `from` to `to` for a vehicle turning no tighter than `radius`, each
/// an arc, a straight and an arc; the shortest first.
std::vector<ArcLineArc> arcLineArcs(Pose from, Pose to, float radius);
/// Where a vehicle ends that drives `length` metres of `piece` from `from`.
Pose drive(Pose from, Piece piece, float length, float radius);

}  // namespace bot

#pragma once

#include "engine/core/math.hpp"

namespace bot {

/// A point or a direction on the ground: the world's x, and its z in `y`.
using Ground = cb::Vec2;

inline Ground onGround(cb::Vec3 v) { return {v.x, v.z}; }
inline float dot(Ground a, Ground b) { return a.x * b.x + a.y * b.y; }
/// Positive when `b` lies to the left of `a`, seen from above with z forward and x right.
inline float cross(Ground a, Ground b) { return a.x * b.y - a.y * b.x; }
inline Ground unit(Ground v) {
  const float length = v.length();
  return length > 1e-6f ? v / length : Ground{};
}
/// The right of a heading: with z forward, x is to the right.
inline Ground rightOf(Ground heading) { return {heading.y, -heading.x}; }

}  // namespace bot

#include "tools/bot/dubins.hpp"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

constexpr float kTwoPi = 6.2831853f;

Ground ahead(float angle) { return {std::sin(angle), std::cos(angle)}; }
// An angle as the part of a whole turn it goes round, from 0 up to the whole turn.
float around(float angle) {
  const float a = std::fmod(angle, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

Pose drive(Pose from, Piece piece, float length, float radius) {
  if (piece.turn == 0) return {from.at + ahead(from.angle) * length, from.angle};
  // Round the centre of the turn, which lies `radius` off to the side turned to.
  const float side = static_cast<float>(piece.turn);
  const Ground centre = from.at + rightOf(ahead(from.angle)) * (side * radius);
  const float angle = from.angle + side * length / radius;
  return {centre - rightOf(ahead(angle)) * (side * radius), angle};
}

std::vector<ArcLineArc> arcLineArcs(Pose from, Pose to, float radius) {
  std::vector<ArcLineArc> ways;
  for (const int first : {-1, 1})
    for (const int last : {-1, 1}) {
      const Ground c0 = from.at + rightOf(ahead(from.angle)) * (first * radius);
      const Ground c1 = to.at + rightOf(ahead(to.angle)) * (last * radius);
      const Ground v = c1 - c0;
      const float d = v.length();
      Ground along;
      float straight = 0;
      if (first == last) {
        along = d > 1e-4f ? v / d : ahead(from.angle);
        straight = d;
      } else {
        // Across from one turn to the other: the straight crosses the line between centres.
        if (d < 2 * radius) continue;
        straight = std::sqrt(d * d - 4 * radius * radius);
        const Ground u = v / d;
        along = u * (straight / d) + rightOf(u) * (2 * first * radius / d);
      }
      const float angle = std::atan2(along.x, along.y);
      ways.push_back({Piece{first, radius * around(first * (angle - from.angle))},
                      Piece{0, straight}, Piece{last, radius * around(last * (to.angle - angle))}});
    }
  const auto length = [](const ArcLineArc& w) { return w[0].length + w[1].length + w[2].length; };
  std::sort(ways.begin(), ways.end(),
            [&](const ArcLineArc& a, const ArcLineArc& b) { return length(a) < length(b); });
  return ways;
}

}  // namespace bot

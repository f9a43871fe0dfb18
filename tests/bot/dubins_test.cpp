// The direct ways between two poses, an arc, a straight and an arc: driving the pieces of
// each ends where and as the way was asked to, and the first is the shortest.
#include "tools/bot/dubins.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kRadius = 10;
constexpr float kDeg = 3.14159265f / 180;

struct Trip {
  const char* what;
  bot::Pose from, to;
  float shortest;  // metres, worked out by hand; NaN where that is not easy
};

TEST(ArcLineArcs, EachEndsAtTheGoalFacingItsWayAndTheFirstIsTheShortest) {
  const Trip trips[] = {
      {"straight on", {{0, 0}, 0}, {{0, 30}, 0}, 30},
      {"a quarter turn right", {{0, 0}, 0}, {{10, 10}, 90 * kDeg}, 5 * 3.14159265f},
      {"a quarter turn left, then on", {{0, 0}, 0}, {{-30, 10}, -90 * kDeg}, 20 + 5 * 3.14159265f},
      {"back the other way, a lane over", {{0, 0}, 0}, {{-20, 0}, 180 * kDeg}, 10 * 3.14159265f},
      {"a step to the side", {{0, 0}, 0}, {{4, 40}, 0}, NAN},
  };
  for (const Trip& t : trips) {
    SCOPED_TRACE(t.what);
    const auto ways = bot::arcLineArcs(t.from, t.to, kRadius);
    ASSERT_FALSE(ways.empty());
    float previous = 0;
    for (const bot::ArcLineArc& way : ways) {
      bot::Pose at = t.from;
      float length = 0;
      for (const bot::Piece& piece : way) {
        EXPECT_GE(piece.length, 0);
        at = bot::drive(at, piece, piece.length, kRadius);
        length += piece.length;
      }
      EXPECT_LT((at.at - t.to.at).length(), 1e-3f);
      EXPECT_NEAR(std::remainder(at.angle - t.to.angle, 2 * 3.14159265f), 0, 1e-3f);
      EXPECT_GE(length, previous - 1e-4f);
      previous = length;
    }
    float first = 0;
    for (const bot::Piece& piece : ways.front()) first += piece.length;
    if (!std::isnan(t.shortest)) {
      EXPECT_NEAR(first, t.shortest, 1e-2f);
    }
  }
}

}  // namespace

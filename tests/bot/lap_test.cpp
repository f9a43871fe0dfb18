// A traffic car's lap round a block, measured along the way it drives.
#include "tools/bot/lap.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace {

struct Point {
  const char* what;
  bot::Ground near;
  float along;
};

TEST(Lap, MeasuresAlongTheWayRoundAndGoesOnPastItsEnd) {
  cb::World world;
  auto& path = world.scene().createObject("Lane").addComponent<cb::WaypointPath>();
  // A square block 60 m a side, driven clockwise seen from above: north, east, south, west.
  path.points = {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}, {60, 0, 0}};
  path.closed = true;
  const bot::Lap lap(path);
  EXPECT_FLOAT_EQ(lap.length(), 240);
  const Point points[] = {
      {"on the first side", {1, 20}, 20},
      {"past the first corner", {30, 62}, 90},
      {"on the closing side, back to the start", {30, -1}, 210},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    EXPECT_NEAR(lap.along(p.near), p.along, 1e-3f);
  }
  struct Stop {
    float metres;
    bot::Ground at, way;
  };
  const Stop stops[] = {
      {30, {0, 30}, {0, 1}},
      {150, {60, 30}, {0, -1}},
      {240 + 70, {10, 60}, {1, 0}},  // a lap on
      {-30, {30, 0}, {-1, 0}},       // before the start: the end of the lap before
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.metres);
    EXPECT_LT((lap.pointAt(s.metres) - s.at).length(), 1e-3f);
    EXPECT_LT((lap.wayAt(s.metres) - s.way).length(), 1e-3f);
  }
}

}  // namespace

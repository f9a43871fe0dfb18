// Routes over the real city, surveyed from its colliders, between the bays of its bus stops.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/scene_file.hpp"
#include "tools/bot/navigator.hpp"

namespace {

// The city's street middle lines: avenues run north at these x, streets east at these z,
// each 12 m wide.
constexpr float kAvenues[] = {0, 64, 128, 192};
constexpr float kStreets[] = {0, 64, 128};

struct Trip {
  const char* what;
  bot::Ground from, fromFacing, to, toFacing;
};

constexpr bot::Ground kNorth{0, 1}, kEast{1, 0}, kSouth{0, -1}, kWest{-1, 0};
constexpr float kBusTurn = 10;  // metres: the bus turns at 9.9 m at the most

// Metres right of the middle line of the street a point is on, seen going `way` along it;
// NaN on a crossing, off the streets, or going across.
float rightOfMiddle(bot::Ground p, bot::Ground way) {
  const auto near = [](float v, std::span<const float> lines) {
    for (const float line : lines)
      if (std::abs(v - line) <= 6) return line;
    return NAN;
  };
  const float avenue = near(p.x, kAvenues), street = near(p.y, kStreets);
  if (!std::isnan(avenue) && std::isnan(street) && std::abs(way.y) > 0.9f)
    return (p.x - avenue) * (way.y > 0 ? 1 : -1);
  if (!std::isnan(street) && std::isnan(avenue) && std::abs(way.x) > 0.9f)
    return (street - p.y) * (way.x > 0 ? 1 : -1);
  return NAN;
}

TEST(CityRoutes, KeepToTheRightLaneOfEachStreet) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  ASSERT_TRUE(cb::instantiatePrefab(world.scene(), "city/city", nullptr, CITYBUS_CONTENT_DIR));
  world.frame(cb::Time::kFixedStep);  // colliders join the simulation at a physics step
  bot::Navigator navigator(world);
  // From the bay of one stop to the point 18 m before the next stop's bay, on its lane.
  const Trip trips[] = {
      {"Stop1 round the corner to Stop2", {67.5f, 30}, kNorth, {78, 60.5f}, kEast},
      {"Stop1 to Stop3 by the hotel", {67.5f, 30}, kNorth, {124.5f, 114}, kSouth},
      {"Stop2 across the city to Stop7", {96, 60.5f}, kEast, {-3.5f, 50}, kSouth},
      {"Stop4 to Stop5 at the far corner", {32, 131.5f}, kWest, {142, -3.5f}, kEast},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.what);
    const auto route =
        navigator.driveRoute(trip.from, trip.fromFacing, trip.to, trip.toFacing, kBusTurn);
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front(), trip.from);
    EXPECT_EQ(route.back(), trip.to);
    // Every metre along a street, away from the ends, in the lane on the right.
    int metres = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
      const bot::Ground a = route[i - 1], way = bot::unit(route[i] - a);
      for (float t = 0; t < (route[i] - a).length(); t += 1) {
        const bot::Ground p = a + way * t;
        if ((p - trip.from).length() < 10 || (p - trip.to).length() < 10) continue;
        const float right = rightOfMiddle(p, way);
        if (std::isnan(right)) continue;
        ++metres;
        // The lane's middle is 3 m right; a bus swings wide of it round a corner.
        EXPECT_TRUE(right >= 1.0f && right <= 5.0f) << p.x << ", " << p.y << ": " << right;
      }
    }
    EXPECT_GT(metres, 10);
  }
}

}  // namespace

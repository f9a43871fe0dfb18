/*
 * Lets the city's traffic and walkers run for simulated minutes with no player and watches where
 * they go. SetUp loads a scene made of two prefabs, gathers the objects that follow paths and runs
 * one frame before a test starts measuring. The tests then step the world themselves and judge by
 * positions: gaps between cars, entries into junctions against the signal shown, and distance from
 * the roads. The road checks rest on a grid with lines every 64 units, so a change to that layout
 * has to be matched here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "platform/art/models/traffic_signal.hpp"
#include "platform/paths/path_follower.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

constexpr const char* kCity = R"({"objects": [
  {"prefab": "city/city", "overrides": {"EastEdge": {"active": false}}},
  {"prefab": "city/stunt_park"}
]})";

// The city and the free-driving district on their own, their traffic and people at work.
struct City : ::testing::Test {
  cb::World world;
  // Both lists point at objects owned by the scene, so they are good only as long as `world` keeps
  // it loaded.
  std::vector<cb::Object*> cars;
  std::vector<cb::Object*> people;

  void SetUp() override {
    cb::Log::clearRecent();
    ASSERT_TRUE(cb::loadSceneText(kCity, "city.json", world.scene(), CITYBUS_CONTENT_DIR));
    for (cb::Object* o : world.scene().findPath("City/Traffic")->children())
      if (o->getComponent<cb::PathFollower>()) cars.push_back(o);
    for (cb::Object* o : world.scene().findPath("City/People")->children())
      if (o->getComponent<cb::PathFollower>()) people.push_back(o);
    world.frame(kFrame);
  }
  static cb::Vec3 at(const cb::Object* o) { return o->transform().position(); }
};

TEST_F(City, LoadsWithoutAnErrorLine) {
  EXPECT_GE(cars.size(), 20u);
  EXPECT_GE(people.size(), 12u);
  for (const cb::LogLine& line : cb::Log::recent())
    EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
}

// Cars are 4.8 m long and 1.9 m wide: two whose centres come within 2 m have met.
TEST_F(City, TrafficKeepsGoingRoundAndNoCarDrivesIntoAnother) {
  std::vector<cb::Vec3> start, last;
  std::vector<float> driven(cars.size(), 0);
  for (const cb::Object* c : cars) start.push_back(at(c));
  last = start;
  float closest = 1e9f;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    world.frame(kFrame);
    // Positions are compared ten times a second rather than in each frame, which keeps the
    // pairwise check affordable. Summing straight steps between samples can only understate the
    // distance driven, never inflate it.
    if (frame % 6) continue;
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const cb::Vec3 p = at(cars[i]);
      driven[i] += (p - last[i]).length();
      last[i] = p;
      for (std::size_t j = i + 1; j < cars.size(); ++j)
        closest = std::min(closest, (p - at(cars[j])).length());
    }
  }
  EXPECT_GT(closest, 2.0f);
  for (std::size_t i = 0; i < cars.size(); ++i)
    EXPECT_GT(driven[i], 300.0f) << cars[i]->name();  // round its block more than once
}

// The way a car drives, as the signals are named: North, South, East or West.
const char* wayOf(const cb::Object& car) {
  const cb::Vec3 f = car.transform().forward();
  // The larger horizontal part decides: a forward of (0.6, 0, 0.8) counts as North.
  if (std::abs(f.z) > std::abs(f.x)) return f.z > 0 ? "North" : "South";
  return f.x > 0 ? "East" : "West";
}

TEST_F(City, CarsWaitAtRedAndNoneDrivesIntoACrossingAgainstIt) {
  // Remembers whether each car was in a junction in the previous frame, so that a crossing counts
  // once, on entry, and the signal is not checked again if it turns red while the car is inside.
  std::vector<bool> inside(cars.size(), false);
  int held = 0, crossed = 0;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    world.frame(kFrame);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const cb::Vec3 p = at(cars[i]);
      // Finds the nearest crossing of the grid. For p.x = 130, 130 / 64 rounds to 2, so jx is 128
      // and the car is 2 units from it; jx / 64 = 2 then becomes the first number in the
      // junction's name.
      const float jx = std::round(p.x / 64) * 64, jz = std::round(p.z / 64) * 64;
      const bool now = std::abs(p.x - jx) < 6 && std::abs(p.z - jz) < 6;
      if (now && !inside[i]) {
        ++crossed;
        const std::string junction = "City/Junctions/Junction" + std::to_string(int(jx / 64)) +
                                     "_" + std::to_string(int(jz / 64)) + "/Signal" +
                                     wayOf(*cars[i]);
        const auto* signal = world.scene().findPath(junction)->getComponent<cb::TrafficSignal>();
        EXPECT_NE(signal->state, cb::TrafficSignal::State::Red)
            << cars[i]->name() << " into " << junction << " at " << frame * kFrame << " s";
      }
      inside[i] = now;
      // Adds one for each paused car in each frame, so 1000 amounts to nearly 17 seconds of
      // waiting summed over all cars.
      held += cars[i]->getComponent<cb::PathFollower>()->paused();
    }
  }
  // Without these minimums the test would also pass in a city where no car reached a junction or
  // ever stopped.
  EXPECT_GT(crossed, 100);
  EXPECT_GT(held, 1000);  // car-frames spent waiting at a line
}

TEST_F(City, PeopleWalkThePavementsAndStayOffTheRoads) {
  std::vector<cb::Vec3> start;
  for (const cb::Object* p : people) start.push_back(at(p));
  for (int frame = 0; frame < 30 * 60; ++frame) world.frame(kFrame);
  for (std::size_t i = 0; i < people.size(); ++i) {
    const cb::Vec3 p = at(people[i]);
    // Measured in a straight line from the start, so walking to and fro on one spot does not
    // count.
    EXPECT_GT((p - start[i]).length(), 5.0f) << people[i]->name();
    // Roads lie within 6 m of the lines x = 64 k and z = 64 k.
    const float offX = std::abs(std::remainder(p.x, 64.0f));
    // std::remainder gives the signed distance to the nearest multiple of 64: 70 gives 6 and 60
    // gives -4. The smaller of the two offsets must exceed 6, as being near either set of lines
    // means standing on a road.
    const float offZ = std::abs(std::remainder(p.z, 64.0f));
    EXPECT_GT(std::min(offX, offZ), 6.0f) << people[i]->name();
  }
}

}  // namespace

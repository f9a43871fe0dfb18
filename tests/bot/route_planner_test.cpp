// The route planner over a ground map surveyed from a small yard built in the test: a floor,
// walls, a kerb, a ledge and a parked body.
#include "tools/bot/route_planner.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

// A floor 60 m square, top at y = 0, surveyed at half-metre cells.
struct Floor {
  cb::World world;

  void block(const std::string& name, cb::Vec3 centre, cb::Vec3 size, bool body = false) {
    cb::Object& o = world.scene().createObject(name);
    o.transform().setPosition(centre);
    o.addComponent<cb::BoxCollider>().size = size;
    if (body) o.addComponent<cb::Rigidbody>().isKinematic = true;
  }
  Floor() { block("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
  std::vector<bot::Ground> plan(bot::Ground from, bot::Ground to) {
    world.frame(cb::Time::kFixedStep);  // colliders join the simulation at a physics step
    map = bot::GroundMap::survey(world, {{-30, -30}, {30, 30}, 0.5f}, 20, 40);
    planner.emplace(map, clearance);
    return planner->plan(from, to);
  }
  // Every point of the route, a quarter metre apart, keeps the least clearance.
  void expectClear(const std::vector<bot::Ground>& route) {
    for (std::size_t i = 1; i < route.size(); ++i)
      for (float t = 0; t <= 1; t += 0.05f) {
        const bot::Ground p = route[i - 1] + (route[i] - route[i - 1]) * t;
        if ((p - route.front()).length() < clearance.freeRadius ||
            (p - route.back()).length() < clearance.freeRadius)
          continue;
        EXPECT_GE(planner->clearanceAt(p), clearance.least) << p.x << ", " << p.y;
      }
  }

  bot::RoutePlanner::Clearance clearance{
      .least = 1.8f, .wanted = 3, .step = 0.35f, .freeRadius = 3};
  bot::GroundMap map;
  std::optional<bot::RoutePlanner> planner;
};

struct Yard : ::testing::Test, Floor {
  // A wall across the yard with a gap at its east end, x from 10 to 30.
  Yard() { block("Wall", {-10, 1.5f, 0}, {40, 3, 1}); }
};

TEST_F(Yard, GoesRoundAWallThroughItsGap) {
  const auto route = plan({-10, -15}, {-10, 15});
  ASSERT_GE(route.size(), 3u);
  expectClear(route);
  float east = -30;
  for (const bot::Ground& p : route) east = std::max(east, p.x);
  EXPECT_GT(east, 11.8f);  // through the gap, not over the wall
  EXPECT_EQ(route.front(), (bot::Ground{-10, -15}));
  EXPECT_EQ(route.back(), (bot::Ground{-10, 15}));
}

TEST(Steps, DrivesOverAKerbButNotUpALedge) {
  struct Case {
    const char* what;
    float height;
    bool across;  // whether the way goes straight across
  };
  const Case cases[] = {{"kerb", 0.15f, true}, {"ledge", 0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Floor yard;
    // A step across the whole yard, between the start and the goal.
    yard.block("Step", {0, c.height / 2, -12}, {60, c.height, 8});
    const auto route = yard.plan({0, -25}, {0, 0});
    if (c.across) {
      ASSERT_EQ(route.size(), 2u);
    } else {
      EXPECT_TRUE(route.empty());
    }
  }
}

TEST_F(Yard, LooksThroughBodiesThatMove) {
  block("ParkedBus", {20, 1.5f, 0}, {20, 3, 3}, true);  // fills the gap
  const auto route = plan({-10, -15}, {-10, 15});
  EXPECT_FALSE(route.empty());
}

TEST_F(Yard, FindsNoWayToAWalledInGoal) {
  block("North", {0, 1.5f, 8}, {12, 3, 1});
  block("South", {0, 1.5f, 2}, {12, 3, 1});
  block("West", {-6, 1.5f, 5}, {1, 3, 7});
  block("East", {6, 1.5f, 5}, {1, 3, 7});
  EXPECT_TRUE(plan({-20, -20}, {0, 5}).empty());
}

TEST_F(Yard, DrivesRoundTheWallAndArrivesOnTheGoalFacingItsWay) {
  plan({0, 0}, {0, 0});  // surveys the yard
  struct Case {
    const char* what;
    bot::Ground from, fromFacing, to, toFacing;
  };
  const Case cases[] = {
      {"round the wall's east end, facing west", {-10, -15}, {0, 1}, {-10, 15}, {-1, 0}},
      {"on this side, turned about", {-15, -20}, {1, 0}, {-5, -8}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto route = planner->planDrive(c.from, c.fromFacing, c.to, c.toFacing, 6);
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.back(), c.to);
    const bot::Ground last = bot::unit(route.back() - route[route.size() - 2]);
    EXPECT_GT(bot::dot(last, c.toFacing), std::cos(3 * cb::kDegToRad));
    expectClear(route);
  }
}

}  // namespace

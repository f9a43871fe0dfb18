// The driver on the demo street: a real bus on Bullet, driven with fingers on the pedals and
// the arrows, to points down the street.
#include "tools/bot/driver.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "tools/bot/navigator.hpp"
#include "tools/bot/scene_index.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

struct StreetDriver : ::testing::Test {
  cb::World world;
  bot::Fingers fingers{world};
  bot::SceneIndex scene{world};
  bot::DrivingControls controls{scene, fingers};
  bot::Driver driver{controls};

  void SetUp() override {
    cb::useContent(world, CITYBUS_CONTENT_DIR);
    ASSERT_TRUE(world.scenes().loadScene("StreetDemo"));
    world.frame(kFrame);
  }
  cb::VehicleController& bus() {
    return *world.scene().findPath("Cars/Bus")->getComponent<cb::VehicleController>();
  }
  bot::Ground busAt() { return bot::onGround(bus().object().transform().position()); }
  // Drives until the bus stands at the route's end, for at most `seconds` of game time.
  bool driveFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      fingers.beforeFrame();
      if (driver.drive(bus(), kFrame)) return true;
      world.frame(kFrame);
    }
    return false;
  }
};

struct Destination {
  const char* what;
  bot::Ground goal;
};

TEST_F(StreetDriver, DrivesToEachPointAndStopsOnIt) {
  // The bus starts at (3, −2) facing +z; the street is 12 m wide, x from −6 to 6.
  const Destination destinations[] = {
      {"straight on, 50 m", {3, 48}},
      {"into the other lane", {-3, 90}},
      {"back to the first lane", {3, 130}},
  };
  for (const Destination& d : destinations) {
    SCOPED_TRACE(d.what);
    driver.follow({busAt(), d.goal}, true);
    ASSERT_TRUE(driveFor(40));
    EXPECT_LT((busAt() - d.goal).length(), 1.5f);
    EXPECT_LT(std::abs(bus().forwardSpeed()), 0.3f);
    EXPECT_GT(bus().object().transform().up().y, 0.95f);
  }
}

TEST_F(StreetDriver, WaitsBehindACarStandingInItsLaneAndGoesOnWhenItHasGone) {
  cb::Object& van = world.scene().createObject("StoppedVan");
  van.transform().setPosition({3, 1, 30});
  van.addComponent<cb::BoxCollider>().size = {2, 2, 5};
  van.addComponent<cb::Rigidbody>().isKinematic = true;
  driver.follow({busAt(), {3, 60}}, true);
  EXPECT_FALSE(driveFor(20));
  // Stopped short of it: the bus's front (6 m ahead of its middle) a gap away from the van's
  // back (2.5 m behind its middle).
  const float gap = (30 - 2.5f) - (busAt().y + 6);
  EXPECT_GT(gap, 1.0f);
  EXPECT_LT(gap, 6.0f);
  EXPECT_LT(std::abs(bus().forwardSpeed()), 0.3f);
  van.setActive(false);
  EXPECT_TRUE(driveFor(30));
  EXPECT_LT((busAt() - bot::Ground{3, 60}).length(), 1.5f);
}

TEST_F(StreetDriver, BacksOffForTheTimeAskedBeforeAskingForANewRoute) {
  driver.follow({busAt(), {3, 20}}, true);
  ASSERT_TRUE(driveFor(30));
  const bot::Ground before = busAt();
  driver.backUp(3);
  float backing = 0;
  for (; backing < 10 && !driver.stuck(); backing += kFrame) {
    fingers.beforeFrame();
    driver.drive(bus(), kFrame);
    world.frame(kFrame);
  }
  EXPECT_NEAR(backing, 3, 0.1f);
  EXPECT_LT(busAt().y, before.y - 2);
}

TEST_F(StreetDriver, DrivesIntoABayOffItsLineStraightAlongTheLine) {
  // The bay 1.4 m left of the bus's line, 28 m on: the bus ends in it, and straight.
  bot::Navigator navigator(world);
  const bot::Ground bay{1.6f, 26};
  const auto route = navigator.bayRoute(busAt(), {0, 1}, bay, {0, 1}, bot::turnRadiusOf(bus()));
  ASSERT_GE(route.size(), 2u);
  driver.follow(route, true, bot::kIntoBay);
  ASSERT_TRUE(driveFor(30));
  const bot::Ground facing = bot::unit(bot::onGround(bus().object().transform().forward()));
  EXPECT_LT(std::abs(busAt().x - bay.x), 0.3f);
  EXPECT_LT(std::abs(facing.x), std::sin(2 * cb::kDegToRad));
}

}  // namespace

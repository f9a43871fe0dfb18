#include "scene_test.hpp"

namespace {

// The street demo played headless with fingers on its on-screen pedals and arrows.
struct StreetDemo : cbtest::SceneTest {
  void SetUp() override { ASSERT_TRUE(load("StreetDemo")); }
  cb::Transform& bus() { return at("Cars/Bus").transform(); }
};

TEST_F(StreetDemo, LoadsWithoutAnErrorLine) {
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
}

TEST_F(StreetDemo, ThePedalsDriveAndStopTheBusAndTheArrowsSteerIt) {
  const cb::Vec3 start = bus().position();
  play(
      "wait 1\n"
      "press 1 1170 600\nwait 4\nexpect store float BusSpeed > 4\nrelease 1\n"
      "press 2 1020 610\nwait 5\nrelease 2\nexpect store float BusSpeed < 0.5\n");
  const cb::Vec3 stopped = bus().position();
  EXPECT_GT(stopped.z - start.z, 5.0f);  // forward is down the street
  EXPECT_NEAR(stopped.x, start.x, 0.5f);
  play("press 3 110 610\npress 1 1170 600\nwait 3\nrelease 1\nrelease 3\n");
  EXPECT_LT(bus().position().x, stopped.x - 0.5f);  // the left arrow turned it left
  EXPECT_GT(bus().up().y, 0.95f);
}

}  // namespace

#include "platform/vehicle/vehicle_camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

using cb::Vec3;

namespace {

struct Camera : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60;
  cb::World world;
  cb::Object& target = world.scene().createObject("Bus");
  cb::Object& camera = world.scene().createObject("Main Camera");
  cb::VehicleCamera& follow = camera.addComponent<cb::VehicleCamera>();

  Camera() {
    target.addComponent<cb::Rigidbody>().isKinematic = true;
    follow.target = &target;
    follow.distance = 10;
    follow.height = 4;
  }
  // Slides the target sideways along +x while it faces +z.
  void slide(float seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      target.transform().translate({5 * kFrame, 0, 0}, cb::Space::World);
      world.frame(kFrame);
    }
  }
  Vec3 offset() const { return camera.transform().position() - target.transform().position(); }
};

TEST_F(Camera, FollowingTheVelocityItSitsBehindTheDirectionOfTravel) {
  follow.followVelocity = true;
  slide(4);
  EXPECT_NEAR(offset().x, -10, 0.3f);
  EXPECT_NEAR(offset().z, 0, 0.3f);
  EXPECT_NEAR(offset().y, 4, 0.05f);
  const Vec3 look = camera.transform().forward();
  EXPECT_GT(look.x, 0.9f) << "it looks at the target";
}

TEST_F(Camera, OtherwiseItSitsBehindTheWayTheTargetFaces) {
  follow.followVelocity = false;
  slide(4);
  EXPECT_NEAR(offset().x, 0, 0.05f);
  EXPECT_NEAR(offset().z, -10, 0.05f);
}

TEST_F(Camera, TurnsAfterItsTargetSmoothlyAndTakesDistanceAtOnce) {
  follow.followVelocity = false;
  world.frame(kFrame);
  EXPECT_NEAR(offset().z, -10, 1e-3f) << "the first frame places it";
  target.transform().setEulerAngles({0, 90, 0});
  world.frame(kFrame);
  EXPECT_LT(offset().x, -0.1f) << "on its way round";
  EXPECT_LT(offset().z, -8) << "but not there yet";
  for (int i = 0; i < 300; ++i) world.frame(kFrame);
  EXPECT_NEAR(offset().x, -10, 0.05f);
  follow.distance = 14;
  world.frame(kFrame);
  EXPECT_NEAR(offset().x, -14, 0.05f);
}

TEST_F(Camera, MovesTheCameraObjectItNamesAndStopsWithoutATarget) {
  cb::Object& rig = world.scene().createObject("Rig");
  auto& other = rig.addComponent<cb::VehicleCamera>();
  cb::Object& lens = world.scene().createObject("Lens");
  other.target = &target;
  other.cameraObject = &lens;
  follow.target = nullptr;
  const Vec3 still = camera.transform().position();
  world.frame(kFrame);
  EXPECT_EQ(camera.transform().position(), still);
  EXPECT_EQ(rig.transform().position(), Vec3{});
  EXPECT_NEAR(lens.transform().position().z, -other.distance, 1e-3f);
}

}  // namespace

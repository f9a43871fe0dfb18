/*
 * Drives a chase camera behind a hand-moved target in a world without ground and checks where it
 * ends up, one 1/60 s frame at a time. The fixture wires the camera to a target at the origin; a
 * test then sets options, runs frames and reads offset(), the camera's position relative to the
 * target. With distance 10, height 4 and a target facing +z, the settled offset is (0, 4, -10).
 */
#include "platform/vehicle/vehicle_camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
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
    // Kinematic, so gravity does not pull the target down and the tests alone decide where it
    // stands.
    target.addComponent<cb::Rigidbody>().isKinematic = true;
    follow.target = &target;
    follow.distance = 10;
    follow.height = 4;
  }
  // Slides the target sideways along +x while it faces +z.
  void slide(float seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      // Moved before the frame runs, so the camera sees the new place in that same frame; 5 *
      // kFrame a frame makes 5 m/s.
      target.transform().translate({5 * kFrame, 0, 0}, cb::Space::World);
      world.frame(kFrame);
    }
  }
  Vec3 offset() const { return camera.transform().position() - target.transform().position(); }
};

TEST_F(Camera, FollowingTheVelocityItSitsBehindTheDirectionOfTravel) {
  follow.followVelocity = true;
  slide(4);
  // Travel is along +x, so behind is -x, though the target still faces +z.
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
  // Facing +x now, the target wants its camera at x = -10, a quarter circle from where it stands.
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
  // The target stands at z = 0, so the lens lands at minus the default distance, which this test
  // leaves alone.
  EXPECT_NEAR(lens.transform().position().z, -other.distance, 1e-3f);
}

// A lamp post between the bus and where the camera should be: the camera comes in ahead of
// it at once, and eases back out once the post is gone.
TEST_F(Camera, ComesInAheadOfWhatBlocksTheViewAndEasesBackOut) {
  follow.followVelocity = false;
  // Its own body does not block the view, even a part of it the view passes.
  cb::Object& spoiler = world.scene().createObject("Spoiler", &target);
  spoiler.transform().setLocalPosition({0, 3.25f, -7.5f});
  spoiler.addComponent<cb::BoxCollider>().size = {2.5f, 1, 1};
  cb::Object& post = world.scene().createObject("Lamp");
  post.transform().setPosition({0, 2, -6});
  post.addComponent<cb::BoxCollider>().size = {0.4f, 6, 0.4f};
  world.frame(kFrame);
  world.frame(kFrame);
  const Vec3 look{0, follow.lookHeight, 0};
  const Vec3 wanted{0, 4, -10};
  const Vec3 at = camera.transform().position();
  // The post is 0.4 deep around z = -6, so its near face is at -5.8; the camera must stand between
  // that and -5.
  EXPECT_GT(at.z, -6 + 0.2f) << "in front of the post";
  EXPECT_LT(at.z, -5);
  // Both directions are scaled to length 1, so they can be compared although the camera stands
  // closer than wanted.
  const Vec3 dir = (at - look) * (1 / (at - look).length());
  const Vec3 full = (wanted - look) * (1 / (wanted - look).length());
  EXPECT_NEAR(dir.y, full.y, 1e-3f) << "on the line it would see along";
  EXPECT_NEAR(dir.z, full.z, 1e-3f);
  world.destroy(post);
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_GT(offset().z, -8) << "not out at once";
  for (int i = 0; i < 240; ++i) world.frame(kFrame);
  EXPECT_NEAR(offset().z, -10, 0.02f);
  EXPECT_NEAR(offset().y, 4, 0.02f);
}

TEST_F(Camera, ATriggerOrAnotherLayerDoesNotBlockTheView) {
  follow.followVelocity = false;
  cb::Object& zone = world.scene().createObject("Zone");
  zone.transform().setPosition({0, 2, -6});
  zone.addComponent<cb::BoxCollider>().isTrigger = true;
  cb::Object& car = world.scene().createObject("Car");
  car.setLayer(3);
  car.transform().setPosition({0, 3, -8});
  car.addComponent<cb::BoxCollider>().size = {2, 2, 2};
  // Clears bit 3, so the car on layer 3 is left out while the other layers still count.
  follow.obstacleLayers = ~(1 << 3);
  for (int i = 0; i < 3; ++i) world.frame(kFrame);
  EXPECT_NEAR(offset().z, -10, 1e-3f);
}

}  // namespace

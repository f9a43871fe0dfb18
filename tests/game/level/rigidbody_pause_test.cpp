/*
 * Drives a bus into a ramp trigger and checks the slow-motion show that follows: a short wait, a
 * camera pull-back at a fifth of normal speed, then a return to full speed. The fixture wires bus,
 * ramp, camera and level controller together. The tests read the show's progress from its own
 * flags, the time scale and the reset button, which stays hidden until the show ends. Other tests
 * cover a pause in mid-show, the first frame's camera distance, the spinning target and the
 * freezing of the body.
 */
#include "game/level/rigidbody_pause.hpp"

#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.hpp"
#include "engine/render/components/camera.hpp"
#include "level_fixture.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace {

// A bus body rolling without gravity into a ramp's trigger, the follow camera on the main
// camera, and the level controller whose reset button the show hides.
struct SlowMotion : leveltest::LevelScene {
  cb::Object& bus = make("Bus");
  cb::Rigidbody& body = bus.addComponent<cb::Rigidbody>();
  cb::BoxCollider& box = bus.addComponent<cb::BoxCollider>();
  game::RigidbodyPause& show = bus.addComponent<game::RigidbodyPause>();
  // Both the follow camera's target and the show's car1com, so the object the show spins is the
  // one the camera follows. As a child of the bus it travels along with it.
  cb::Object& target = make("CameraTarget", true, &bus);
  cb::Object& cameraObject = make("Main Camera");
  cb::Camera& camera = cameraObject.addComponent<cb::Camera>();
  cb::VehicleCamera& follow = cameraObject.addComponent<cb::VehicleCamera>();
  cb::Object& resetButton = make("ResetButton");
  cb::Object& ramp = make("Ramp");
  cb::BoxCollider& rampTrigger = ramp.addComponent<cb::BoxCollider>();
  game::GameplayScript& controller = level({600});

  SlowMotion() {
    body.useGravity = false;
    camera.main = true;
    follow.target = &target;
    follow.distance = 8;
    show.car1com = &target;
    show.startingdistance = 8;
    show.enddistance = 12;
    controller.resetbutton = &resetButton;
    ramp.setTag("stunt");
    ramp.transform().setPosition({0, 0, 40});
    rampTrigger.isTrigger = true;
    rampTrigger.size = {6, 4, 2};
  }
  /// Drives the bus into the ramp and returns once the trigger has fired.
  void hitTheRamp() {
    // The bus starts 5 units short of the ramp's centre, and the trigger is 2 deep, so its near
    // face is at z = 39. The loop is capped at 120 frames so that a ramp that never fires ends in
    // a failed assertion and not in an endless wait.
    body.setVelocity({0, 0, 20});
    bus.transform().setPosition({0, 0, 35});
    for (int i = 0; i < 120 && resetButton.activeSelf(); ++i) frames(1);
    ASSERT_FALSE(resetButton.activeSelf()) << "the ramp fired";
  }
  double scaled() const { return world.time().time(); }
  double real() const { return world.time().unscaledTime(); }
};

TEST_F(SlowMotion, TheShowWaitsPullsBackRunsAtAFifthAndEndsInScaledTime) {
  hitTheRamp();
  const double fired = scaled(), firedReal = real();
  EXPECT_FALSE(rampTrigger.enabled()) << "a ramp fires once";
  while (!show.iscommove) frames(1);
  EXPECT_NEAR(scaled() - fired, 0.4, 0.02);
  EXPECT_FALSE(follow.followVelocity);
  EXPECT_EQ(world.time().timeScale(), 1) << "slow motion begins on the next frame";
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.2f);
  EXPECT_GT(follow.distance, 8);
  while (!show.isdistancefar) frames(1);
  EXPECT_NEAR(scaled() - fired, 1.3, 0.02);
  EXPECT_FLOAT_EQ(follow.distance, 12) << "pulled back as far as enddistance";
  while (!resetButton.activeSelf()) frames(1);
  EXPECT_NEAR(scaled() - fired, 1.9, 0.02);
  // The 0.4 s wait runs at full speed, so it costs the same in real time. The remaining 1.5 scaled
  // seconds at 0.2 take 7.5 real ones, about 7.9 s in all.
  EXPECT_NEAR(real() - firedReal, 0.4 + 1.5 / 0.2, 0.1) << "mostly at a fifth of the speed";
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_TRUE(follow.followVelocity);
  EXPECT_FALSE(show.istimescale);
  seconds(1);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(follow.distance, 8) << "closed in again to startingdistance";
}

TEST_F(SlowMotion, APauseDuringTheShowHoldsItAndOnlyAResumeToFullSpeedSlowsItAgain) {
  hitTheRamp();
  while (!show.istimescale) frames(1);
  // The flag is up one frame before the scale changes, so this frame lets the slow motion take
  // hold before the pause replaces it.
  frames(1);
  world.time().setTimeScale(0);
  seconds(3);
  EXPECT_EQ(world.time().timeScale(), 0) << "slow motion leaves a paused game alone";
  EXPECT_FALSE(resetButton.activeSelf()) << "the show's steps wait";
  EXPECT_TRUE(show.istimescale);
  world.time().setTimeScale(0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f) << "only a scale of exactly 1 is slowed";
  world.time().setTimeScale(1);
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.2f);
  // At most 1.5 scaled seconds are left, which last 7.5 s at a fifth of the speed, so 8 s see the
  // show out.
  seconds(8);
  EXPECT_TRUE(resetButton.activeSelf());
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(SlowMotion, TheCameraIsPushedOutToTheNearestDistanceOnTheFirstFrame) {
  show.startingdistance = 10;
  frames(1);
  EXPECT_FLOAT_EQ(follow.distance, 10);
}

TEST_F(SlowMotion, TheTargetKeepsSpinningAfterTheShow) {
  hitTheRamp();
  // Longer than the 7.9 real seconds the show takes from the hit.
  seconds(9);
  ASSERT_TRUE(resetButton.activeSelf());
  const float yaw = target.transform().eulerAngles().y;
  frames(6);
  // The remainder wraps the difference into -180 to 180, so a yaw going from 355 to 5 counts as 10
  // degrees and not as -350. The spin is 200 degrees a second.
  EXPECT_NEAR(std::remainder(target.transform().eulerAngles().y - yaw, 360.0f),
              200 * 6 * leveltest::kFrame, 0.5f);
}

TEST_F(SlowMotion, IsstuntFreezesTheBusWhereItIsAndReleasesItWithItsMotion) {
  frames(1);
  body.setVelocity({1, 0, 6});
  body.setAngularVelocity({0, 0.5f, 0});
  show.isstunt = true;
  frames(3);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_TRUE(show.m_pausedState);
  // Taken after the freeze, since the bus may still move in the frames before it takes effect.
  const cb::Vec3 held = bus.transform().position();
  seconds(1);
  EXPECT_NEAR((bus.transform().position() - held).length(), 0, 1e-4f);
  show.isstunt = false;
  frames(2);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_NEAR(body.velocity().x, 1, 1e-3f);
  EXPECT_NEAR(body.velocity().z, 6, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().y, 0.5f, 1e-2f);
}

}  // namespace

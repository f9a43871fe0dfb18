/*
 * Switches bodies between kinematic and dynamic and moves them through their transforms. A
 * kinematic body ignores gravity, stays exactly where it is put and takes its velocity from how
 * far its transform moved in a step. A dynamic body that is moved this way jumps to the new place
 * and carries on from there.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using cb::Vec3;

namespace {

struct Kinematic : cbtest::PhysicsTest {};

TEST_F(Kinematic, StaysPutThenCarriesOnWhenReleased) {
  ground();
  cb::Rigidbody& body = box("Crate", {0, 3, 0});
  body.isKinematic = true;
  seconds(1);
  EXPECT_EQ(body.transform().position(), (Vec3{0, 3, 0}));
  EXPECT_EQ(body.velocity(), Vec3{});
  body.isKinematic = false;
  seconds(0.3f);
  EXPECT_LT(body.transform().position().y, 2.8f) << "released, gravity has it again";
  seconds(3);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
}

TEST_F(Kinematic, FrozenMidFlightAndReleasedWithItsVelocityGoesOnAsBefore) {
  // The freeze a stunt show does: keep the velocity, hold the body, give it back.
  cb::Rigidbody& body = box("Bus", {0, 50, 0});
  body.setVelocity({3, 0, 0});
  seconds(0.5f);
  // Read before the switch, because a held body reports zero velocity.
  const Vec3 kept = body.velocity();
  const Vec3 where = body.transform().position();
  ASSERT_LT(kept.y, -4.0f);
  body.isKinematic = true;
  seconds(1);
  EXPECT_EQ(body.transform().position(), where);
  body.isKinematic = false;
  // This adds to what the body has, so the result matches only if the hold left it with no speed
  // of its own.
  body.addForce(kept, cb::ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(body.velocity().x, kept.x, 1e-3f);
  EXPECT_NEAR(body.velocity().y, kept.y - 9.81f * cb::Time::kFixedStep, 1e-3f);
  EXPECT_GT(body.transform().position().x, where.x);
}

TEST_F(Kinematic, FollowsItsTransformAndPushesDynamicBodies) {
  ground();
  cb::Rigidbody& crate = box("Crate", {0, 0.5f, 0});
  cb::Rigidbody& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 3});
  pusher.isKinematic = true;
  seconds(3);
  // The crate must be asleep first, so that the loop also shows the pusher waking it.
  ASSERT_TRUE(crate.isSleeping());
  for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
    // 0.04 m in a 0.02 s step is 2 m/s. The first 2 m close the gap between the two boxes and the
    // other 2 m push.
    pusher.transform().translate({0.04f, 0, 0}, cb::Space::World);
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(pusher.velocity().x, 2, 0.01f) << "its velocity is the motion it was given";
  EXPECT_GT(crate.transform().position().x, 1.5f) << "the crate was pushed ahead of it";
  steps(2);
  EXPECT_EQ(pusher.velocity(), Vec3{}) << "left where it is, it stands";
}

TEST_F(Kinematic, GameCodeMovingADynamicBodyTeleportsIt) {
  ground();
  cb::Rigidbody& crate = box("Crate", {0, 0.5f, 0});
  seconds(2);
  crate.transform().setPosition({10, 0.5f, 5});
  seconds(1);
  EXPECT_NEAR(crate.transform().position().x, 10, 0.01f);
  EXPECT_NEAR(crate.transform().position().z, 5, 0.01f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

}  // namespace

/*
 * Drops dynamic bodies onto static mesh colliders and checks where they come to rest. A test
 * builds its objects, advances the world in whole fixed steps through the fixture, then reads
 * position and velocity. An expected rest height is the height of the surface plus the half size
 * or radius of the body.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using cb::Vec3;

namespace {

struct BodyMotion : cbtest::PhysicsTest {};

TEST_F(BodyMotion, FallingBoxComesToRestOnTheGroundMesh) {
  ground();
  cb::Rigidbody& body = box("Crate", {0, 5, 0});
  seconds(0.5f);
  EXPECT_LT(body.transform().position().y, 4.0f) << "it falls";
  EXPECT_LT(body.velocity().y, -1.0f);
  seconds(4);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(body.velocity().length(), 0.05f);
  EXPECT_TRUE(body.isSleeping()) << "a body at rest stops costing anything";
  const Vec3 rest = body.transform().position();
  seconds(2);
  EXPECT_EQ(body.transform().position(), rest) << "a sleeping body does not creep";
}

TEST_F(BodyMotion, GravityIsEarthsUntilChanged) {
  // With no ground below, the crate falls freely for both seconds, so its speed is gravity times
  // the time it acted.
  cb::Rigidbody& body = box("Crate", {0, 100, 0});
  auto& physics = world.service<cb::PhysicsWorld>();
  EXPECT_EQ(physics.gravity(), (Vec3{0, -9.81f, 0}));
  seconds(1);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  physics.setGravity({});
  seconds(1);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f) << "no more pull, no more speed";
}

TEST_F(BodyMotion, LandsOnABoxMeshAndOnARampItSlidesDown) {
  ground();
  cb::Object& block = object("Block", {0, 1, 0});
  auto& blockMesh = block.addComponent<cb::MeshCollider>();
  blockMesh.shape = "box";
  blockMesh.size = {4, 2, 4};
  cb::Rigidbody& onBlock = box("OnBlock", {0, 4, 0});
  cb::Object& ramp = object("Ramp", {10, 0, 0});
  auto& rampMesh = ramp.addComponent<cb::MeshCollider>();
  rampMesh.shape = "ramp";
  rampMesh.size = {4, 3, 6};
  cb::Rigidbody& ball = object("Ball", {10, 4, 1}).addComponent<cb::Rigidbody>();
  ball.object().addComponent<cb::SphereCollider>().radius = 0.3f;
  seconds(4);
  // The block is 2 m high about y = 1, so its top is at 2 and the crate's centre rests 0.5 above.
  EXPECT_NEAR(onBlock.transform().position().y, 2.5f, 0.03f);
  EXPECT_LT(ball.transform().position().z, -3) << "rolled down the slope towards -z";
  // One radius above y = 0: on the slope it would still sit higher.
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.05f);
}

}  // namespace

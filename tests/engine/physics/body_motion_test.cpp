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

}  // namespace

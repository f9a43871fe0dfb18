/*
 * Pushes bodies with forces, impulses and torques and checks the velocity or turn that results.
 * The mode tests use a 2 kg body without gravity or angular drag, so the push is the only thing
 * that changes its speed. Others cover pushes along the body's own axes, frozen rotation, and
 * masses that are zero, negative or not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/log.hpp"
#include "physics_fixture.hpp"

using cb::ForceMode;
using cb::Vec3;

namespace {

struct Forces : cbtest::PhysicsTest {
  cb::Rigidbody& floating(Vec3 at = {}) {
    cb::Rigidbody& b = box("Body", at);
    b.mass = 2;
    b.useGravity = false;
    b.angularDrag = 0;
    return b;
  }
};

struct ModeCase {
  // Force and Acceleration act over one fixed step of 0.02 s, so they give 10 / 2 * 0.02 = 0.1 and
  // 10 * 0.02 = 0.2. Impulse gives 10 / 2 = 5, and VelocityChange the full 10.
  ForceMode mode;
  float expectedSpeed;  // after one step of a 10 push on 2 kg
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "mode " << static_cast<int>(c.mode); }

class ForceModes : public Forces, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, OnePushGivesTheSpeedItsModeSays) {
  cb::Rigidbody& body = floating();
  body.addForce({10, 0, 0}, GetParam().mode);
  steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
  // A push left standing after its step would add speed again in these five.
  steps(5);
  EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f) << "a push acts once";
}

INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10 / 2.0f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10 / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10}));

TEST_F(Forces, RelativePushesFollowTheBodysOwnAxes) {
  cb::Rigidbody& body = floating();
  // A quarter turn about y takes the body's +z to the world's +x.
  body.transform().setEulerAngles({0, 90, 0});
  body.addRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(body.velocity().x, 4, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
}

TEST_F(Forces, FrozenRotationKeepsACharacterUpright) {
  ground();
  // The return type has to be written out; a deduced one would drop the reference and return a
  // copy of the body.
  auto character = [&](const char* name, float x, int constraints) -> cb::Rigidbody& {
    cb::Object& o = object(name, {x, 1, 0});
    auto& capsule = o.addComponent<cb::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 2;
    auto& body = o.addComponent<cb::Rigidbody>();
    body.mass = 70;
    body.constraints = constraints;
    return body;
  };
  cb::Rigidbody& free = character("Free", 0, cb::kFreezeNone);
  cb::Rigidbody& upright = character("Upright", 5, cb::kFreezeRotation);
  steps(1);
  for (cb::Rigidbody* b : {&free, &upright}) {
    // A shove at the shoulders, 0.9 m above the centre.
    b->addForce({300, 0, 0}, ForceMode::Impulse);
    // The turning part of that shove: 0.9 m up times 300 along x gives -270 about z.
    b->addTorque({0, 0, -270}, ForceMode::Impulse);
  }
  seconds(2);
  EXPECT_GT(cb::angle(free.transform().rotation(), cb::Quat::identity()), 30.0f);
  EXPECT_LT(cb::angle(upright.transform().rotation(), cb::Quat::identity()), 0.01f);
  EXPECT_GT(upright.transform().position().x, 5.5f) << "it still slides";
}

TEST_F(Forces, AMasslessBodyFallsAsTheLightestWithOneErrorLine) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Rigidbody& body = box("Feather", {0, 50, 0});
  body.mass = 0;
  seconds(1);
  body.mass = -5;  // still no mass: nothing new to say
  body.drag = 0.1f;
  seconds(0.5f);
  cb::Log::setQuiet(false);
  int lines = 0;
  // The comparison adds 1 for an error line and 0 for another.
  for (const cb::LogLine& l : cb::Log::recent()) lines += l.level == cb::LogLevel::Error;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "Feather"));
  EXPECT_LT(body.velocity().y, -10.0f) << "it still falls";
  body.mass = std::nanf("");
  // Dividing the impulse by this mass would give NaN, and the velocity is read with no step in
  // between.
  body.addForce({0, 1, 0}, ForceMode::Impulse);
  EXPECT_TRUE(std::isfinite(body.velocity().y)) << "a push on it stays a number";
}

}  // namespace

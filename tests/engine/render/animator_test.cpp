/*
 * Plays the "lift" controller on a crate model and checks the blend weight and the angle of the
 * lid. Setting a bool parameter moves the weight towards 1 and clearing it moves it back to 0, at
 * a rate scaled by the animator's speed and the world's time scale. The weight in turn sets how
 * far the lid is tipped, up to 90°.
 */
#include "engine/render/components/animator.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/model.hpp"
#include "test_models.hpp"

namespace {

using cb::Animator;
using cb::Object;

class AnimatorTest : public ::testing::Test {
 protected:
  // Restores the log here, so a test that silenced it does not affect the next one.
  void TearDown() override { cb::Log::setQuiet(false); }
  // A crate whose lid the "lift" animation (blending at 2 per second) tips open.
  Object& crate(const char* controller = "lift") {
    Object& o = world.scene().createObject("Crate");
    // Kept inactive until model and controller are set, so the components start with both in
    // place. The lid is looked up only after activation.
    o.setActive(false);
    o.addComponent<cb::Model>().model = "crate";
    animator = &o.addComponent<Animator>();
    animator->controller = controller;
    o.setActive(true);
    lid = o.findChild("Lid");
    return o;
  }
  void run(float seconds) {
    // Whole frames at 60 per second, rounded: 0.25 s is 15 frames.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.frame(1.0f / 60);
  }
  float tilt() const {
    // The lid opens by a negative turn about x, which reads back as 360 minus the angle: 315 means
    // 45° open. Needs crate() to have run, since that sets the lid.
    const float x = lid->transform().localEulerAngles().x;
    return x > 180 ? 360 - x : -x;
  }
  cb::World world;
  Animator* animator = nullptr;
  Object* lid = nullptr;
};

TEST_F(AnimatorTest, PosesBlendInAndOutAtTheAnimationsRate) {
  crate();
  run(0.5f);
  EXPECT_NEAR(tilt(), 0, 1e-3f) << "still until told";
  animator->call("SetTrue", std::string("open"));
  EXPECT_TRUE(animator->getBool("open"));
  run(0.25f);
  // 2 per second for 0.25 s gives a weight of 0.5, and half of 90° is 45°.
  EXPECT_NEAR(animator->weight("open"), 0.5f, 1e-4f);
  EXPECT_NEAR(tilt(), 45, 0.1f);
  run(0.5f);
  // Another 0.5 s would bring it to 1.5, so this also shows the weight stopping at 1.
  EXPECT_FLOAT_EQ(animator->weight("open"), 1);
  EXPECT_NEAR(tilt(), 90, 0.1f);
  animator->call("SetFalse", std::string("open"));
  run(0.5f);
  EXPECT_FLOAT_EQ(animator->weight("open"), 0);
  EXPECT_NEAR(tilt(), 0, 1e-3f);
}

TEST_F(AnimatorTest, SpeedScalesTheClockAndTimeScaleZeroFreezesIt) {
  crate();
  animator->speed = 2;
  animator->setBool("open", true);
  // 0.1 s at speed 2 and a rate of 2 per second gives 0.4.
  run(0.1f);
  EXPECT_NEAR(animator->weight("open"), 0.4f, 1e-4f) << "twice the rate";
  world.time().setTimeScale(0);
  run(0.3f);
  EXPECT_NEAR(animator->weight("open"), 0.4f, 1e-4f);
  world.time().setTimeScale(1);
  animator->speed = 0;
  run(0.3f);
  EXPECT_NEAR(animator->weight("open"), 0.4f, 1e-4f) << "speed 0 holds the pose";
}

TEST_F(AnimatorTest, ParametersFromTheSceneStartSet) {
  Object& o = world.scene().createObject("Crate");
  o.setActive(false);
  o.addComponent<cb::Model>().model = "crate";
  auto& a = o.addComponent<Animator>();
  a.controller = "lift";
  // Names listed here count as true from the start, with no setBool call.
  a.parameters = {"open"};
  o.setActive(true);
  EXPECT_TRUE(a.getBool("open"));
  EXPECT_FALSE(a.getBool("never set"));
  world.frame(1.0f / 60);
  EXPECT_GT(a.weight("open"), 0);
}

TEST_F(AnimatorTest, AnUnlistedControllerMovesNothingWithAnErrorLine) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  crate("tango");
  animator->setBool("open", true);
  run(0.5f);
  EXPECT_EQ(animator->weight("open"), 0);
  EXPECT_NEAR(tilt(), 0, 1e-3f);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no animation controller named 'tango'"));
}

TEST_F(AnimatorTest, AMissingPartIsLeftAlone) {
  Object& o = world.scene().createObject("Empty");
  o.setActive(false);
  // No Model is added, so there is no lid for the animation to find.
  auto& a = o.addComponent<Animator>();
  a.controller = "lift";
  o.setActive(true);
  a.setBool("open", true);
  run(0.5f);  // the lid is missing: no crash, the weight still blends
  EXPECT_FLOAT_EQ(a.weight("open"), 1);
}

}  // namespace

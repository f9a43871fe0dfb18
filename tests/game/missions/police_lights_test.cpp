#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "game/missions/lens_flayer_handler_script.hpp"

namespace {

// Frames of 1/100 s, so every wait of the pattern ends on a frame.
constexpr float kFrame = 0.01f;

struct PoliceLights : ::testing::Test {
  cb::World world;
  cb::Object& car = world.scene().createObject("PoliceCar");
  cb::LensFlare& blue = world.scene().createObject("LightBlue", &car).addComponent<cb::LensFlare>();
  cb::LensFlare& red = world.scene().createObject("LightRed", &car).addComponent<cb::LensFlare>();
  double elapsed = 0;  // seconds of game time since the lights started

  PoliceLights() {
    blue.setEnabled(false);
    red.setEnabled(true);  // the scene's choice, left alone until the red pattern
    auto& lights = car.addComponent<game::LensFlayerHandlerScript>();
    lights.car1BL = &blue;
    lights.car1RL = &red;
  }
  // The first frame starts the lights; `elapsed` counts from the end of it.
  void runTo(double t) {
    while (elapsed + 1e-6 < t) {
      world.frame(kFrame);
      elapsed += kFrame * world.time().timeScale();
    }
  }
};

TEST_F(PoliceLights, FlashBlueTwiceThenRedTwiceEverySecond) {
  struct Moment {
    double at;
    bool blue, red;
  };
  const Moment moments[] = {
      {0.00, true, true},   {0.05, true, true},   {0.15, false, true},  {0.25, true, true},
      {0.35, false, true},  {0.45, false, true},  {0.55, false, true},  {0.65, false, false},
      {0.75, false, true},  {0.85, false, false}, {0.95, false, false}, {1.05, true, false},
      {1.15, false, false}, {1.25, true, false},  {1.55, false, true},  {2.05, true, false},
  };
  world.frame(kFrame);
  for (const Moment& m : moments) {
    runTo(m.at);
    EXPECT_EQ(blue.enabled(), m.blue) << "blue at " << m.at << " s";
    EXPECT_EQ(red.enabled(), m.red) << "red at " << m.at << " s";
  }
}

TEST_F(PoliceLights, FreezeWhileTheGameIsPaused) {
  world.frame(kFrame);
  runTo(0.25);  // blue on, second flash
  world.time().setTimeScale(0);
  for (int i = 0; i < 300; ++i) {
    world.frame(kFrame);
    ASSERT_TRUE(blue.enabled());
    ASSERT_TRUE(red.enabled());
  }
  world.time().setTimeScale(1);
  runTo(0.35);
  EXPECT_FALSE(blue.enabled());
  runTo(0.55);
  EXPECT_TRUE(red.enabled());
}

}  // namespace

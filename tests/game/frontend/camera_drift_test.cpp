/*
 * Checks that a CameraDrift moves its object by a fixed velocity in game time and returns it to
 * its starting place whenever it is shown again.
 */
#include "game/frontend/camera_drift.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(CameraDrift, DriftsWhileShownAndStartsOverEachTimeItIsShown) {
  cb::World world;
  cb::Object& picture = world.scene().createObject("Picture");
  picture.transform().setLocalPosition({10, 2, 0});
  picture.addComponent<game::CameraDrift>().drift = {0.5f, 0, -1};
  const auto advance = [&](float seconds) {
    // Stopping half a frame early keeps rounding in the sum from adding a frame.
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) world.frame(kFrame);
  };
  advance(2);
  EXPECT_NEAR(picture.transform().localPosition().x, 11, 1e-3f);
  EXPECT_NEAR(picture.transform().localPosition().z, -2, 1e-3f);
  picture.setActive(false);
  advance(1);
  picture.setActive(true);
  // Read before any frame runs, so activation itself must reset the position.
  EXPECT_NEAR(picture.transform().localPosition().x, 10, 1e-4f);
  world.time().setTimeScale(0);
  advance(1);
  EXPECT_NEAR(picture.transform().localPosition().x, 10, 1e-4f) << "still while the game is paused";
}

}  // namespace

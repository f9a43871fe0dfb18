/*
 * Draws the demo street after half a second of play and checks one pixel of sky and one of road,
 * by brightness and by blue against red.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scene_test.hpp"
#include "screenshot_picture.hpp"

namespace {

// The weights add up to 1, so the result runs from 0 to 1; a grey of 100 gives about 0.39.
float luma(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

struct StreetDemo : cbtest::SceneTest {};

TEST_F(StreetDemo, ScreenshotShowsSkyAboveAndRoadBelowWithoutADisplay) {
  ASSERT_TRUE(load("StreetDemo"));
  const cb::Pixmap picture = cbtest::shootPicture(
      world, std::filesystem::path(::testing::TempDir()) / "street_demo.png", 0.5f);
  const std::uint8_t* sky = picture.at(640, 100);
  EXPECT_GT(sky[2], sky[0]) << "blue sky above the street";
  EXPECT_GT(luma(sky), 0.5f);
  const std::uint8_t* road = picture.at(480, 520);
  EXPECT_LT(luma(road), 0.45f) << "dark asphalt in front of the bus";
}

}  // namespace

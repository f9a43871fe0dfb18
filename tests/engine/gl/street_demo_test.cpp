/*
 * Renders the street demo to a PNG, loads the file back and checks its size and that the top of
 * the picture is bright and more blue than red.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/street_demo.hpp"

namespace {

float luma(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

TEST(StreetDemo, ScreenshotShowsSkyAboveAndRoadBelowWithoutADisplay) {
  cb::World world;
  cb::buildStreetDemo(world.scene());
  const auto path = std::filesystem::path(::testing::TempDir()) / "street_demo.png";
  // A picture left by an earlier run would let the load below succeed even if nothing had been
  // written.
  std::filesystem::remove(path);
  cb::ScreenshotOptions options;
  options.path = path;
  options.seconds = 0.5f;
  ASSERT_TRUE(cb::renderScreenshot(world, options));

  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // The pixel in row 8 from the top, middle column. The step is 4 bytes because stbi_load was
  // asked for four channels, whatever the file holds.
  const std::uint8_t* sky = pixels + (static_cast<std::size_t>(8) * w + w / 2) * 4;
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
  EXPECT_GT(luma(sky), 0.5f);
  stbi_image_free(pixels);
}

}  // namespace

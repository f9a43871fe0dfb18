#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/render/gl/screenshot.hpp"
#include "scene_test.hpp"

namespace {

float luma(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

struct StreetDemo : cbtest::SceneTest {};

TEST_F(StreetDemo, ScreenshotShowsSkyAboveAndRoadBelowWithoutADisplay) {
  ASSERT_TRUE(load("StreetDemo"));
  const auto path = std::filesystem::path(::testing::TempDir()) / "street_demo.png";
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
  auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * w + x) * 4; };
  const std::uint8_t* sky = at(w / 2, 100);
  EXPECT_GT(sky[2], sky[0]) << "blue sky above the street";
  EXPECT_GT(luma(sky), 0.5f);
  const std::uint8_t* road = at(w / 2 - 160, h - 200);
  EXPECT_LT(luma(road), 0.45f) << "dark asphalt in front of the bus";
  stbi_image_free(pixels);
}

}  // namespace

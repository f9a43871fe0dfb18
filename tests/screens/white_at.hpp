#pragma once

// Draws the scene being played without a display, keeps the picture at `path` for people to
// look at, and checks one pixel: whether it is the white of a card or a dialog.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/render/gl/screenshot.hpp"

namespace cbtest {

inline void expectWhiteAt(cb::World& world, const std::filesystem::path& path, int x, int y,
                          bool white, float seconds) {
  cb::ScreenshotOptions options;
  options.path = path;
  options.seconds = seconds;
  ASSERT_TRUE(cb::renderScreenshot(world, options));
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  const stbi_uc* p = pixels + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
  const bool isWhite = p[0] > 235 && p[1] > 235 && p[2] > 235;
  EXPECT_EQ(isWhite, white) << "at " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1])
                            << " " << int(p[2]);
  stbi_image_free(pixels);
}

}  // namespace cbtest

#pragma once

// Draws the world as `citybus --screenshot` does and reads the PNG back, so a test looks at
// the very file a person would open (it is kept at `path` for them).

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/textures/pixmap.hpp"

namespace cbtest {

/// The 1280×720 picture kept at `path`. When there is none, the test fails and the picture
/// is black, so callers may still look at any pixel.
inline cb::Pixmap readPicture(const std::filesystem::path& path) {
  cb::Pixmap picture(1280, 720);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels || w != picture.width || h != picture.height) {
    ADD_FAILURE() << "no " << picture.width << "x" << picture.height << " picture at " << path;
    if (pixels) stbi_image_free(pixels);
    picture.fill({0, 0, 0, 1});
    return picture;
  }
  std::copy_n(pixels, picture.rgba.size(), picture.rgba.begin());
  stbi_image_free(pixels);
  return picture;
}

/// The picture after `seconds` of play, as `readPicture` gives it.
inline cb::Pixmap shootPicture(cb::World& world, const std::filesystem::path& path, float seconds) {
  std::filesystem::remove(path);
  cb::ScreenshotOptions options;
  options.path = path;
  options.seconds = seconds;
  if (!cb::renderScreenshot(world, options)) ADD_FAILURE() << "no picture drawn to " << path;
  return readPicture(path);
}

}  // namespace cbtest

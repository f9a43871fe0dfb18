#pragma once

// Small scenes of the art, drawn without a display: each test loads one from
// tests/screens/scenes, draws a frame at 1280×720 and looks at its pixels. The pictures are
// kept in the test's temporary folder (citybus_art/NAME.png) for people to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/textures/pixmap.hpp"

namespace cbtest {

class ArtGallery : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  /// Loads tests/screens/scenes/`name`.json, plays `seconds`, draws and keeps the picture as
  /// `picture`.png (by default the scene's name).
  cb::Pixmap draw(const std::string& name, float seconds = 0.2f, std::string picture = {}) {
    cb::Log::clearRecent();
    const std::filesystem::path scene = std::filesystem::path(CITYBUS_CONTENT_DIR).parent_path() /
                                        "tests/screens/scenes" / (name + ".json");
    EXPECT_TRUE(cb::loadSceneFile(scene, world.scene(), CITYBUS_CONTENT_DIR));
    for (const cb::LogLine& line : cb::Log::recent())
      EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
    if (!view.open(world, kWidth, kHeight)) {
      ADD_FAILURE() << view.error();
      return {};
    }
    for (float t = 0; t < seconds; t += 1.0f / 60) world.frame(1.0f / 60);
    return keep(picture.empty() ? name : picture);
  }
  /// The scene drawn again from `eye` looking at `target`, kept as `picture`.png.
  cb::Pixmap shoot(const std::string& picture, cb::Vec3 eye, cb::Vec3 target) {
    cb::Camera* camera = cb::Camera::findMain(world);
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    camera->transform().setPosition(eye);
    camera->transform().lookAt(target);
    world.frame(1.0f / 60);
    return keep(picture);
  }
  /// The mean colour of a box of pixels, x0..x1 × y0..y1 from the top left.
  static cb::Color mean(const cb::Pixmap& p, int x0, int y0, int x1, int y1) {
    cb::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const cb::Color c = p.get(x, y);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
  }
  static float luma(cb::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  cb::World world;
  cb::OffscreenView view;

 private:
  cb::Pixmap keep(const std::string& picture) {
    cb::Pixmap frame = cb::captureFrame(world);
    const auto folder = std::filesystem::path(::testing::TempDir()) / "citybus_art";
    std::filesystem::create_directories(folder);
    cb::savePng(frame, folder / (picture + ".png"));
    return frame;
  }
};

}  // namespace cbtest

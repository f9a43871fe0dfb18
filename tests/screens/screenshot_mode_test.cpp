/*
 * Runs the screenshot mode through citybus::runScreenshot inside the test process, on a world that
 * already has a scene loaded. One test checks the exit code and the picture after a good script,
 * the other the exit code, the error text and the absence of a picture after a bad one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scene_test.hpp"
#include "screenshot_picture.hpp"
#include "temp_content.hpp"
#include "window.hpp"

namespace {

// `citybus --screenshot` with a play script: the picture shows where the script left the
// game, and a script that fails draws nothing.
struct ScreenshotMode : cbtest::SceneTest {
  void SetUp() override { ASSERT_TRUE(load("TestDrive")); }
  // The mode takes its script as a file path, so the text is written to disk first.
  citybus::Options options(const std::string& script, const std::string& picture) {
    content.write("play.txt", script);
    citybus::Options o;
    o.mode = citybus::Mode::Screenshot;
    o.script = (content.dir() / "play.txt").string();
    o.screenshot = (std::filesystem::path(::testing::TempDir()) / picture).string();
    o.after = 0.2f;
    // A picture left by an earlier run would make the test for a missing file fail and could let
    // the other test pass on an old image.
    std::filesystem::remove(o.screenshot);
    return o;
  }
  cbtest::TempContent content;
};

TEST_F(ScreenshotMode, DrawsWhereThePlayScriptLeftTheGame) {
  const citybus::Options o = options("hold Up 2\nkey P\n", "screenshot_mode_paused.png");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(citybus::runScreenshot(world, o), 0);
  ::testing::internal::GetCapturedStdout();
  // If no picture was written, readPicture adds a failure and returns a black one, so the pixel
  // can still be read.
  const cb::Pixmap picture = cbtest::readPicture(o.screenshot);
  const std::uint8_t* p = picture.at(640, 135);
  EXPECT_TRUE(p[0] > 235 && p[1] > 235 && p[2] > 235) << "the pause dialog's white panel";
}

TEST_F(ScreenshotMode, AScriptThatFailsDrawsNothing) {
  // Nothing has pressed P here, so the pause dialog is not shown and the expect fails.
  const citybus::Options o =
      options("expect shown DrivingScreen/Canvas/PauseDialog\n", "screenshot_mode_failed.png");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(citybus::runScreenshot(world, o), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("play script failed"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

}  // namespace

/*
 * Checks the cases where nothing can be drawn: opening a window without a display, and using a
 * renderer without an OpenGL context. Both must be reported, by a return code or a logged error,
 * and leave the world usable.
 */
#include "engine/render/gl/window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/screenshot.hpp"

namespace {

// A variable that is set but empty counts as no display.
bool displayHere() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

TEST(Window, WithoutADisplaySaysSoInsteadOfFailingObscurely) {
  if (displayHere()) GTEST_SKIP() << "a display is open here";
  cb::World world;
  cb::WindowOptions options;
  bool readied = false;
  // The assignment is also the return value, so the callback both notes that it ran and answers
  // true.
  options.ready = [&readied] { return readied = true; };
  EXPECT_EQ(cb::runWindow(world, options), cb::kNoDisplay);
  EXPECT_FALSE(readied) << "the caller readies the world for its headless run instead";
  // findService only looks the service up, so the check does not itself create a renderer.
  EXPECT_EQ(world.findService<cb::Renderer>(), nullptr) << "nothing was set up to draw";
  EXPECT_FALSE(world.app().quitRequested());
}

}  // namespace

namespace {

TEST(Renderer, WithoutAContextDrawsNothingAndSaysSo) {
  cb::Log::setQuiet(true);
  cb::World world;
  cb::Renderer& renderer = world.service<cb::Renderer>();
  cb::Log::setQuiet(false);
  EXPECT_FALSE(renderer.ready());
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "without an OpenGL context"));
  renderer.setTarget(0, 320, 240);
  world.frame(1.0f / 60);  // no crash
  // A capture that has nothing to read comes back as a picture of width 0.
  EXPECT_EQ(cb::captureFrame(world).width, 0);
}

}  // namespace

/*
 * Checks that the inspector overlay shows up in the picture only while it is toggled open, by
 * reading one pixel near the top-left against a bright wall.
 */
#include "engine/render/gl/inspector.hpp"

#include <gtest/gtest.h>

#include "gl_fixture.hpp"

namespace {

using cbtest::luma;

class InspectorTest : public cbtest::GlTest {
 protected:
  // The overlay drawn over the last frame.
  cb::Pixmap overlaid(cb::Inspector& inspector) {
    world.frame(1.0f / 60);
    // Must come between the frame and the capture, or the overlay would be missing from the
    // picture.
    inspector.draw(world);
    return cb::captureFrame(world);
  }
};

TEST_F(InspectorTest, F1OverlayDrawsOnlyWhileOpen) {
  auto& s = world.scene().createObject("Environment").addComponent<cb::RenderSettings>();
  s.fog = false;
  // Large and fully emissive, so the pixel is near white unless something covers it.
  box("Wall", {0, 0, 5}, {20, 20, 1}, {1, 1, 1, 1}).emission = 1;
  cb::Inspector inspector(view.surface().window(), view.surface().context());
  const cb::Pixmap closed = overlaid(inspector);
  EXPECT_GT(luma(closed.get(40, 40)), 0.95f);
  inspector.toggle();
  ASSERT_TRUE(inspector.isOpen());
  const cb::Pixmap open = overlaid(inspector);
  EXPECT_LT(luma(open.get(40, 40)), 0.7f) << "the inspector's window covers the top-left";
  inspector.toggle();
  EXPECT_GT(luma(overlaid(inspector).get(40, 40)), 0.95f);
}

}  // namespace

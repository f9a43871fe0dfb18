#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/ui/image.hpp"
#include "scene_test.hpp"

namespace {

// The boot screen's first frame, drawn as the window draws it: its backdrop hides the city, so
// no 3D is drawn; after the fade the backdrop has the colour its scene gives it and the city
// shows through.
struct Launch {
  const char* name;
  int privacyAccepted;
  const char* backdrop;
  float alpha;  // the backdrop's in the scene, which the fade ends on
};

class BootFade : public cbtest::SceneTest, public ::testing::WithParamInterface<Launch> {};

TEST_P(BootFade, OpensOnItsBackdropOpaqueAndEndsOnItsOwnColour) {
  const Launch& launch = GetParam();
  world.store().setInt("PrivacyAccepted", launch.privacyAccepted);
  cb::OffscreenView view;
  ASSERT_TRUE(view.open(world, 1280, 720)) << view.error();
  ASSERT_TRUE(load("Boot"));
  const cb::Renderer& renderer = view.renderer();
  const cb::Image* backdrop = at(launch.backdrop).getComponent<cb::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->color.a, 1);
  EXPECT_EQ(renderer.stats().scene.drawCalls, 0) << "nothing of the city is drawn";
  constexpr int kX = 40, kY = 680;  // beside the panels, below the logo
  const cb::Color first = cb::captureFrame(world).get(kX, kY);
  for (float channel :
       {first.r - backdrop->color.r, first.g - backdrop->color.g, first.b - backdrop->color.b})
    EXPECT_LT(std::abs(channel), 1.0f / 255) << "the backdrop, opaque";

  view.renderer().setDrawing(false);
  driver.advanceSeconds(1);
  view.renderer().setDrawing(true);
  world.frame(kFrame);
  EXPECT_EQ(backdrop->color.a, launch.alpha);
  EXPECT_GT(renderer.stats().scene.drawCalls, 0);
  const cb::Color after = cb::captureFrame(world).get(kX, kY);
  EXPECT_GT(std::abs(after.r - first.r) + std::abs(after.g - first.g) + std::abs(after.b - first.b),
            0.05f)
      << "the city shows through";
}

INSTANTIATE_TEST_SUITE_P(Launches, BootFade,
                         ::testing::Values(Launch{"first", 0, "Canvas/Consent/Backdrop", 0.62f},
                                           Launch{"later", 1, "Canvas/Loading/Shade", 0.78f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

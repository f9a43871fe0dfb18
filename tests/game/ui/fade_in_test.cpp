/*
 * Checks a fade that starts its images opaque and brings each down to its own opacity over a given
 * time, then disables itself. Every round makes a new fade object with start, steps frames by hand
 * and destroys the object, so that the next round's fade works alone on the same two images.
 */
#include "game/ui/fade_in.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr cb::Color kDim{0.02f, 0.03f, 0.07f, 0.62f};
constexpr cb::Color kShade{0.03f, 0.05f, 0.1f, 0.78f};

// A backdrop shown from the start and a shade shown later, faded in by a third object.
struct Fade : ::testing::Test {
  cb::World world;
  // The initialisers call image, which needs the world, so world has to stay declared above them.
  cb::Image& backdrop = image("Backdrop", kDim);
  cb::Image& shade = image("Shade", kShade);
  game::FadeIn* fade = nullptr;

  Fade() { shade.object().setActive(false); }
  cb::Image& image(const char* name, cb::Color color) {
    auto& i = world.scene().createObject(name).addComponent<cb::Image>();
    i.color = color;
    return i;
  }
  void start(float seconds) {
    cb::Object& o = world.scene().createObject("Fade");
    o.setActive(false);  // wired before it wakes, as a scene file wires it
    fade = &o.addComponent<game::FadeIn>();
    fade->images = {&backdrop, &shade};
    fade->seconds = seconds;
    o.setActive(true);
  }
};

TEST_F(Fade, OpensOpaqueAndComesToEachImagesOwnColourInRealTime) {
  // At scale 0 game time stands still, so a fade that counted it would never end.
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    backdrop.color = kDim;
    shade.color = kShade;
    world.time().setTimeScale(timeScale);  // a paused game still fades its screen in
    start(0.4f);
    world.frame(kFrame);
    EXPECT_EQ(backdrop.color.a, 1) << "the first frame hides what lies behind";
    EXPECT_EQ(shade.color.a, 1);
    float last = 1;
    int frames = 1;
    // The cap ends the loop if the fade never disables itself.
    for (; fade->enabled() && frames < 100; ++frames) {
      world.frame(kFrame);
      EXPECT_LT(backdrop.color.a, last);
      last = backdrop.color.a;
    }
    // 0.4 s at 60 frames a second is 24 frames, and the opaque first frame makes 25.
    EXPECT_NEAR(frames, 25, 1) << "0.4 s after the first frame";
    // Compared exactly: the last step must land on the image's own value, with no rounding left
    // over.
    EXPECT_EQ(backdrop.color.a, kDim.a);
    EXPECT_EQ(shade.color.a, kShade.a);
    EXPECT_EQ(backdrop.color.b, kDim.b) << "only its opacity moves";
    world.frame(kFrame);
    shade.object().setActive(true);
    world.frame(kFrame);
    EXPECT_EQ(shade.color.a, kShade.a) << "shown after the fade: its own colour";
    shade.object().setActive(false);
    world.destroy(fade->object());
  }
}

TEST_F(Fade, WithoutATimeToFadeInTheImagesKeepTheirColour) {
  // NaN compares false with everything, so a plain test for zero or less would miss it; it must
  // skip the fade like the other two.
  for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    start(seconds);
    world.frame(kFrame);
    EXPECT_EQ(backdrop.color.a, kDim.a);
    EXPECT_EQ(shade.color.a, kShade.a);
    EXPECT_FALSE(fade->enabled());
    world.destroy(fade->object());
  }
}

}  // namespace

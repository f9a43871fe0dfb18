/*
 * Checks that the 3D scene is left undrawn when an opaque widget covers the whole screen, and is
 * drawn in the cases that fall short of that. SetUp places a glowing red box under a canvas whose
 * units match the pixels; a test then puts images on the canvas, draws a frame and reads its draw
 * calls, vertex count and colours. Canvas y counts up from the bottom while the picture's rows
 * count down from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/gl/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Color;
using cb::Vec2;

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kBlue{0.2f, 0.3f, 0.9f, 1};
constexpr Vec2 kMiddle{160, 120}, kScreen{320, 240};

// A red box in the middle of the view, under a canvas of 320×240 units, one unit a pixel.
class ScreenCover : public cbtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Emission keeps the box red without a sun, so it would stand out wherever the cover failed.
    box("Red", {0, 0, 6}, {2, 2, 2}, kRed).emission = 1;
    cb::Object& c = world.scene().createObject("Canvas");
    c.addComponent<cb::Canvas>().referenceResolution = {kWidth, kHeight};
    canvas = &c;
  }
  // centre and size are in canvas units, measured from the lower left corner. Images made later
  // lie over earlier ones, so the order of calls sets what covers what.
  cb::Image& image(const char* name, Vec2 centre, Vec2 size, Color color) {
    cb::Object& o = world.scene().createObject(name, canvas);
    o.addComponent<cb::Widget>().place({0, 0}, centre, size);
    auto& i = o.addComponent<cb::Image>();
    i.color = color;
    return i;
  }
  const cb::Renderer::Stats& stats() { return world.service<cb::Renderer>().stats(); }
  static bool sameColour(const cb::Pixmap& p, int x, int y, const cb::Pixmap& q, int u, int v) {
    // Compares the three colour bytes exactly and leaves alpha out.
    return std::equal(p.at(x, y), p.at(x, y) + 3, q.at(u, v));
  }
  cb::Object* canvas = nullptr;
};

TEST_F(ScreenCover, AnOpaqueWidgetOverEveryPixelLeavesOutThe3DPicture) {
  struct Case {
    const char* name;
    Vec2 centre, size;
    float turn = 0;  // degrees about the screen's normal
    float flip = 1;  // -1: mirrored left to right
    float alpha = 1;
    const char* sprite = "";
    float fill = 1;
    bool hides;
  };
  // For the 30 degree turn the screen's corner lies 160 cos 30 + 120 sin 30 = 198.6 along the
  // widget's axis, within its half side of 210. Turned by 2 degrees at the screen's size, the
  // corner lies at 164.1, past the half width of 160.
  const Case cases[] = {
      {.name = "the screen", .centre = kMiddle, .size = kScreen, .hides = true},
      {.name = "more than the screen", .centre = {150, 130}, .size = {400, 300}, .hides = true},
      {.name = "turned, and large enough",
       .centre = kMiddle,
       .size = {420, 420},
       .turn = 30,
       .hides = true},
      {.name = "mirrored", .centre = kMiddle, .size = kScreen, .flip = -1, .hides = true},
      {.name = "turned, the screen's size",
       .centre = kMiddle,
       .size = kScreen,
       .turn = 2,
       .hides = false},
      {.name = "a pixel short", .centre = {160.5f, 120}, .size = {319, 240}, .hides = false},
      {.name = "half a pixel short",
       .centre = {160, 120.25f},
       .size = {320, 239.5f},
       .hides = false},
      {.name = "see-through by a hair",
       .centre = kMiddle,
       .size = kScreen,
       .alpha = 0.99f,
       .hides = false},
      {.name = "rounded", .centre = kMiddle, .size = kScreen, .sprite = "rounded", .hides = false},
      {.name = "half filled", .centre = kMiddle, .size = kScreen, .fill = 0.5f, .hides = false},
  };
  // One cover serves all the cases, so the loop must set every property that a case can vary, or
  // one case would leak into the next.
  cb::Image& cover = image("Cover", {}, {}, kBlue);
  // Needed for the half filled case, where the fill amount cuts the image down from side to side.
  cover.fillMethod = cb::FillMethod::Horizontal;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cover.object().getComponent<cb::Widget>()->place({0, 0}, c.centre, c.size);
    cover.transform().setLocalEulerAngles({0, 0, c.turn});
    cover.transform().setLocalScale({c.flip, 1, 1});
    cover.color.a = c.alpha;
    cover.sprite = c.sprite;
    cover.setFillAmount(c.fill);
    const cb::Pixmap p = frame();
    EXPECT_EQ(stats().scene.drawCalls == 0, c.hides) << stats().scene.drawCalls << " draw calls";
    if (!c.hides) continue;
    int unlike = 0;  // pixels not the cover's colour: what the 3D picture would have shown
    // Comparing all pixels with the first shows that the picture is one flat colour; the check
    // after the loop shows that this colour is the cover's blue.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) unlike += !sameColour(p, x, y, p, 0, 0);
    EXPECT_EQ(unlike, 0);
    EXPECT_NEAR(p.get(0, 0).b, kBlue.b, 0.01f);
  }
}

TEST_F(ScreenCover, WidgetsUnderTheCoverAreLeftOutAndThe3DPassIsMadeWhenItFirstShows) {
  image("Under", {40, 40}, {40, 40}, {0, 1, 0, 1});
  cb::Image& cover = image("Cover", kMiddle, kScreen, kBlue);
  image("Over", {280, 200}, {40, 40}, {1, 1, 1, 1});
  // Two triangles of three vertices each.
  constexpr std::size_t kQuad = 6;
  const cb::Pixmap covered = frame();
  EXPECT_EQ(stats().scene.drawCalls, 0);
  EXPECT_EQ(stats().uiVertices, kQuad) << "the widget over it alone: the cover is a clear";
  // The widget centred at y 200 is read in row 240 - 200 = 40; in the same way the one at y 40 is
  // read in row 200.
  EXPECT_GT(cbtest::luma(covered.get(280, 40)), 0.95f) << "over it";
  EXPECT_TRUE(sameColour(covered, 40, 200, covered, 160, 120)) << "under it: the cover";

  // The first frame to show 3D makes the pass and draws with it.
  cover.setEnabled(false);
  const cb::Pixmap open = frame();
  EXPECT_GT(stats().scene.drawCalls, 0);
  // Both remaining widgets are drawn now, 12 vertices, so the one under the cover was skipped and
  // not lost.
  EXPECT_EQ(stats().uiVertices, 2 * kQuad);
  EXPECT_GT(open.get(kWidth / 2, kHeight / 2).r, 0.8f) << "the box in the middle";
  EXPECT_GT(open.get(40, 200).g, 0.9f) << "the widget that was under the cover";
}

}  // namespace

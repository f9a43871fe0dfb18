#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Color;
using cb::Vec2;
using cbtest::luma;

// The canvas is 320×240 pixels at a reference of 320×240, so canvas units are pixels.
class UiRender : public cbtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    cb::Object& c = world.scene().createObject("Canvas");
    auto& canvas = c.addComponent<cb::Canvas>();
    canvas.referenceResolution = {kWidth, kHeight};
    canvasObject = &c;
    // A black backdrop, so every widget shows against the same colour.
    camera->setEnabled(false);
  }
  cb::Object& widget(const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                     cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject(name, parent ? parent : canvasObject);
    o.addComponent<cb::Widget>().place(anchor, at, size);
    return o;
  }
  cb::Image& image(cb::Object& o, Color c, const char* sprite = "") {
    auto& i = o.addComponent<cb::Image>();
    i.color = c;
    i.sprite = sprite;
    return i;
  }
  // Screen pixels are y down; canvas units y up from the bottom.
  static Color pixel(const cb::Pixmap& p, float x, float yUp) { return at(p, {x, kHeight - yUp}); }
  cb::Object* canvasObject = nullptr;
};

TEST_F(UiRender, AnImageFillsItsRectangleInItsColour) {
  image(widget("Box", {0, 0}, {100, 60}, {80, 40}), {0.2f, 0.9f, 0.3f, 1});
  const cb::Pixmap p = frame();
  const Color inside = pixel(p, 100, 60);
  EXPECT_NEAR(inside.g, 0.9f, 0.02f);
  EXPECT_NEAR(inside.r, 0.2f, 0.02f);
  EXPECT_LT(luma(pixel(p, 100, 60 + 25)), 0.15f) << "above it";
  EXPECT_LT(luma(pixel(p, 100 + 45, 60)), 0.15f) << "right of it";
  EXPECT_GT(pixel(p, 100 + 38, 60 + 18).g, 0.8f) << "its corner is square";
}

TEST_F(UiRender, HorizontalAndRadialFillsShowTheirPart) {
  cb::Image& bar = image(widget("Bar", {0, 0}, {80, 200}, {120, 20}), {1, 1, 1, 1});
  bar.fillMethod = 1;
  bar.setFillAmount(0.5f);
  cb::Image& dial = image(widget("Dial", {0, 0}, {240, 100}, {100, 100}), {1, 1, 1, 1});
  dial.fillMethod = 3;
  dial.fillOrigin = 2;  // from the top, clockwise
  dial.setFillAmount(0.25f);
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 80 - 30, 200)), 0.9f) << "left half shown";
  EXPECT_LT(luma(pixel(p, 80 + 30, 200)), 0.1f) << "right half not";
  // A quarter clockwise from the top is the top-right quadrant.
  EXPECT_GT(luma(pixel(p, 240 + 20, 100 + 20)), 0.9f);
  EXPECT_LT(luma(pixel(p, 240 - 20, 100 + 20)), 0.1f);
  EXPECT_LT(luma(pixel(p, 240 + 20, 100 - 20)), 0.1f);
  bar.setFillAmount(0);
  EXPECT_LT(luma(pixel(frame(), 80 - 30, 200)), 0.1f) << "empty bar";
}

TEST_F(UiRender, ButtonsAreRoundedWithAShadowBelow) {
  cb::Object& b = widget("Button", {0, 0}, {160, 120}, {120, 60});
  image(b, {1, 1, 1, 1});
  b.addComponent<cb::Button>();
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 160, 120)), 0.95f);
  EXPECT_LT(luma(pixel(p, 160 - 59, 120 + 29)), 0.5f) << "the corner is cut round";
  // Below the lower edge, the shadow darkens nothing on black, so look at it over white.
  image(widget("Under", {0, 0}, {160, 120}, {200, 140}), {1, 1, 1, 1});
  cb::Object& top = widget("Button2", {0, 0}, {160, 120}, {120, 60});
  image(top, {1, 1, 1, 1});
  top.addComponent<cb::Button>();
  const cb::Pixmap shaded = frame();
  EXPECT_LT(luma(pixel(shaded, 160, 120 - 33)), 0.93f) << "drop shadow under the button";
  EXPECT_GT(luma(pixel(shaded, 160, 120 + 45)), 0.97f) << "none well above it";
}

TEST_F(UiRender, TextDrawsInsideItsBoxAndAlignsThere) {
  cb::Object& o = widget("Label", {0, 0}, {160, 120}, {300, 60});
  auto& text = o.addComponent<cb::Text>();
  text.text = "Level Complete";
  text.fontSize = 30;
  text.color = {1, 1, 0.2f, 1};
  text.alignment = static_cast<int>(cb::TextAlign::MiddleLeft);
  auto count = [&](const cb::Pixmap& p, int x0, int x1) {
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = x0; x < x1; ++x)
        if (luma(p.get(x, y)) > 0.4f) ++lit;
    return lit;
  };
  const cb::Pixmap left = frame();
  EXPECT_GT(count(left, 10, 160), 300) << "glyph pixels at the left";
  EXPECT_LT(count(left, 270, 320), 5) << "nothing at the far right";
  EXPECT_EQ(count(left, 0, 10), 0) << "nothing left of the box";
  text.alignment = static_cast<int>(cb::TextAlign::MiddleRight);
  const cb::Pixmap right = frame();
  EXPECT_GT(count(right, 160, 310), 300);
  EXPECT_LT(count(right, 10, 50), 5);
}

TEST_F(UiRender, RotatedWidgetsDrawRotated) {
  cb::Object& o = widget("Needle", {0, 0}, {160, 120}, {140, 10});
  image(o, {1, 1, 1, 1});
  o.transform().setLocalEulerAngles({0, 0, 90});  // now upright
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 160, 120 + 60)), 0.9f);
  EXPECT_LT(luma(pixel(p, 160 + 60, 120)), 0.1f);
}

TEST_F(UiRender, SpritesAreShapesAndUnknownNamesAreRectanglesWithOneErrorLine) {
  image(widget("Circle", {0, 0}, {80, 120}, {100, 100}), {1, 1, 1, 1}, "circle");
  image(widget("Odd", {0, 0}, {240, 120}, {100, 100}), {1, 1, 1, 1}, "no such sprite");
  cb::Log::setQuiet(true);
  const cb::Pixmap p = frame();
  frame();
  cb::Log::setQuiet(false);
  EXPECT_GT(luma(pixel(p, 80, 120)), 0.9f);
  EXPECT_LT(luma(pixel(p, 80 - 46, 120 + 46)), 0.1f) << "outside the circle, inside its box";
  EXPECT_GT(luma(pixel(p, 240 - 46, 120 + 46)), 0.9f) << "a rectangle reaches its corners";
  int lines = 0;
  for (const auto& line : cb::Log::recent())
    if (line.text.find("no sprite named 'no such sprite'") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(UiRender, WidgetsFollowTheTargetSize) {
  image(widget("Corner", {1, 1}, {-10, -10}, {20, 20}), {1, 0, 0, 1});
  EXPECT_GT(at(frame(), {kWidth - 10.0f, 10}).r, 0.9f);
  // Half the size: the canvas scales by one half and the corner stays in the corner.
  auto& renderer = world.service<cb::Renderer>();
  renderer.setTarget(renderer.framebuffer(), kWidth / 2, kHeight / 2);
  EXPECT_EQ(world.service<cb::UiSystem>().screenSize(), (Vec2{kWidth / 2, kHeight / 2}));
  const cb::Pixmap half = frame();
  ASSERT_EQ(half.width, kWidth / 2);
  EXPECT_GT(at(half, {kWidth / 2 - 5.0f, 5}).r, 0.9f);
  EXPECT_LT(at(half, {kWidth / 2 - 15.0f, 15}).r, 0.1f);
}

}  // namespace

/*
 * Checks images and texts on a canvas: how the fill amount is clamped, what happens to bad font
 * sizes and sprite names when a widget wakes, and which items are collected for drawing in which
 * order. The fixture supplies the world, the canvas and centred(), whose objects carry an Image.
 */
#include "engine/ui/image.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

class ImageFill : public cbtest::UiTest {};

TEST_F(ImageFill, EveryWriteIsClampedToZeroToOne) {
  struct Case {
    float written;
    float read;
  };
  // The infinities go to the nearer end. NaN compares false with everything, so an ordinary clamp
  // could let it through; it must read back as 0.
  const Case cases[] = {
      {0.5f, 0.5f},
      {0, 0},
      {1, 1},
      {1.0001f, 1},
      {101.0f / 99, 1},  // a loading bar at 101 %
      {-0.25f, 0},
      {std::numeric_limits<float>::infinity(), 1},
      {-std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  auto& image = *centred("Bar", {10, 10}).getComponent<cb::Image>();
  for (const Case& c : cases) {
    image.setFillAmount(c.written);
    EXPECT_EQ(image.fillAmount(), c.read) << c.written;
  }
  image.setFillAmount(2);
  EXPECT_TRUE(image.fillAmount() == 1.0f);  // a full bar compares equal to 1
}

TEST_F(ImageFill, BadFontSizesAndSpriteNamesGetAnErrorLine) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Object& hidden = world.scene().createObject("Hidden", &canvasObject);
  hidden.setActive(false);
  auto& image = hidden.addComponent<cb::Image>();
  image.sprite = "buton";
  auto& text = hidden.addComponent<cb::Text>();
  text.fontSize = 0;  // as a damaged scene would set it, before the widget wakes
  hidden.setActive(true);
  cb::Log::setQuiet(false);
  // The bad size is replaced in the field itself, so later readers see 24 as well.
  EXPECT_EQ(text.fontSize, 24);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "Canvas/Hidden': font size 0"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error,
                                "Canvas/Hidden': no sprite named 'buton'; drawing a rectangle"));
}

TEST_F(ImageFill, DrawListIsInHierarchyOrderWithoutHiddenOrSwitchedOffGraphics) {
  cb::Object& back = centred("Back", {100, 100});
  cb::Object& front = centred("Front", {50, 50});
  cb::Object& label = world.scene().createObject("Label", &front);
  label.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
  label.addComponent<cb::Text>().text = "Go";
  cb::Object& off = centred("Off", {10, 10});
  off.getComponent<cb::Image>()->setEnabled(false);
  cb::Object& gone = centred("Gone", {10, 10});
  gone.setActive(false);
  back.getComponent<cb::Image>()->setTint({0.5f, 0.5f, 0.5f, 1});

  std::vector<cb::UiDrawItem> items;
  ui().collectDrawables(items);
  // Back, Front and Label remain: Off has its Image disabled and Gone is inactive. Label is
  // Front's child and so comes after it.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(&items[0].graphic->object(), &back);
  EXPECT_EQ(&items[1].graphic->object(), &front);
  EXPECT_EQ(items[2].text, label.getComponent<cb::Text>());
  EXPECT_EQ(items[0].color, (cb::Color{0.5f, 0.5f, 0.5f, 1}));
  // Label is stretched over the whole of Front, so it shares the corners of that 50 × 50 square:
  // {615, 335} lies 25 from {640, 360} on each axis.
  cbtest::expectNear(items[2].corners[1], {615, 335});
  EXPECT_FLOAT_EQ(items[2].pixelScale, 1);
}

}  // namespace

#include "engine/ui/layout.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "ui_fixture.hpp"

namespace {

using cb::Vec2;
using cbtest::expectNear;

class Layout : public cbtest::UiTest {};

TEST_F(Layout, CornersOfACentredWidgetAreInScreenPixelsFromTheTopLeft) {
  auto& w = *centred("Box", {100, 50}).getComponent<cb::Widget>();
  const auto c = w.corners();
  expectNear(c[0], {590, 385}, "bottom-left");
  expectNear(c[1], {590, 335}, "top-left");
  expectNear(c[2], {690, 335}, "top-right");
  expectNear(c[3], {690, 385}, "bottom-right");
  expectNear(w.screenCenter(), {640, 360});
}

TEST_F(Layout, NestedWidgetsStretchInsideTheirParent) {
  cb::Object& panel = box("Panel", nullptr, {0, 0}, {100, 100}, {200, 200});
  panel.getComponent<cb::Widget>()->pivot = {0, 0};
  cb::Object& inner = world.scene().createObject("Inner", &panel);
  auto& w = inner.addComponent<cb::Widget>();
  w.stretch({0, 0}, {1, 1});
  w.sizeDelta = {-20, -20};  // 10 in from every edge
  const auto c = w.corners();
  expectNear(c[0], {110, 720 - 110.f});
  expectNear(c[2], {290, 720 - 290.f});
  // A plain object between two widgets passes its parent's rectangle on unchanged.
  cb::Object& group = world.scene().createObject("Group", &inner);
  cb::Object& leaf = box("Leaf", &group, {1, 1}, {0, 0}, {10, 10});
  expectNear(leaf.getComponent<cb::Widget>()->screenCenter(), {290, 720 - 290.f});
}

TEST_F(Layout, HitTestingFollowsRotationAndNesting) {
  // A bar 200 wide and 40 high, turned a quarter counter-clockwise: it stands upright.
  cb::Object& bar = centred("Bar", {200, 40});
  bar.transform().setLocalEulerAngles({0, 0, 90});
  // A child 50 along the bar's own x axis: after the turn, 50 up the screen.
  cb::Object& knob = box("Knob", &bar, {0.5f, 0.5f}, {50, 0}, {10, 10});
  struct Case {
    Vec2 point;
    const char* hit;
  };
  const Case cases[] = {
      {{640, 360 - 90}, "Bar"},    // high on the upright bar
      {{640 + 90, 360}, nullptr},  // where the unturned bar would have been
      {{640, 360 - 50}, "Knob"},   // the child, turned with its parent
      {{640 + 22, 360}, nullptr},  // just outside the upright bar (20 either side)
  };
  for (const Case& c : cases) {
    cb::Object* under = ui().widgetUnder(c.point);
    if (c.hit)
      EXPECT_TRUE(under && under->name() == c.hit) << c.point.x << "," << c.point.y;
    else
      EXPECT_EQ(under, nullptr) << c.point.x << "," << c.point.y;
  }
  expectNear(*ui().centerOf(knob), {640, 310});
  // Corners turn too: the bar's bottom-left corner is now at its bottom right.
  expectNear(bar.getComponent<cb::Widget>()->corners()[0], {660, 460});
}

TEST_F(Layout, DiagonalRectangleMissesTheCornersOfItsBoundingBox) {
  cb::Object& d = centred("Diamond", {100, 100});
  d.transform().setLocalEulerAngles({0, 0, 45});
  auto& w = *d.getComponent<cb::Widget>();
  EXPECT_TRUE(w.contains({640 + 69, 360}));        // tip at 70.7
  EXPECT_FALSE(w.contains({640 + 45, 360 - 45}));  // inside the box, outside the diamond
  // Scale comes from the transform too, about the pivot.
  d.transform().setLocalScale({2, 2, 1});
  EXPECT_TRUE(w.contains({640 + 140, 360}));
  d.transform().setLocalScale({0, 0, 1});
  EXPECT_FALSE(w.contains({640, 360}));  // squashed flat: nothing can hit it
}

TEST(CanvasScale, MatchesWidthHeightOrAMix) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1},        {{2560, 1440}, 0, 2}, {{2560, 1440}, 1, 2},
      {{1920, 720}, 0, 1.5f},        {{1920, 720}, 1, 1},  {{1920, 720}, 0.5f, std::sqrt(1.5f)},
      {{1024, 768}, 1, 768.f / 720}, {{1920, 720}, 7, 1},  // out of range: clamped to height
  };
  for (const Case& c : cases) {
    cb::World world;
    world.service<cb::UiSystem>().setScreenSize(c.screen);
    auto& canvas = world.scene().createObject("Canvas").addComponent<cb::Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " " << c.match;
    EXPECT_NEAR(canvas.size().x * canvas.scale(), c.screen.x, 1e-2f);
  }
}

TEST_F(Layout, AnchoredWidgetsKeepTheirCornersOnAnotherScreen) {
  // A pause button 10 units in from the top-right corner, a wheel at the bottom left.
  cb::Object& pause = box("Pause", nullptr, {1, 1}, {-10, -10}, {100, 50});
  pause.getComponent<cb::Widget>()->pivot = {1, 1};
  cb::Object& wheel = box("Wheel", nullptr, {0, 0}, {150, 150}, {200, 200});
  auto& pw = *pause.getComponent<cb::Widget>();
  auto& ww = *wheel.getComponent<cb::Widget>();

  ui().setScreenSize({2560, 1440});  // same shape, twice the pixels
  expectNear(pw.corners()[2], {2560 - 20, 20});
  expectNear(pw.corners()[0], {2560 - 220, 120});
  expectNear(ww.screenCenter(), {300, 1440 - 300});

  canvas->matchWidthOrHeight = 1;
  ui().setScreenSize({1680, 720});  // 21:9 at the reference height
  expectNear(pw.corners()[2], {1670, 10});
  expectNear(ww.screenCenter(), {150, 720 - 150});
  EXPECT_EQ(ui().widgetUnder({1600, 30}), &pause);
}

TEST_F(Layout, CentreIsOnlyGivenForShownObjectsOnACanvas) {
  cb::Object& b = centred("B", {10, 10});
  EXPECT_TRUE(ui().centerOf(b).has_value());
  b.setActive(false);
  EXPECT_FALSE(ui().centerOf(b).has_value());
  cb::Object& loose = world.scene().createObject("Loose");
  loose.addComponent<cb::Widget>();
  EXPECT_FALSE(ui().centerOf(loose).has_value());
}

TEST_F(Layout, BadScreenSizeIsRefusedWithOneErrorLine) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  ui().setScreenSize({0, 720});
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "screen size"));
  expectNear(ui().screenSize(), {1280, 720});
}

}  // namespace

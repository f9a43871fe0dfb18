#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "platform/walker/joystick.hpp"

namespace {

using cb::PointerPhase;
using cb::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// A 200×200 stick (radius 100 canvas units) on a canvas at scale 1, with its knob.
template <class Stick>
struct StickTest : ::testing::Test {
  cb::World world;
  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object& base = world.scene().createObject("Stick", &canvas);
  cb::Object& knobObject = world.scene().createObject("Knob", &base);
  Stick* stick = nullptr;
  cb::Widget* knob = nullptr;
  Vec2 centre;

  StickTest() {
    canvas.addComponent<cb::Canvas>();
    base.addComponent<cb::Widget>().place({0, 0}, {200, 200}, {200, 200});
    base.addComponent<cb::Image>();
    knob = &knobObject.addComponent<cb::Widget>();
    knob->place({0.5f, 0.5f}, {}, {80, 80});
    knobObject.addComponent<cb::Image>();
    stick = &base.addComponent<Stick>();
    stick->knob = knob;
    centre = base.getComponent<cb::Widget>()->screenCenter();
  }
  void finger(PointerPhase phase, Vec2 offset, int id = 0) {
    world.input().pointer(id, phase, centre + offset);
    world.frame(kFrame);
  }
  float storeX() { return world.store().getFloat("JoyStickValX"); }
  float storeY() { return world.store().getFloat("JoyStickValY"); }
};

using Joystick = StickTest<cb::Joystick>;
using LookJoystick = StickTest<cb::LookJoystick>;

struct DragCase {
  const char* name;
  Vec2 screenOffset;  // pixels, y down
  Vec2 value;         // y up
};

class JoystickDrags : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, ValueIsTheKnobOffsetOverTheRadius) {
  const DragCase& c = GetParam();
  finger(PointerPhase::Down, {});
  finger(PointerPhase::Move, c.screenOffset);
  EXPECT_NEAR(stick->value().x, c.value.x, 1e-4f);
  EXPECT_NEAR(stick->value().y, c.value.y, 1e-4f);
  EXPECT_NEAR(storeX(), c.value.x, 1e-4f);
  EXPECT_NEAR(storeY(), c.value.y, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.x, c.value.x * 100, 1e-2f);
  EXPECT_NEAR(knob->anchoredPosition.y, c.value.y * 100, 1e-2f);
  EXPECT_LE(stick->value().length(), 1 + 1e-5f);
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Walker, JoystickDrags,
    ::testing::Values(DragCase{"Centre", {0, 0}, {0, 0}}, DragCase{"HalfRight", {50, 0}, {0.5f, 0}},
                      DragCase{"FullUp", {0, -100}, {0, 1}},
                      DragCase{"DownLeft", {-30, 40}, {-0.3f, -0.4f}},
                      DragCase{"FarRightStopsAtTheRim", {300, 0}, {1, 0}},
                      DragCase{"FarDiagonalStaysOnTheRim", {-300, -300}, {-kDiagonal, kDiagonal}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, WritesTheStoreEveryFrameWhileHeldAndZeroOnRelease) {
  finger(PointerPhase::Down, {50, -20});
  for (int i = 0; i < 5; ++i) {
    // Someone else zeroes the keys between frames; the held stick writes them again.
    world.store().setFloat("JoyStickValX", 0);
    world.store().setFloat("JoyStickValY", 0);
    world.frame(kFrame);
    EXPECT_NEAR(storeX(), 0.5f, 1e-4f) << "frame " << i;
    EXPECT_NEAR(storeY(), 0.2f, 1e-4f) << "frame " << i;
  }
  finger(PointerPhase::Up, {50, -20});
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(storeX(), 0);
  EXPECT_EQ(storeY(), 0);
  EXPECT_EQ(knob->anchoredPosition, (Vec2{0, 0}));
  world.store().setFloat("JoyStickValX", 0.7f);
  world.frame(kFrame);
  EXPECT_EQ(storeX(), 0);  // released, it still writes its 0 every frame
}

TEST_F(Joystick, TheKnobFollowsAFingerThatLeavesTheStick) {
  finger(PointerPhase::Down, {10, 0});
  finger(PointerPhase::Move, {0, 400});  // far below, outside the widget
  EXPECT_NEAR(stick->value().y, -1, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.y, -100, 1e-2f);
  finger(PointerPhase::Move, {20, 0});
  EXPECT_NEAR(stick->value().x, 0.2f, 1e-4f);
}

TEST_F(Joystick, HidingAHeldStickLetsGo) {
  finger(PointerPhase::Down, {100, 0});
  ASSERT_EQ(storeX(), 1);
  base.setActive(false);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(storeX(), 0);
  world.input().pointer(0, PointerPhase::Up, centre);
  base.setActive(true);
  world.frame(kFrame);
  finger(PointerPhase::Down, {0, -50});
  EXPECT_NEAR(storeY(), 0.5f, 1e-4f);
}

TEST_F(Joystick, OnlyTheFirstFingerSteers) {
  finger(PointerPhase::Down, {50, 0}, 0);
  finger(PointerPhase::Down, {-50, 0}, 1);
  finger(PointerPhase::Move, {-90, 0}, 1);
  EXPECT_NEAR(storeX(), 0.5f, 1e-4f);
  finger(PointerPhase::Up, {-90, 0}, 1);
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(storeX(), 0.5f, 1e-4f);
  finger(PointerPhase::Up, {50, 0}, 0);
  EXPECT_EQ(storeX(), 0);
}

TEST_F(Joystick, AFingerElsewhereMovesNothing) {
  finger(PointerPhase::Down, {400, -300});
  finger(PointerPhase::Move, {0, 0});
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(storeX(), 0);
}

TEST_F(LookJoystick, ReportsHorizontalAndVerticalAxesAndLeavesTheStoreAlone) {
  finger(PointerPhase::Down, {0, 0});
  finger(PointerPhase::Move, {-40, -70});
  EXPECT_NEAR(world.input().axis("Horizontal"), -0.4f, 1e-4f);
  EXPECT_NEAR(world.input().axis("Vertical"), 0.7f, 1e-4f);
  EXPECT_NEAR(stick->axis("Horizontal"), -0.4f, 1e-4f);
  EXPECT_NEAR(stick->axis("Vertical"), 0.7f, 1e-4f);
  EXPECT_EQ(stick->axis("Jump"), 0);
  EXPECT_FALSE(world.store().hasKey("JoyStickValX"));
  EXPECT_FALSE(world.store().hasKey("JoyStickValY"));
  finger(PointerPhase::Up, {-40, -70});
  EXPECT_EQ(world.input().axis("Horizontal"), 0);
  EXPECT_EQ(world.input().axis("Vertical"), 0);
}

}  // namespace

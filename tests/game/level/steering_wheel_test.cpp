#include "game/level/steering_wheel.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "level_fixture.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace {

using cb::PointerPhase;
constexpr cb::Vec2 kCentre{640, 360};

// A point 100 pixels from the wheel's centre, `degrees` clockwise from the top.
cb::Vec2 around(float degrees) {
  const float r = degrees * cb::kDegToRad;
  return {kCentre.x + 100 * std::sin(r), kCentre.y - 100 * std::cos(r)};
}

// The wheel picture in the middle of a 1280×720 screen, steering a vehicle input.
struct Wheel : leveltest::LevelTest {
  cb::Object& canvas = make("Canvas");
  cb::Object& picture = make("Wheel", true, &canvas);
  cb::Object& controls = make("Controls");
  cb::VehicleInput& input = controls.addComponent<cb::VehicleInput>();
  game::SteeringWheel& wheel = make("SteeringWheel").addComponent<game::SteeringWheel>();

  Wheel() {
    canvas.addComponent<cb::Canvas>();
    picture.addComponent<cb::Widget>().place({0.5f, 0.5f}, {}, {240, 240});
    wheel.UI_Element = &picture.addComponent<cb::Image>();
    wheel.InputController = &controls;
    frames(1);
  }
  void finger(PointerPhase phase, cb::Vec2 at) {
    world.input().pointer(1, phase, at);
    frames(1);
  }
  float pictureTurn() const { return picture.transform().localEulerAngles().z; }
};

TEST_F(Wheel, TheCentreIsTakenFromThePicture) {
  EXPECT_NEAR(wheel.centerPoint.x, kCentre.x, 1e-3f);
  EXPECT_NEAR(wheel.centerPoint.y, kCentre.y, 1e-3f);
  EXPECT_EQ(wheel.rectT.get(), picture.getComponent<cb::Widget>());
}

// Each step drags the finger to a point of the circle; the wheel follows the change of the
// finger's angle from the top, on the side the finger is.
TEST_F(Wheel, AFingerRoundTheCentreTurnsTheWheelClampedAt200Degrees) {
  const struct {
    float at;  // degrees clockwise from the top
    float wheel;
  } path[] = {
      {90, 90},    // a quarter turn clockwise
      {150, 150},  //
      {210, 150},  // over the bottom the angle from the top turns back: no change
      {270, 200},  // 210, held at the largest turn
      {300, 200},  //
      {240, 140},  // back anticlockwise
      {200, 100},  //
      {160, 100},  // over the bottom again
      {90, 30},    //
      {5, -55},    // near the top
      {-30, -80},  // and through it
  };
  finger(PointerPhase::Down, around(0));
  EXPECT_TRUE(wheel.wheelBeingHeld);
  for (const auto& step : path) {
    finger(PointerPhase::Move, around(step.at));
    EXPECT_NEAR(wheel.wheelAngle, step.wheel, 1e-2f) << "at " << step.at;
  }
  EXPECT_NEAR(input.MySteerInput, -80.0f / 200, 1e-4f);
  EXPECT_NEAR(std::remainder(pictureTurn() - 80, 360.0f), 0, 1e-2f) << "drawn turned anticlockwise";
}

TEST_F(Wheel, ATouchNearTheCentreDoesNotTurnIt) {
  finger(PointerPhase::Down, around(0));
  finger(PointerPhase::Move, {kCentre.x + 15, kCentre.y + 10});
  EXPECT_EQ(wheel.wheelAngle, 0);
  finger(PointerPhase::Move, around(120));
  EXPECT_NEAR(wheel.wheelAngle, 120 - std::acos(-10 / std::hypot(15.0f, 10.0f)) * cb::kRadToDeg,
              1e-2f)
      << "the angle near the centre still counts as the last one";
}

TEST_F(Wheel, ALetGoWheelTurnsBackAtItsSpeedUnlessTheGameIsPaused) {
  finger(PointerPhase::Down, around(0));
  finger(PointerPhase::Move, around(90));
  finger(PointerPhase::Up, around(90));
  EXPECT_FALSE(wheel.wheelBeingHeld);
  const float released = wheel.wheelAngle;
  seconds(0.25f);
  EXPECT_NEAR(wheel.wheelAngle, released - 200 * 0.25f, 0.5f);
  world.time().setTimeScale(0);
  const float paused = wheel.wheelAngle;
  seconds(1);
  EXPECT_EQ(wheel.wheelAngle, paused);
  world.time().setTimeScale(1);
  seconds(1);
  EXPECT_NEAR(wheel.wheelAngle, 0, 1e-3f) << "stops at the centre";
  EXPECT_NEAR(input.MySteerInput, 0, 1e-5f);
}

TEST_F(Wheel, AFingerThatNeverComesUpLetsGoOfTheWheel) {
  finger(PointerPhase::Down, around(0));
  finger(PointerPhase::Move, around(90));
  world.input().loseFocus();
  frames(1);
  EXPECT_FALSE(wheel.wheelBeingHeld);
  finger(PointerPhase::Down, around(0));
  finger(PointerPhase::Move, around(90));
  picture.setActive(false);
  frames(1);
  EXPECT_FALSE(wheel.wheelBeingHeld);
  seconds(1);
  EXPECT_NEAR(wheel.wheelAngle, 0, 1e-3f);
}

TEST_F(Wheel, PutAwayTurnedItStraightensAndStopsSteering) {
  finger(PointerPhase::Down, around(0));
  finger(PointerPhase::Move, around(90));
  ASSERT_NEAR(input.MySteerInput, 90.0f / 200, 1e-4f);
  wheel.object().setActive(false);
  EXPECT_EQ(input.MySteerInput, 0);
  EXPECT_EQ(wheel.wheelAngle, 0);
  EXPECT_FALSE(wheel.wheelBeingHeld);
}

}  // namespace

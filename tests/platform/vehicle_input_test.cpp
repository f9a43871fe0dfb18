/*
 * Checks how pedal, steering and handbrake values from screen controls, keys and messages become
 * the inputs of a vehicle controller. InputRules floats a car without gravity and sets its speed
 * by hand, so a table row can name pedal and speed and expect an exact throttle and brake.
 * VehicleInput passes its values on during a frame, so tests set values, run step() and then read
 * the controller. The last fixture tries the reset key on a real bus.
 */
#include "platform/vehicle/vehicle_input.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/calls.hpp"
#include "vehicle_fixture.hpp"

using cb::Vec3;

namespace {

// A chassis floating at a set speed, so that each row sees exactly the speed it names.
struct InputRules : ::testing::Test {
  cb::World world;
  // Members are built in this order: the world before the car, and the controller before the input
  // that looks for it on the same object.
  cb::Object& car = world.scene().createObject("Car");
  cb::Rigidbody& body = car.addComponent<cb::Rigidbody>();
  cb::VehicleController& vehicle = car.addComponent<cb::VehicleController>();
  cb::VehicleInput& input = car.addComponent<cb::VehicleInput>();

  InputRules() {
    body.useGravity = false;
    body.angularDrag = 0;
    // The first frame runs the input's start, which sets its values to 0; values set before it
    // would be lost.
    world.frame(cb::Time::kFixedStep);
  }
  void step(float speed) {
    // The car faces +z, so this z velocity is its forward speed.
    body.setVelocity({0, 0, speed});
    world.frame(cb::Time::kFixedStep);
  }
};

struct PedalRow {
  bool continuous;
  float speed;
  float race;
  bool reverseKey;
  // Signed: negative values drive backwards, while brake runs from 0 to 1.
  float throttle;
  float brake;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PedalRow& c, std::ostream* out) {
  *out << (c.continuous ? "continuous" : "stepped") << " speed " << c.speed << " race " << c.race
       << (c.reverseKey ? " reverse key" : "");
}

class PedalTable : public InputRules, public ::testing::WithParamInterface<PedalRow> {};

TEST_P(PedalTable, PedalAndSpeedGiveThrottleAndBrake) {
  const PedalRow& r = GetParam();
  input.continuousForwardAndReverse = r.continuous;
  input.SetRaceInput(r.race);
  world.input().setKey(cb::Key::Control, r.reverseKey);
  step(r.speed);
  EXPECT_FLOAT_EQ(vehicle.throttleInput(), r.throttle);
  EXPECT_FLOAT_EQ(vehicle.brakeInput(), r.brake);
}

// Some rows sit close to a threshold: at -0.05 m/s the car still counts as standing and a forward
// pedal drives, at -0.11 it counts as rolling back and a forward pedal brakes. A pedal of 0.1 is
// too little to act.
INSTANTIATE_TEST_SUITE_P(
    Rules, PedalTable,
    ::testing::Values(
        // Moving forwards: the pedal drives or brakes.
        PedalRow{true, 5, 1, false, 1, 0}, PedalRow{true, 5, -1, false, 0, 1},
        PedalRow{true, 5, -0.5f, false, 0, 0.5f}, PedalRow{true, 5, 0, false, 0, 0},
        // Standing or rolling back: reverse drives backwards.
        PedalRow{true, 0, -1, false, -1, 0}, PedalRow{true, -3, -0.6f, false, -0.6f, 0},
        PedalRow{true, 0.1f, -1, false, -1, 0},
        // Nothing pressed, or too little.
        PedalRow{true, 0, 0, false, 0, 0}, PedalRow{true, 0, 0.1f, false, 0, 0},
        PedalRow{true, -3, -0.05f, false, 0, 0},
        // Forward: drives, unless still rolling backwards, which brakes first.
        PedalRow{true, 0, 1, false, 1, 0}, PedalRow{true, -0.05f, 0.8f, false, 0.8f, 0},
        PedalRow{true, -3, 1, false, 0, 1}, PedalRow{true, -0.11f, 0.5f, false, 0, 0.5f},
        // Out of range pedal values are clamped.
        PedalRow{true, 0, 3, false, 1, 0}, PedalRow{true, 5, -3, false, 0, 1},
        // Without the continuous rule: forward and brake, or reverse while the key is held.
        PedalRow{false, 5, 1, false, 1, 0}, PedalRow{false, 5, -1, false, 0, 1},
        PedalRow{false, 0, -1, false, 0, 1}, PedalRow{false, 0, -1, true, -1, 0},
        PedalRow{false, 0, 1, true, 0, 0}));

TEST_F(InputRules, SteeringAndHandbrakePassClampedAndAFinishedRunOverridesThem) {
  input.SetSteerInput(0.4f);
  input.myhandbrakeinput = 0;
  step(0);
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), 0.4f);
  EXPECT_FALSE(vehicle.handbrakeInput());
  input.SetSteerInput(-7);
  input.myhandbrakeinput = 1;
  step(0);
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), -1);
  EXPECT_TRUE(vehicle.handbrakeInput());
  bool over = false;
  // Captured by reference, so setting over further down changes the answer the next frame gets.
  input.runOver = [&over] { return over; };
  input.SetSteerInput(1);
  input.myhandbrakeinput = 0;
  step(0);
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), 1) << "a run under way leaves the controls alone";
  EXPECT_FALSE(vehicle.handbrakeInput());
  over = true;
  step(0);
  // The finished run wins over the stored steering of 1 and handbrake of 0: full left and locked.
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), -1);
  EXPECT_TRUE(vehicle.handbrakeInput());
}

TEST_F(InputRules, KeyboardAxesAddToTheOnScreenControls) {
  world.input().setKey(cb::Key::S, true);      // "Vertical" −1
  world.input().setKey(cb::Key::D, true);      // "Horizontal" +1
  world.input().setKey(cb::Key::Space, true);  // "Jump"
  step(0);
  EXPECT_FLOAT_EQ(vehicle.throttleInput(), -1) << "reverse from a standstill";
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), 1);
  EXPECT_TRUE(vehicle.handbrakeInput());
  world.input().setKey(cb::Key::S, false);
  world.input().setKey(cb::Key::D, false);
  world.input().setKey(cb::Key::Space, false);
  input.SetSteerInput(-0.5f);
  world.input().setVirtualAxis("Horizontal", 0.25f);
  // With the keys released the two remaining sources add up: -0.5 + 0.25 = -0.25.
  step(0);
  EXPECT_FLOAT_EQ(vehicle.steeringInput(), -0.25f);
}

TEST_F(InputRules, ControlsReachItByMessageAndClickList) {
  EXPECT_TRUE(car.sendMessage("SetSteerInput", 0.5f));
  cb::invokeAll({cb::Call{&input, "SetRaceInput", 1}, cb::Call{&input, "ResetCar", {}}});
  EXPECT_FLOAT_EQ(input.MySteerInput, 0.5f);
  EXPECT_FLOAT_EQ(input.MyRaceInput, 1);
  step(0);
  EXPECT_FLOAT_EQ(vehicle.throttleInput(), 1);
  // The car floats at height 0 without gravity, so its height after the reset is the lift itself.
  EXPECT_NEAR(car.transform().position().y, vehicle.resetLift, 0.02f) << "the reset lifted it";
}

TEST_F(InputRules, StartClearsTheValuesAndTheTargetIsTakenFromItsObject) {
  EXPECT_EQ(input.target.get(), &vehicle);
  cb::Object& other = world.scene().createObject("Controls");
  auto& late = other.addComponent<cb::VehicleInput>();
  late.MyRaceInput = 1;
  late.MySteerInput = 1;
  late.myhandbrakeinput = 1;
  world.frame(cb::Time::kFixedStep);
  EXPECT_EQ(late.MyRaceInput, 0);
  EXPECT_EQ(late.MySteerInput, 0);
  EXPECT_EQ(late.myhandbrakeinput, 0);
  EXPECT_EQ(late.target.get(), nullptr) << "no vehicle on its object: it drives nothing";
}

struct ResetKey : cbtest::VehicleTest {};

TEST_F(ResetKey, PuttingTheBusBackOnItsWheels) {
  cb::VehicleController& v = bus();
  auto& input = *v.object().getComponent<cb::VehicleInput>();
  input.setEnabled(true);
  seconds(1);
  v.transform().setPositionAndRotation({0, 3, 0}, cb::Quat::euler(0, 0, 90));
  seconds(4);
  // A bus that had righted itself would make the reset meaningless, so the test stops here.
  ASSERT_LT(uprightness(v), 0.2f) << "on its side";
  world.input().setKey(input.resetKey, true);
  // The key is down for a single frame, as in a short tap.
  world.frame(kFrame);
  world.input().setKey(input.resetKey, false);
  seconds(4);
  EXPECT_GT(uprightness(v), 0.995f);
  EXPECT_EQ(v.wheelsOnGround(), 4);
}

}  // namespace

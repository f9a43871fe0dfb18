/*
 * Puts a bus, and once a stunt car, on flat ground and checks how it drives: standing, speeding
 * up, braking, steering, getting off its roof and coping with bad tuning. Tests hand their pedals
 * straight to the controller with setInputs(steering, throttle, brake, handbrake), which hold
 * until the next call, then run frames and read speed, pose and wheel contact. A run usually
 * starts with a second of rest, so that the throttle acts on wheels that have settled on the
 * ground.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "vehicle_fixture.hpp"

using cb::Vec3;

namespace {

struct Bus : cbtest::VehicleTest {
  /// A bus settled on its wheels, then at full throttle until it is faster than `speed`.
  cb::VehicleController& busGoing(float speed) {
    cb::VehicleController& v = bus();
    seconds(1);
    v.setInputs(0, 1, 0, false);
    // Gives up after 20 s, so a bus that cannot reach the speed ends the wait instead of hanging
    // the test. Full throttle is still set on return.
    until([&] { return v.forwardSpeed() > speed; }, 20);
    return v;
  }
};

TEST_F(Bus, StandsOnItsWheelsWithoutCreepingOrShaking) {
  cb::VehicleController& v = bus();
  seconds(3);
  EXPECT_EQ(v.wheelsOnGround(), 4);
  const Vec3 rest = v.transform().position();
  const cb::Quat pose = v.transform().rotation();
  seconds(10);
  EXPECT_LT(distance(v.transform().position(), rest), 1e-3f);
  EXPECT_LT(cb::angle(v.transform().rotation(), pose), 0.05f);
  EXPECT_TRUE(v.object().getComponent<cb::Rigidbody>()->isSleeping());
  // busSpeed() answers -999 while nothing is stored, so 0 also proves that the speed was written.
  EXPECT_EQ(busSpeed(), 0.0f);
}

TEST_F(Bus, AcceleratesTowardsItsTopSpeedAndReportsItsSpeed) {
  cb::VehicleController& v = bus();
  seconds(1);
  v.setInputs(0, 1, 0, false);
  seconds(5);
  EXPECT_GT(v.forwardSpeed(), 6);
  EXPECT_LT(v.forwardSpeed(), 12) << "a loaded bus is no sports car";
  EXPECT_FLOAT_EQ(busSpeed(), v.forwardSpeed());
  EXPECT_FALSE(world.store().dirty()) << "the speed never makes a save due";
  EXPECT_GT(v.transform().position().z, 15);
  EXPECT_NEAR(v.transform().position().x, 0, 0.2f) << "straight on";
  seconds(40);
  EXPECT_GT(v.forwardSpeed(), 22);
  EXPECT_LT(v.forwardSpeed(), 25.5f);
}

TEST_F(Bus, BrakesToAStopAndHoldsThere) {
  cb::VehicleController& v = busGoing(12);
  // The brake wins over a throttle held at the same time.
  for (const float throttle : {0.0f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "throttle " << throttle);
    v.setInputs(0, 1, 0, false);
    // On the first pass the bus is already faster than 12 and no frame runs; the second pass
    // starts from the standstill the first one left.
    until([&] { return v.forwardSpeed() > 12; }, 20);
    const float from = v.transform().position().z;
    v.setInputs(0, throttle, 1, false);
    const float took = until([&] { return v.forwardSpeed() < 0.05f; }, 10);
    EXPECT_LT(took, 4.0f);
    // Stopping from 12 m/s in 22 m takes a mean braking of 144 / 44, about 3.3 m/s².
    EXPECT_LT(v.transform().position().z - from, 22) << "12 m/s stops within 22 m";
    v.setInputs(0, 0, 0, false);
    seconds(1);
    const Vec3 stopped = v.transform().position();
    seconds(5);
    EXPECT_LT(distance(v.transform().position(), stopped), 0.01f);
    EXPECT_GT(uprightness(v), 0.999f);
  }
}

TEST_F(Bus, CoastsToAStopWithoutThrottle) {
  cb::VehicleController& v = busGoing(8);
  v.setInputs(0, 0, 0, false);
  seconds(2);
  EXPECT_LT(v.forwardSpeed(), 8);
  EXPECT_GT(v.forwardSpeed(), 5) << "it rolls on";
  until([&] { return v.forwardSpeed() < 0.01f; }, 120);
  // The wait also ends when the bus rolls backwards or time runs out, so the size of the speed is
  // checked once more.
  EXPECT_LT(std::abs(v.forwardSpeed()), 0.01f);
}

TEST_F(Bus, ReversesWithANegativeSpeedUpToItsReverseLimit) {
  cb::VehicleController& v = bus();
  seconds(1);
  v.setInputs(0, -1, 0, false);
  seconds(2);
  EXPECT_LT(busSpeed(), -1.5f);
  EXPECT_LT(v.transform().position().z, -1);
  seconds(15);
  EXPECT_LT(busSpeed(), -4);
  EXPECT_GT(busSpeed(), -5.2f);
}

struct SteerCase {
  float steering;
  // Multiplies the measured heading, so a single greater-than check serves left and right turns.
  float headingSign;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SteerCase& c, std::ostream* out) { *out << "steering " << c.steering; }

class Steering : public Bus, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TurnsTheWayTheWheelIsTurned) {
  cb::VehicleController& v = busGoing(6);
  v.setInputs(GetParam().steering, 0.3f, 0, false);
  seconds(1);
  // Steering 1 should give 28 to 34 degrees, steering -1 the same to the left.
  EXPECT_NEAR(v.steerAngle(), GetParam().steering * 31, 3) << "speed narrows the lock";
  seconds(3);
  // heading() is positive towards +x and jumps from 180 to -180, so the sign holds just as long as
  // the turn stays under half a circle.
  EXPECT_GT(heading(v) * GetParam().headingSign, 40);
  EXPECT_GT(uprightness(v), 0.97f);
  EXPECT_EQ(v.wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Steering, ::testing::Values(SteerCase{1, 1}, SteerCase{-1, -1}));

TEST_F(Bus, SteersLessAtSpeed) {
  cb::VehicleController& v = bus();
  seconds(1);
  v.setInputs(1, 0, 0, false);
  seconds(2);
  const float standing = v.steerAngle();
  // Straightened for the run-up, so the bus gains its 20 m/s in a line and takes up the lock again
  // at speed.
  v.setInputs(0, 1, 0, false);
  until([&] { return v.forwardSpeed() > 20; }, 40);
  v.setInputs(1, 1, 0, false);
  seconds(1);
  EXPECT_FLOAT_EQ(standing, v.maxSteerAngle);
  EXPECT_LT(v.steerAngle(), standing * 0.5f);
}

TEST_F(Bus, HandbrakeLocksTheRearWheels) {
  cb::VehicleController& v = busGoing(10);
  v.setInputs(0, 0, 0, true);
  const float took = until([&] { return v.forwardSpeed() < 0.05f; }, 20);
  EXPECT_LT(took, 8.0f);
  // Full throttle against the handbrake: the bus may barely move, which shows that the lock beats
  // the engine.
  v.setInputs(0, 1, 0, true);
  seconds(2);
  EXPECT_LT(v.forwardSpeed(), 0.5f) << "driven rear wheels stay locked";
}

TEST_F(Bus, StandsUprightAfterAResetFromItsRoof) {
  cb::VehicleController& v = bus({20, 0, 30}, 60);
  seconds(1);
  // Roll it onto its roof.
  v.transform().setPositionAndRotation({20, 4, 30}, cb::Quat::euler(0, 60, 180));
  seconds(4);
  // uprightness() is the height of the up vector: 1 standing, 0 on the side, -1 on the roof.
  // Without a bus really on its roof the reset below would prove nothing, so the test stops here.
  ASSERT_LT(uprightness(v), -0.9f);
  // Read after the fall, because the bus may slide from where it was dropped and the reset must
  // leave it where it lies.
  const Vec3 where = v.transform().position();
  v.reset();
  seconds(4);
  EXPECT_GT(uprightness(v), 0.995f);
  EXPECT_EQ(v.wheelsOnGround(), 4);
  EXPECT_NEAR(v.transform().position().x, where.x, 0.3f);
  EXPECT_NEAR(v.transform().position().z, where.z, 0.3f);
  EXPECT_NEAR(heading(v), 60, 2) << "it keeps facing the way it faced";
  EXPECT_LT(v.object().getComponent<cb::Rigidbody>()->velocity().length(), 0.05f);
}

TEST_F(Bus, WheelObjectsTurnAndSpin) {
  cb::VehicleController& v = bus();
  cb::Object& front = *v.object().findChild("WheelFL");
  cb::Object& rear = *v.object().findChild("WheelRL");
  seconds(1);
  // Spin is read off a rear wheel, since a front one changes its rotation by steering alone.
  const cb::Quat rearBefore = rear.transform().localRotation();
  v.setInputs(-1, 0.5f, 0, false);
  seconds(1);
  EXPECT_GT(cb::angle(rear.transform().localRotation(), rearBefore), 1.0f) << "it spins";
  const Vec3 steerAxis = front.transform().localRotation() * Vec3::forward();
  EXPECT_LT(steerAxis.x, -0.3f) << "the front wheel points left";
  EXPECT_NEAR(front.transform().localPosition().z, 3.6f, 1e-4f) << "where the model put it";
}

TEST_F(Bus, AKinematicBusKeepsItsWheelsWhereTheModelPutThem) {
  // It never casts a wheel's ray, so nothing but the model says where its wheels hang.
  cb::VehicleController& v = bus({0, 3, 0});
  v.object().getComponent<cb::Rigidbody>()->isKinematic = true;
  // Taken before the first frame, while the places are still those of the model.
  std::vector<std::pair<cb::Object*, Vec3>> wheels;
  for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    cb::Object* wheel = v.object().findChild(name);
    ASSERT_NE(wheel, nullptr) << name;
    wheels.emplace_back(wheel, wheel->transform().localPosition());
  }
  seconds(1);
  EXPECT_EQ(v.wheelsOnGround(), 0);
  for (const auto& [wheel, modelled] : wheels) {
    const Vec3 at = wheel->transform().localPosition();
    EXPECT_NEAR(at.y, modelled.y, 1e-4f) << wheel->name();
    EXPECT_NEAR(at.z, modelled.z, 1e-4f) << wheel->name();
  }
}

// A disabled controller keeps its suspension working but ignores the throttle and writes no speed.
TEST_F(Bus, ParkedVehicleHoldsStillAndReportsNothing) {
  cb::VehicleController& v = bus();
  v.setEnabled(false);
  seconds(3);
  v.setInputs(0, 1, 0, false);
  seconds(3);
  EXPECT_EQ(v.wheelsOnGround(), 4) << "still on its springs";
  EXPECT_NEAR(v.transform().position().z, 0, 0.01f);
  EXPECT_EQ(busSpeed(), -999) << "never written";
}

struct StuntCar : cbtest::VehicleTest {};

TEST_F(StuntCar, IsQuickAndJumpsARampLandingOnItsWheels) {
  cb::VehicleController& car = vehicle("StuntCar");
  auto& ramp = world.scene().createObject("Ramp").addComponent<cb::MeshCollider>();
  ramp.shape = "ramp";
  ramp.size = {8, 2.5f, 10};
  ramp.transform().setPosition({0, 0, 80});
  seconds(1);
  car.setInputs(0, 1, 0, false);
  const float took = until([&] { return car.forwardSpeed() > 20; }, 20);
  EXPECT_LT(took, 5.0f) << "0 to 20 m/s in under 5 s";
  int airborne = 0;
  float lowest = 1;
  for (int i = 0; i < 60 * 6; ++i) {
    world.frame(kFrame);
    if (car.wheelsOnGround() == 0) ++airborne;
    lowest = std::min(lowest, uprightness(car));
  }
  EXPECT_GT(airborne, 20) << "a third of a second in the air at least";
  EXPECT_GT(car.transform().position().z, 100);
  EXPECT_EQ(car.wheelsOnGround(), 4);
  // 0.5 is the cosine of 60 degrees: the car's up axis must stay within that angle of the
  // vertical.
  EXPECT_GT(lowest, 0.5f) << "it never turns over";
}

TEST_F(Bus, AnUnknownTuningIsReportedAndTheDefaultFillsWhatTheSceneLeftOut) {
  cb::Log::setQuiet(true);
  // Emptied first, so a message left by an earlier test cannot satisfy the check below.
  cb::Log::clearRecent();
  EXPECT_EQ(cb::makeVehicle(world.scene(), "X", "Tractor", {}), nullptr);
  cb::Object& o = world.scene().createObject("Tractor");
  // Inactive while it is put together, so the preset and maxSpeed are in place before the
  // controller wakes up.
  o.setActive(false);
  o.addComponent<cb::Rigidbody>();
  auto& v = o.addComponent<cb::VehicleController>();
  v.preset = "Tractor";
  v.maxSpeed = 9;
  o.setActive(true);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no vehicle tuning named 'Tractor' (CityBus"));
  EXPECT_EQ(v.maxSpeed, 9) << "the scene's own value stays";
  EXPECT_EQ(v.engineTorque, cb::VehicleTuning{}.engineTorque);
}

TEST_F(Bus, AWheelRadiusNotAboveZeroIsReportedAndTheDefaultDrives) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  auto& v = bus();
  v.wheelRadius = 0;
  seconds(1);
  v.setInputs(0, 1, 0, false);
  seconds(2);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "wheelRadius 0"));
  EXPECT_EQ(v.wheelRadius, cb::VehicleTuning{}.wheelRadius);
  // A zero radius that reached a division would show up here as infinity or NaN.
  EXPECT_TRUE(std::isfinite(v.forwardSpeed()));
  EXPECT_GT(v.forwardSpeed(), 1) << "it still drives";
}

}  // namespace

/*
 * Drives kinematic cars along a straight 200 m lane and checks that they stop for a car, a bus or
 * a signal and go on afterwards. Each car is moved by its PathFollower, while a trigger box in
 * front of it feeds the TrafficGap that holds it back. For signals, SignalStopLine moves a trigger
 * volume into and out of the lane, and HoldingVolume turns entering and leaving it into Pause and
 * Resume. Time passes only through run(), in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/city/signal_stop_line.hpp"
#include "game/city/traffic_gap.hpp"
#include "platform/art/models/traffic_signal.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 8;

// Stands in for a signal's stop volume: it holds a car that drives in until the car leaves.
class HoldingVolume : public cb::Behaviour {
 public:
  // Pause(0) sets no time limit: a car held this way stays until Resume().
  void onTriggerEnter(cb::Collider& other) override {
    if (auto* f = other.object().getComponent<cb::PathFollower>()) f->Pause(0);
  }
  // This also has to fire when the volume itself moves away from a standing car, which is how
  // green releases it.
  void onTriggerExit(cb::Collider& other) override {
    if (auto* f = other.object().getComponent<cb::PathFollower>()) f->Resume();
  }
};

// A straight lane east along z = 0, cars 4 m long driving it.
struct Lane : ::testing::Test {
  cb::World world;
  // Initialised from world, so it must stay declared after it.
  cb::WaypointPath& path = world.scene().createObject("Lane").addComponent<cb::WaypointPath>();

  Lane() { path.points = {{0, 0, 0}, {200, 0, 0}}; }

  cb::PathFollower& car(const char* name, int startPoint = 0, float startX = 0) {
    cb::Object& o = world.scene().createObject(name);
    o.setTag("trafficstop");
    o.transform().setPosition({startX, 0, 0});
    // Turns the 4 m side of the box, its z, along the lane's x axis.
    o.transform().setRotation(cb::Quat::euler(0, 90, 0));
    o.addComponent<cb::Rigidbody>().isKinematic = true;
    o.addComponent<cb::BoxCollider>().size = {1.8f, 1.5f, 4};
    auto& f = o.addComponent<cb::PathFollower>();
    f.path = &path;
    f.speed = kSpeed;
    f.startPoint = startPoint;
    f.walkToStart = startPoint == 0 && startX != 0;
    return f;
  }
  // The car's eyes: 3 m of road ahead of its front.
  game::TrafficGap& eyes(cb::PathFollower& f) {
    cb::Object& sensor = world.scene().createObject("Eyes", &f.object());
    // A 3 m box centred 3.5 m ahead covers 2 m to 5 m from the car's centre, so it begins right at
    // the front of the 4 m car.
    sensor.transform().setLocalPosition({0, 0.75f, 3.5f});
    auto& box = sensor.addComponent<cb::BoxCollider>();
    box.size = {1.6f, 1, 3};
    box.isTrigger = true;
    auto& gap = sensor.addComponent<game::TrafficGap>();
    gap.follower = &f;
    return gap;
  }
  cb::Object& wall(float x) {
    cb::Object& o = world.scene().createObject("Bus");
    o.setTag("Player");
    o.transform().setPosition({x, 0, 0});
    o.addComponent<cb::Rigidbody>().isKinematic = true;
    // Not rotated, so the 12 m lie along x: a wall at 40 blocks the lane from 34 to 46.
    o.addComponent<cb::BoxCollider>().size = {12, 3, 2.5f};
    return o;
  }
  float x(const cb::PathFollower& f) const { return f.object().transform().position().x; }
  void run(float seconds) {
    // Rounds rather than truncates, as a quotient such as 0.1 / kFrame may land just under 6 and
    // lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      world.frame(kFrame);
  }
};

TEST_F(Lane, ACarStopsShortOfTheCarAheadAndFollowsItWhenItGoesOn) {
  cb::PathFollower& ahead = car("Ahead", 0, 30);
  cb::PathFollower& behind = car("Behind");
  const game::TrafficGap& gap = eyes(behind);
  run(0.1f);
  ahead.Pause(0);
  run(6);
  EXPECT_TRUE(gap.blocked());
  const float held = x(behind);
  // Both cars are 4 m long, so centres 4 m apart would mean touching bumpers.
  EXPECT_LT(held, x(ahead) - 4);          // never into it
  EXPECT_GT(held, x(ahead) - 4 - 3 - 1);  // but close behind, within its eyes
  run(2);
  EXPECT_EQ(x(behind), held);
  ahead.Resume();
  run(2);
  EXPECT_FALSE(gap.blocked());
  // The car ahead covers 16 m in these 2 s; asking for 8 leaves room for the gap to open first.
  EXPECT_GT(x(behind), held + 8);
  EXPECT_FLOAT_EQ(behind.speed, kSpeed);
}

TEST_F(Lane, ACarWaitsForABusInTheLaneAndNotForItself) {
  cb::PathFollower& f = car("Car");
  eyes(f);
  cb::Object& bus = wall(40);
  run(7);
  const float held = x(f);
  // The bus's near end is at 34 and the car's front is 2 m before its centre, so the centre must
  // stay below 32, and above 28 with 3 m of sight and 1 m of slack.
  EXPECT_LT(held, 40 - 6 - 2);
  EXPECT_GT(held, 40 - 6 - 2 - 3 - 1);
  bus.transform().setPosition({40, 0, 20});  // the bus drives off
  run(1);
  EXPECT_GT(x(f), held + 4);
}

TEST_F(Lane, ClearingTheWayDoesNotReleaseACarASignalHolds) {
  cb::PathFollower& f = car("Car");
  eyes(f);
  cb::Object& bus = wall(30);
  run(5);
  // The car now has two reasons to stand. Only the one the gap set may end when the bus leaves;
  // the explicit Pause needs its own Resume().
  f.Pause(0);  // the signal turns red while the car waits for the bus
  bus.transform().setPosition({30, 0, 20});
  run(2);
  const float held = x(f);
  run(2);
  EXPECT_EQ(x(f), held);
  f.Resume();
  run(1);
  EXPECT_GT(x(f), held + 4);
}

struct SignalLine : Lane {
  cb::Object& signalObject = world.scene().createObject("Signal");
  cb::TrafficSignal& signal = signalObject.addComponent<cb::TrafficSignal>();
  cb::Object& line = world.scene().createObject("StopLine");
  game::SignalStopLine* gate = nullptr;

  SignalLine() {
    line.transform().setPosition({50, 1, 0});
    auto& box = line.addComponent<cb::BoxCollider>();
    box.size = {1.5f, 2, 5};
    box.isTrigger = true;
    line.addComponent<HoldingVolume>();
    gate = &line.addComponent<game::SignalStopLine>();
    gate->signal = &signal;
  }
};

TEST_F(SignalLine, TheLineLiesAcrossTheLaneOnlyWhileTheSignalHoldsTheTraffic) {
  using S = cb::TrafficSignal::State;
  const struct {
    S state;
    bool closed;
  } rows[] = {{S::Green, false}, {S::Red, true},    {S::Off, false},
              {S::Amber, true},  {S::Green, false}, {S::RedAmber, true}};
  for (const auto& row : rows) {
    signal.show(row.state);
    run(kFrame);
    SCOPED_TRACE(static_cast<int>(row.state));
    EXPECT_EQ(gate->closed(), row.closed);
    // An open line waits 10 m below its place. The rows close and open it repeatedly and compare
    // exactly, so the moves must not add up to a drift.
    const cb::Vec3 expected = row.closed ? cb::Vec3{50, 1, 0} : cb::Vec3{50, -9, 0};
    EXPECT_EQ(line.transform().position(), expected);
  }
}

TEST_F(SignalLine, ACarWaitsAtRedAndDrivesOnAtGreenWhereItStopped) {
  cb::PathFollower& f = car("Car");
  signal.show(cb::TrafficSignal::State::Red);
  // At 8 m/s the car needs about 6 s to reach the line, so it has stood there for some 4 s.
  run(10);
  const float held = x(f);
  // The volume's near face is at 49.25 and the car's front 2 m before its centre, which puts the
  // centre at 47.25, give or take half a metre.
  EXPECT_LT(held, 50 - 0.75f - 2 + 0.5f);  // its front at the line
  EXPECT_GT(held, 50 - 0.75f - 2 - 0.5f);
  signal.show(cb::TrafficSignal::State::Green);
  run(1);
  EXPECT_GT(x(f), held + 6);
}

}  // namespace

/*
 * Checks how traffic cars halt, pull over and drive on, and what their wheels and colliders do
 * meanwhile. Each car follows a straight lane, and two things can hold it: the bus's trigger
 * touching its back, and a signal volume across the lane. The bus records the car it reached last
 * in a static reference, which the single stop-car button then acts on, whichever car's script
 * receives the click. The fixture builds the cars, the button and the player's walking figure.
 * Tests compare positions along z before and after a wait to tell a held car from a moving one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/components/draw_list.hpp"
#include "game/missions/carsstop.hpp"
#include "game/missions/enable_traffic_colliders.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/traffic_stop.hpp"
#include "game/missions/wheelrotation.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// Traffic cars on straight lanes along +z, a driving screen's one stop-car button and its
// picture, and the bus that comes up behind them.
struct Traffic : missiontest::MissionTest {
  static constexpr float kCarSpeed = 2;
  // The button, its picture and the walking player are shared by all cars of a test, so one car's
  // script can show or hide them for another.
  cb::Object& button = make("StopCarButton");
  cb::Image& picture = button.addComponent<cb::Image>();
  cb::Object& walker = make("Player");
  game::ExitCarScript& exit = make("ExitCar").addComponent<game::ExitCarScript>();

  Traffic() {
    button.setActive(false);
    walker.setActive(false);
    exit.player = &walker;
  }

  // Plain pointers to parts that the world owns; they hold as long as the car exists.
  struct Car {
    cb::Object* object;
    cb::PathFollower* follower;
    game::TrafficStop* stop;
    game::wheelrotation* wheels;
    cb::Object* path;  // the pull-over guide under "parking pathParent"
  };
  Car trafficCar(const std::string& name, Vec3 at) {
    cb::Object& car = make(name, nullptr, at);
    car.setTag("trafficstop");
    // Kinematic, so that the path follower alone moves the car and neither gravity nor a push from
    // the bus disturbs the distances measured.
    car.addComponent<cb::Rigidbody>().isKinematic = true;
    auto& box = car.addComponent<cb::BoxCollider>();
    // The length of 4.5 puts the car's back 2.25 behind its origin, a figure that busBehind relies
    // on.
    box.size = {2, 1.5f, 4.5f};
    box.center = {0, 0.75f, 0};
    auto& lane = make(name + "Lane").addComponent<cb::WaypointPath>();
    // At 2 units per second, 300 units last 150 s, so no test here reaches the end of a lane.
    lane.points = {at, at + Vec3{0, 0, 300}};
    auto& follower = car.addComponent<cb::PathFollower>();
    follower.path = &lane;
    follower.speed = kCarSpeed;
    auto& wheels = car.addComponent<game::wheelrotation>();
    wheels.wheelFR = &make("WheelFR", &car, at + Vec3{1, 0.3f, 1.5f});
    wheels.wheelFL = &make("WheelFL", &car, at + Vec3{-1, 0.3f, 1.5f});
    wheels.wheelRR = &make("WheelRR", &car, at + Vec3{1, 0.3f, -1.5f});
    wheels.wheelRL = &make("WheelRL", &car, at + Vec3{-1, 0.3f, -1.5f});
    cb::Object& pathParent = make("parking pathParent", &car);
    cb::Object& path = make("PullOverPath", &pathParent);
    // Hidden until a pull-over, so the path's visibility tells which car was pulled over.
    path.setActive(false);
    auto& stop = car.addComponent<game::TrafficStop>();
    stop.stopcarButton = &button;
    stop.stopcarbuttonimage = &picture;
    stop.parkingpath = &path;
    return {&car, &follower, &stop, &wheels, &path};
  }
  static float along(const Car& c) { return c.object->transform().position().z; }
  /// Puts the bus (frozen, as when its driver is on foot) so that only its boarding trigger
  /// reaches the car's back.
  void busBehind(const Car& c, float x) {
    body(1).isKinematic = true;
    // The 2.25 is half the car's length and 6.2 the gap from its back to the bus's origin. For a
    // car at z = 20 the bus goes to z = 11.55. The car's current position is used because it may
    // have driven on since it was made.
    bus(1).transform().setPosition({x, 0, along(c) - 2.25f - 6.2f});
  }
};

TEST_F(Traffic, TheBusHaltsACarAndReleasesItWhenItBacksAway) {
  makeCars();
  Car car = trafficCar("Car", {0, 0, 12});
  // Up to the car at walking pace, then a standstill as soon as the button shows.
  ASSERT_TRUE(until(
      [&] {
        // Full throttle below a speed of 3 and none above it keeps the approach slow, so the bus
        // does not run into the car before the button is seen.
        pedals().SetRaceInput(buses[0]->forwardSpeed() < 3 ? 1.0f : 0.0f);
        return shown(button);
      },
      20));
  pedals().SetRaceInput(0);
  EXPECT_TRUE(car.follower->paused());
  EXPECT_EQ(game::TrafficStop::TrafficCar.get(), car.object);
  EXPECT_EQ(car.stop->car.get(), car.object);
  EXPECT_FALSE(car.wheels->enabled());
  // The position is sampled only after one second, which leaves any last movement out of the exact
  // comparison.
  seconds(1);
  const float held = along(car);
  seconds(2);
  EXPECT_EQ(along(car), held) << "halted while the bus stands behind it";

  pedals().SetRaceInput(-1);
  ASSERT_TRUE(until([&] { return !shown(button); }, 10));
  pedals().SetRaceInput(0);
  EXPECT_FALSE(car.follower->paused());
  EXPECT_TRUE(car.wheels->enabled());
  seconds(1);
  // One second at speed 2 should cover 2 units. A car that had jumped ahead to make up for its
  // halt would be much further on.
  EXPECT_NEAR(along(car) - held, kCarSpeed, 0.1f) << "on from where it stopped";
}

TEST_F(Traffic, TheCarPulledOverIsTheOneTheBusCameUpToLast) {
  makeCars();
  Car first = trafficCar("First", {0, 0, 20});
  // The lanes are 20 apart, so a bus behind one car cannot touch the other.
  Car last = trafficCar("Last", {20, 0, 20});
  busBehind(first, 0);
  frames(3);
  EXPECT_EQ(game::TrafficStop::TrafficCar.get(), first.object);
  busBehind(last, 20);
  frames(3);
  ASSERT_EQ(game::TrafficStop::TrafficCar.get(), last.object);
  // Arriving at the second car is not enough: leaving the first must also release it, or it would
  // block its lane.
  EXPECT_FALSE(first.follower->paused()) << "released when the bus left it";

  first.stop->StopCarClicked();  // any car's button acts on the shared car
  EXPECT_TRUE(shown(*last.path));
  EXPECT_FALSE(shown(*first.path));
  EXPECT_TRUE(last.follower->paused());
  EXPECT_FALSE(shown(button));
  EXPECT_FALSE(picture.enabled());
  EXPECT_TRUE(shown(walker)) << "the player is out of the bus";
}

TEST_F(Traffic, ThePictureStaysOffAfterAPullOverUntilTheBusLeavesThePulledOverCar) {
  makeCars();
  Car pulled = trafficCar("Pulled", {0, 0, 20});
  // Centres 3.2 apart and bodies 2 wide leave a gap of 1.2, narrow enough for the bus's trigger to
  // span both backs from the midpoint at x = 1.6.
  Car beside = trafficCar("Beside", {3.2f, 0, 20});
  busBehind(pulled, 0);
  frames(3);
  pulled.stop->StopCarClicked();
  ASSERT_FALSE(picture.enabled());

  busBehind(beside, 1.6f);  // the trigger reaches both cars' backs
  frames(3);
  EXPECT_TRUE(shown(button));
  // Visibility and drawing are separate: the second car shows the button's object again, but its
  // picture stays disabled while the bus still touches the pulled-over car.
  EXPECT_FALSE(picture.enabled()) << "shown but not drawn";
  EXPECT_TRUE(shown(*pulled.path));

  busBehind(beside, 4);  // off the pulled-over car only
  frames(3);
  EXPECT_FALSE(shown(*pulled.path));
  EXPECT_TRUE(picture.enabled());
  EXPECT_FALSE(pulled.follower->paused()) << "the pulled-over car drives on";
}

TEST_F(Traffic, ASignalHaltsTheCarThatDrivesInAndStopsTheWheelsOfEveryCarWithACar) {
  Car comes = trafficCar("Comes", {0, 0, 0});
  Car waits = trafficCar("Waits", {10, 0, 0});
  Car unset = trafficCar("Unset", {20, 0, 0});
  // The signal needs this field to find the wheels to stop. Setting it by hand on two cars and
  // leaving the third empty covers both the match and the skip.
  comes.stop->car = comes.object;
  waits.stop->car = waits.object;
  cb::Object& line = make("StopLine", nullptr, {0, 0, 12});
  volume(line, {4, 3, 1});
  line.addComponent<game::carsstop>();

  ASSERT_TRUE(until([&] { return comes.follower->paused(); }, 10));
  EXPECT_FALSE(waits.follower->paused()) << "only the car at the line halts";
  EXPECT_FALSE(comes.wheels->enabled());
  EXPECT_FALSE(waits.wheels->enabled());
  EXPECT_TRUE(unset.wheels->enabled()) << "a car without `car` is skipped";
  seconds(1);
  const float held = along(comes);

  // Moving the volume 20 units down takes it out of the lane, which ends the contact as if the
  // signal had turned green.
  line.transform().setPosition({0, -20, 12});  // the signal lets the lane go
  frames(2);
  EXPECT_FALSE(comes.follower->paused());
  EXPECT_TRUE(comes.wheels->enabled());
  EXPECT_TRUE(waits.wheels->enabled());
  seconds(1);
  EXPECT_NEAR(along(comes) - held, kCarSpeed, 0.1f) << "on from where it stopped";
}

// A car the bus came up to at a red light stays held when the light turns green, pulled over
// or not, and drives on only when the bus leaves it.
TEST_F(Traffic, ASignalThatLetsItsLaneGoLeavesTheCarTheBusHolds) {
  makeCars();
  // Both rounds run in one world, so the second car gets its own lane at x = 40, away from what
  // the first round leaves behind.
  for (const bool pulledOver : {false, true}) {
    SCOPED_TRACE(pulledOver ? "pulled over" : "halted");
    Car car = trafficCar(pulledOver ? "Pulled" : "Halted", {pulledOver ? 40.0f : 0.0f, 0, 0});
    cb::Object& line =
        make("StopLine", nullptr, car.object->transform().position() + Vec3{0, 0, 6});
    volume(line, {4, 3, 1});
    line.addComponent<game::carsstop>();
    // The signal must hold the car first and the bus arrive second; the case is about two holds on
    // one car, of which only the first ends.
    ASSERT_TRUE(until([&] { return car.follower->paused(); }, 10));
    busBehind(car, car.object->transform().position().x);
    frames(3);
    if (pulledOver) car.stop->StopCarClicked();
    const float held = along(car);

    line.transform().setPosition({0, -20, 0});  // green
    seconds(1);
    EXPECT_TRUE(car.follower->paused());
    EXPECT_EQ(along(car), held);

    // Far from both lanes, so the bus's trigger lets go of the car, the last thing that held it.
    bus(1).transform().setPosition({-30, 0, -30});  // the bus drives off
    seconds(1);
    EXPECT_FALSE(car.follower->paused());
    EXPECT_GT(along(car), held);
  }
}

TEST_F(Traffic, WheelsSpinAboutTheirAxleOnTheScaledClock) {
  Car car = trafficCar("Car", {0, 0, 0});
  cb::Transform& wheel = car.wheels->wheelRL->transform();
  // Where the wheel's own forward points after turning `degrees` about its axle.
  auto turnedBy = [](float degrees) {
    // Directions are compared rather than quaternions, because a quaternion and its negative
    // describe the same turn but differ in each component.
    return cb::Quat::angleAxis(degrees, Vec3::right()) * Vec3::forward();
  };
  frames(6);  // 1/10 s
  // A turn of 100 degrees in 0.1 s means 1000 degrees per second. The rate is fixed by this
  // number, as no speed is set on the component.
  EXPECT_NEAR(distance(wheel.localRotation() * Vec3::forward(), turnedBy(100)), 0, 1e-3f);
  world.time().setTimeScale(0);
  frames(30);
  EXPECT_NEAR(distance(wheel.localRotation() * Vec3::forward(), turnedBy(100)), 0, 1e-3f);
  world.time().setTimeScale(1);
  // With time running again, the unchanged angle can come only from drawing being switched off,
  // not from the pause before it.
  world.service<cb::DrawList>().shown = false;
  frames(6);
  EXPECT_NEAR(distance(wheel.localRotation() * Vec3::forward(), turnedBy(100)), 0, 1e-3f)
      << "a turn that no one sees is not made";
}

TEST_F(Traffic, TheCarsCollidersComeOnOneSecondIntoTheLevel) {
  Car off = trafficCar("Off", {0, 0, 0});
  Car on = trafficCar("On", {10, 0, 0});
  auto* offBox = off.object->getComponent<cb::BoxCollider>();
  // One collider starts off and one on, to show that the starter enables the first and does not
  // toggle the second.
  offBox->setEnabled(false);
  auto& starter = make("Traffic").addComponent<game::EnableTrafficColliders>();
  starter.trafficCars = {offBox, on.object->getComponent<cb::BoxCollider>()};
  frames(1);  // the starter starts here
  // The delay counts from the start in the frame above: at 0.95 s the collider is still off, and
  // at 1.05 s it must be on.
  seconds(0.95f);
  EXPECT_FALSE(offBox->enabled()) << "as the scene gave it until then";
  seconds(0.1f);
  EXPECT_TRUE(offBox->enabled());
  EXPECT_TRUE(on.object->getComponent<cb::BoxCollider>()->enabled());
}

}  // namespace

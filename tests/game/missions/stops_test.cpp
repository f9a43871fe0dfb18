/*
 * Drives a bus into parking bays and follows a stop from the filling progress bar to the hand-over
 * to the next objective. The Stops fixture builds the cameras, four buses and bays, and its bay
 * template serves intermediate stops and the final position alike. Tests move bus 1 into a
 * trigger, step the world, then read the script's flags, the visible objects and the static
 * passenger counts. Those counts are shared by all stops of a class, so one passenger can finish
 * several. A second fixture covers levels that have too few buses.
 */
#include <gtest/gtest.h>

#include "game/missions/final_position_script.hpp"
#include "game/missions/parking_position_script.hpp"
#include "game/missions/passenger_end_positions.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// Bus 1 on the road, bus 2 standing on a raised platform, buses 3 and 4 put away (hidden)
// higher still: every bay must park all four, each at its own height.
struct Stops : missiontest::MissionTest {
  cb::Object& mainCam = make("DrivingCamera");
  cb::Object& parkingCam = make("ParkingCamera");
  // One bar is shared by all bays of a test, as each bay gets a pointer to this same image.
  cb::Image& parkingBar = bar();
  cb::Object& doorButton = make("OpenDoorButton");

  Stops() {
    auto& platform = make("Platform", nullptr, {8, 0, 0}).addComponent<cb::BoxCollider>();
    // The box is 1 high and centred at 0.5, so its top lies at y = 1, exactly where bus 2 is
    // placed. Its width of 4 around x = 8 covers 6 to 10 and leaves bus 1 at x = 0 on the road.
    platform.size = {4, 1, 14};
    platform.center = {0, 0.5f, 0};
    makeCars({Vec3{0, 0, 0}, {8, 1, 0}, {16, 4, 0}, {24, 7, 0}});
    bus(3).setActive(false);
    bus(4).setActive(false);
    // The parking camera, bar and door button start hidden, so finding them shown later proves
    // that a script showed them.
    parkingCam.setActive(false);
    parkingBar.object().setActive(false);
    doorButton.setActive(false);
    seconds(1);  // the buses settle on their wheels
  }

  /// A bay at `at`, turned `yaw` degrees, with its marker, arrow and one passenger who
  /// walks from the kerb to the bus's door, where the end trigger `End` counts them.
  template <class Bay, class End>
  Bay& bay(const std::string& name, Vec3 at, float yaw) {
    cb::Object& o = make(name, nullptr, at);
    // The rotation must be set before the kerb and door are worked out below, because
    // transformPoint uses it.
    o.transform().setEulerAngles({0, yaw, 0});
    volume(o, {5, 3, 16});
    make("Marker", &o, at);
    make("arrow", &o, at + Vec3{0, 4, 0});
    cb::Object& characters = make("Characters", &o, at);
    // Both points are given in the bay's own space so that they turn with it. For a bay at {0, 0,
    // 40} with yaw 0, the kerb is {6, 0, 42} and the door {2, 0, 42}, a walk of 4 units.
    const Vec3 kerb = o.transform().transformPoint({6, 0, 2});
    const Vec3 door = o.transform().transformPoint({2, 0, 2});
    passenger(&characters, {kerb, door});
    // The door trigger is a root object rather than a child of the bay, so it does not go away
    // when a stop removes itself.
    cb::Object& end = make(name + "Door", nullptr, door);
    volume(end, {1, 2, 1});
    end.addComponent<End>();
    auto& b = o.addComponent<Bay>();
    b.parkingImage = &parkingBar;
    b.MainCamera = &mainCam;
    b.ParkingCamera = &parkingCam;
    // Just the number of slots is set; no bus is assigned here. The tests still expect the script
    // to park the buses found in the level.
    b.Buses.resize(4);
    return b;
  }
  game::ParkingPositionScript& stop(const std::string& name, Vec3 at, float yaw = 10) {
    auto& s = bay<game::ParkingPositionScript, game::PassengerEndPosition>(name, at, yaw);
    s.OpenGateButton = &doorButton;
    return s;
  }
  void putBusIn(const cb::Object& target) {
    // Only x and z come from the target. Keeping the bus's own y leaves it at the height where it
    // settled on its wheels.
    const Vec3 at = target.transform().position();
    bus(1).transform().setPosition({at.x, bus(1).transform().position().y, at.z});
  }
  cb::Object& passengerOf(const cb::Behaviour& b) {
    return *b.object().findChild("Characters")->child(0);
  }
};

TEST_F(Stops, TheBarFillsInOneSecondAndParkingBeginsOnTheFrameAfterItIsFull) {
  auto& s = stop("Stop", {0, 0, 40});
  putBusIn(s.object());
  // The short limit of 0.1 s matters: the bar starts filling once the bus is inside, and time lost
  // here would be missing from the count below.
  ASSERT_TRUE(until([&] { return s.isInParkingPosition; }, 0.1f));
  EXPECT_TRUE(shown(parkingBar.object()));
  int filling = 0;
  // The limit of 120 frames ends the loop if the bar never fills; the check after it then fails
  // instead of hanging.
  while (parkingBar.fillAmount() < 1 && filling < 120) {
    frames(1);
    ++filling;
  }
  EXPECT_NEAR(filling * kFrame, 1, 2 * kFrame) << "one second of game time";
  // Full bar and start of parking are separate frames. The loop stops on the frame that reaches 1,
  // and exactly one more frame must set the flag, empty the bar and switch the cameras.
  EXPECT_FALSE(s.isReadyTostartParking) << "not in the frame the bar reaches 1";
  EXPECT_FALSE(shown(doorButton));
  frames(1);
  EXPECT_TRUE(s.isReadyTostartParking);
  EXPECT_EQ(parkingBar.fillAmount(), 0);
  EXPECT_TRUE(shown(doorButton));
  EXPECT_FALSE(shown(mainCam));
  EXPECT_TRUE(shown(parkingCam));
  EXPECT_FALSE(shown(*s.object().child(0))) << "the bay marker";
  EXPECT_FALSE(shown(*s.object().findChild("arrow")));
}

TEST_F(Stops, AllFourBusesAreSnappedIntoTheBayAndFrozenEachAtItsOwnHeight) {
  auto& s = stop("Stop", {3, 0, 40}, 10);
  putBusIn(s.object());
  std::array<float, 4> heights{};
  ASSERT_TRUE(until(
      [&] {
        // Heights are rewritten on each check, so the values kept are those from the check that
        // found parking ready. Later sinking or lifting is measured against that moment.
        for (int i = 0; i < 4; ++i) heights[i] = bus(i + 1).transform().position().y;
        return s.isReadyTostartParking;
      },
      3));
  const cb::Transform& bay = s.object().transform();
  // Two seconds give gravity and the wheels time to move any bus that was not really frozen.
  seconds(2);
  for (int i = 0; i < 4; ++i) {
    const cb::Transform& t = bus(i + 1).transform();
    EXPECT_NEAR(t.position().x, bay.position().x, 1e-3f) << "bus " << i + 1;
    EXPECT_NEAR(t.position().z, bay.position().z, 1e-3f) << "bus " << i + 1;
    EXPECT_NEAR(t.position().y, heights[i], 1e-3f) << "bus " << i + 1;
    EXPECT_NEAR(t.eulerAngles().y, 10, 1e-2f) << "bus " << i + 1;
    EXPECT_TRUE(body(i + 1).isKinematic) << "bus " << i + 1;
  }
  // Guards the height check itself: if bus 2 had slipped off its platform of height 1, all buses
  // could share one height and the loop above would prove little.
  EXPECT_GT(heights[1], heights[0] + 0.9f);
}

TEST_F(Stops, TheBarStartsAgainFromNothingWhenTheBusLeavesAndStandsStillWhilePaused) {
  auto& s = stop("Stop", {0, 0, 40});
  putBusIn(s.object());
  seconds(0.6f);
  ASSERT_GT(parkingBar.fillAmount(), 0.3f);
  world.time().setTimeScale(0);
  // Read after the time scale is 0, so the comparison over the next 60 frames can be exact.
  const float held = parkingBar.fillAmount();
  frames(60);
  EXPECT_EQ(parkingBar.fillAmount(), held) << "paused";
  world.time().setTimeScale(1);

  bus(1).transform().setPosition({0, bus(1).transform().position().y, 0});
  frames(3);
  EXPECT_FALSE(s.isInParkingPosition);
  EXPECT_EQ(parkingBar.fillAmount(), 0);
  EXPECT_FALSE(shown(parkingBar.object()));

  putBusIn(s.object());
  seconds(0.6f);
  // A bar that had kept its 0.6 would have passed 1 by now and started parking. From 0 it stands
  // near 0.6, below the limit of 0.7.
  EXPECT_LT(parkingBar.fillAmount(), 0.7f) << "from 0 again";
  EXPECT_FALSE(s.isReadyTostartParking);
}

TEST_F(Stops, OnePassengerBoardsThenTheStopHandsOverToTheNextObjective) {
  auto& s = stop("Stop", {0, 0, 40});
  cb::Object& next = make("NextStop");
  // Hidden first, so that seeing it shown at the end proves the hand-over through FinalPosition.
  next.setActive(false);
  s.FinalPosition = &next;
  putBusIn(s.object());
  ASSERT_TRUE(until([&] { return s.isReadyTostartParking; }, 3));
  // Longer than the short walk from kerb to door would need, so a count still at 0 means that the
  // passenger is waiting for the door button.
  seconds(3);
  EXPECT_EQ(game::ParkingPositionScript::PassengerCount, 0) << "nobody walks before the door";

  s.DoorOpenButtonClicked();
  // The rider goes with the stop when it removes itself.
  const cb::Ref<cb::Object> rider = &passengerOf(s);
  EXPECT_TRUE(rider->getComponent<cb::PathFollower>()->enabled());
  EXPECT_TRUE(rider->getComponent<cb::Animator>()->getBool("walk"));
  EXPECT_FALSE(shown(doorButton));
  // A Ref reads as null once its object is destroyed, while the reference s would dangle. After
  // the stop removes itself, only Refs may be used to ask about it.
  const cb::Ref<cb::Object> stopObject = &s.object();
  // The null test comes first because the rider may already be destroyed along with the stop, and
  // then it must not be dereferenced.
  ASSERT_TRUE(until([&] { return !rider || !shown(*rider); }, 5)) << "into the bus";
  EXPECT_EQ(game::ParkingPositionScript::PassengerCount, 1);
  frames(1);
  EXPECT_FALSE(stopObject) << "the stop removed itself";
  EXPECT_TRUE(shown(next));
  EXPECT_TRUE(shown(mainCam));
  EXPECT_FALSE(shown(parkingCam));
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(body(i).isKinematic) << "bus " << i;
}

TEST_F(Stops, OnePassengerFinishesEveryWaitingStopAndALaterStopCountsAfresh) {
  auto& here = stop("Here", {0, 0, 40});
  auto& elsewhere = stop("Elsewhere", {60, 0, 40});
  cb::Object& afterHere = make("AfterHere");
  cb::Object& afterElsewhere = make("AfterElsewhere");
  for (cb::Object* o : {&afterHere, &afterElsewhere}) o->setActive(false);
  here.FinalPosition = &afterHere;
  elsewhere.FinalPosition = &afterElsewhere;
  auto& later = stop("Later", {0, 0, 80});
  // The later stop sits under a hidden parent, so it cannot run until the first stop shows
  // AfterHere. It would otherwise be waiting too and be finished by the same passenger.
  later.object().setParent(&afterHere);
  const cb::Ref<cb::Object> hereObject = &here.object(), elsewhereObject = &elsewhere.object();

  putBusIn(here.object());
  ASSERT_TRUE(until([&] { return here.isReadyTostartParking; }, 3));
  here.DoorOpenButtonClicked();
  ASSERT_TRUE(until([&] { return !hereObject; }, 6));
  // The count is static, so the one passenger who boards at Here also satisfies Elsewhere, 60
  // units away, where no bus ever parked.
  EXPECT_FALSE(elsewhereObject) << "finished in the same frame without a bus";
  EXPECT_TRUE(shown(afterElsewhere));
  seconds(1);
  EXPECT_TRUE(shown(later.object())) << "shown through FinalPosition, counting from 0";
  EXPECT_FALSE(later.isPassengerIsInTheBus);
  // The count was 1 when the first stops finished. Finding 0 here shows that it was reset before
  // the later stop could take the old passenger as its own.
  EXPECT_EQ(game::ParkingPositionScript::PassengerCount, 0);
}

TEST_F(Stops, TheFinalPositionLetsOnePassengerOffAndCompletesTheLevelAtOnce) {
  game::GameplayScript& level = levelController(3);
  auto& final = bay<game::FinalPositionScript, game::PassengerEndPositionFinalPosition>(
      "FinalPosition", {0, 0, 40}, 0);
  cb::Object& alighting = *final.object().findChild("Characters");
  // The characters stay hidden until the door opens, which makes their appearance the sign of that
  // moment.
  alighting.setActive(false);
  final.Characters = &alighting;
  putBusIn(final.object());
  ASSERT_TRUE(until([&] { return final.isReadyTostartParking; }, 3));
  EXPECT_FALSE(shown(doorButton)) << "no button at the final position";
  // The two waits bracket the delay: nothing at 1.4 s after parking, and the passenger visible at
  // 1.6 s.
  seconds(1.4f);
  EXPECT_FALSE(shown(alighting));
  seconds(0.2f);
  ASSERT_TRUE(shown(alighting)) << "the door opens by itself after 1.5 s";
  cb::Object& rider = passengerOf(final);
  EXPECT_TRUE(rider.getComponent<cb::Animator>()->getBool("walk"));
  ASSERT_TRUE(until([&] { return !shown(rider); }, 5));
  EXPECT_EQ(game::FinalPositionScript::PassengerCount, 1);
  // No frame is stepped between the passenger vanishing and this check, so completion must come in
  // that same frame.
  EXPECT_TRUE(levelComplete(level)) << "in the frame the passenger arrives";
  EXPECT_EQ(world.store().getInt("UserCash"), 1500);
  // The level was set up as number 3, and completing it stores 4.
  EXPECT_EQ(world.store().getInt("totalLevels"), 4);
  EXPECT_TRUE(shown(parkingCam)) << "the parking camera stays on";
  seconds(2);
  EXPECT_EQ(world.store().getInt("UserCash"), 1500) << "paid once";
}

}  // namespace

namespace {

// A level whose "Cars" is missing or short: one line says so, and the stop still parks what
// it has.
struct ShortOfBuses : missiontest::MissionTest {
  cb::Image& parkingBar = bar();
};

TEST_F(ShortOfBuses, AStopWithoutTheFourBusesSaysSoOnceAndStillParks) {
  const struct {
    const char* name;
    int buses;  // under "Cars"; -1: no "Cars" at all
    const char* line;
  } levels[] = {{"NoCars", -1, "no object \"Cars\""}, {"TwoBuses", 2, "holds 2 buses"}};
  for (const auto& l : levels) {
    // Each row counts its own error lines, so those of the previous row must be cleared.
    cb::Log::clearRecent();
    cb::Object& level = make(l.name);
    cb::Object* cars = l.buses < 0 ? nullptr : &make("Cars", &level);
    for (int i = 0; i < l.buses; ++i)
      cb::makeVehicle(scene, "Bus", "CityBus", {8.0f * i, 0, 0}, 0, cars);
    // A tagged sphere on a kinematic body takes the bus's part in the trigger, since the first
    // level has no bus at all. It stands at the stop's own position, inside the volume from the
    // start.
    cb::Object& probe = make("Probe", &level, {0, 0, 40});
    probe.setTag("Player");
    probe.addComponent<cb::Rigidbody>().isKinematic = true;
    probe.addComponent<cb::SphereCollider>();
    cb::Object& stopObject = make("Stop", &level, {0, 0, 40});
    volume(stopObject, {5, 3, 16});
    auto& stop = stopObject.addComponent<game::ParkingPositionScript>();
    stop.parkingImage = &parkingBar;
    parkingBar.setFillAmount(0);
    EXPECT_TRUE(until([&] { return stop.isReadyTostartParking; }, 2)) << l.name;
    int lines = 0;
    // The comparison adds 1 for each matching line. A message repeated every frame would give a
    // count far above the 1 expected.
    for (const std::string& e : errorLines()) lines += e.find(l.line) != std::string::npos;
    EXPECT_EQ(lines, 1) << l.name;
    // Removes the level with its "Cars", probe and stop before the next row builds its own, so
    // that neither row meets the other's objects.
    world.destroy(level);
    frames(1);
  }
}

}  // namespace

/*
 * Walks cb::PathFollower objects along cb::WaypointPath points in a running world and checks where
 * they stand after a given time. The Paths fixture lays a 20 m lane with one corner and sends a
 * car along it at 5 m/s, so an expected position is the time walked times the speed, measured
 * along the legs. The follower's callbacks record waypoints and ends in the fixture. Tests change
 * the path or follower before the first run(), so that the walk begins with those settings, or
 * restart it with StartMove() or by enabling the follower again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 5;
// Frames of 1/60 s fall on fixed steps of 0.02 s give or take one step.
constexpr float kOneStep = kSpeed * 0.02f + 1e-3f;

// A target for the follower's click lists, which name the operation to run as text.
class EndCounter : public cb::Behaviour {
 public:
  int ends = 0;
  void Count() { ++ends; }
};

// Makes Count reachable by its name, the way onWaypoint and onEnd refer to it.
CB_REGISTER(EndCounter) { CB_OP(c, Count); }

void expectNear(cb::Vec3 actual, cb::Vec3 expected, float tolerance = kOneStep) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The references are initialised in the order declared, so world must come first, and each object
// before its component. The world owns what they refer to.
struct Paths : ::testing::Test {
  cb::World world;
  cb::Object& pathObject = world.scene().createObject("Lane");
  cb::WaypointPath& path = pathObject.addComponent<cb::WaypointPath>();
  cb::Object& car = world.scene().createObject("Car");
  cb::PathFollower& follower = car.addComponent<cb::PathFollower>();
  std::vector<int> reached;
  int ends = 0;

  Paths() {
    path.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    follower.path = &path;
    follower.speed = kSpeed;
    // With 0 the car faces its way at once; a positive value is a rate in degrees per second.
    follower.turnSpeed = 0;
    // The lambdas capture the fixture, so they write to the members of the test now running.
    follower.waypointReached = [this](cb::PathFollower&, int i) { reached.push_back(i); };
    follower.endReached = [this](cb::PathFollower&) { ++ends; };
  }
  ~Paths() override { cb::Log::setQuiet(false); }
  // Rounds to whole frames, because a float division can land just under the count: 2 s must give
  // 120 frames, not 119.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      world.frame(kFrame);
  }
  cb::Vec3 at() const { return car.transform().position(); }
};

TEST_F(Paths, StopModeReachesTheEndOnceAndStaysThere) {
  run(2);  // 10 of the 20 m
  expectNear(at(), {10, 0, 0});
  EXPECT_TRUE(follower.walking());
  run(3);
  // Compared exactly: 5 s would carry the car 25 m, so it must have been set on the last point of
  // the 20 m path and not merely near it.
  EXPECT_EQ(at(), (cb::Vec3{10, 0, 10}));
  EXPECT_TRUE(follower.finished());
  // Point 0 is reported as reached when the walk starts there.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(follower.currentPoint(), 2);
}

// One walk along its own path: seconds times 5 m/s gives the distance covered, expected is the
// position then, and ends is how often endReached has been called by then.
struct EndCase {
  const char* name;
  std::vector<cb::Vec3> points;
  bool closed;
  cb::PathFollower::EndMode mode;
  float seconds;
  cb::Vec3 expected;
  int ends;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndModes : public Paths, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndModes, GoOnAfterTheEndAsTheirModeSays) {
  const EndCase& c = GetParam();
  path.points = c.points;
  path.closed = c.closed;
  follower.endMode = c.mode;
  run(c.seconds);
  expectNear(at(), c.expected);
  EXPECT_EQ(ends, c.ends);
  // Only Stop ends the walk, so a Stop case needs enough seconds to cover its whole path.
  EXPECT_EQ(follower.walking(), c.mode != cb::PathFollower::EndMode::Stop);
}

using enum cb::PathFollower::EndMode;
const std::vector<cb::Vec3> kLine = {{0, 0, 0}, {10, 0, 0}};
// Closing it adds the side back to the first point, making 40 m round instead of 30.
const std::vector<cb::Vec3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

INSTANTIATE_TEST_SUITE_P(
    Paths, EndModes,
    ::testing::Values(EndCase{"StopOnALine", kLine, false, Stop, 2.4f, {10, 0, 0}, 1},
                      // 12 m: back to the first point at 10 m, then 2 m on.
                      EndCase{"LoopStartsOver", kLine, false, Loop, 2.4f, {2, 0, 0}, 1},
                      EndCase{"PingPongTurnsBack", kLine, false, PingPong, 2.4f, {8, 0, 0}, 1},
                      // 27 m: out, back and 7 m out again.
                      EndCase{"PingPongTwice", kLine, false, PingPong, 5.4f, {7, 0, 0}, 2},
                      // 45 m round a 40 m square.
                      EndCase{"LoopGoesRound", kSquare, true, Loop, 9, {5, 0, 0}, 1},
                      // A closed path ends its walk back where it started.
                      EndCase{"StopAfterOneLap", kSquare, true, Stop, 9, {0, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paths, PauseForATimeHoldsThenGoesOnByItself) {
  run(1);
  follower.Pause(1.5f);
  const cb::Vec3 held = at();
  run(1.4f);
  EXPECT_EQ(at(), held);
  EXPECT_TRUE(follower.paused());
  run(0.2f);
  EXPECT_FALSE(follower.paused());
  run(1.9f);  // 2 s of walking since the pause ran out
  expectNear(held, {5, 0, 0});
  // 5 m before the pause and 10 m after it make 15: the whole first leg and half of the second.
  expectNear(at(), {10, 0, 5});
}

TEST_F(Paths, ATimedPauseWalksTheRestOfTheStepItEndsIn) {
  struct Case {
    float pause;
    int steps;
    float walked;  // metres after those fixed steps
  };
  // The time a step has left after the pause is walked at 5 m/s. A pause of 0.03 s takes all of
  // the first step and 0.01 s of the second, leaving 0.01 s, or 0.05 m; one of 0.02 s uses up its
  // step exactly and leaves nothing.
  const Case cases[] = {{0.01f, 1, 0.05f}, {0.03f, 2, 0.05f}, {0.02f, 1, 0}, {0.05f, 3, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pause " << c.pause);
    // Goes back to the first point, so every case is measured on the straight first leg.
    follower.StartMove();
    // A frame as long as a fixed step runs one step, so steps can be counted exactly, which frames
    // of kFrame don't allow.
    world.frame(cb::Time::kFixedStep);
    const float from = at().x;
    follower.Pause(c.pause);
    for (int i = 0; i < c.steps; ++i) world.frame(cb::Time::kFixedStep);
    EXPECT_FALSE(follower.paused());
    EXPECT_NEAR(at().x - from, c.walked, 1e-4f);
  }
}

TEST_F(Paths, PauseUntilResumedHoldsAndResumesWhereItStopped) {
  run(1.5f);  // 7.5 m along the first leg
  // Zero holds until Resume(), however long that takes. The walk isn't over meanwhile, so
  // walking() stays true and the target point is kept.
  follower.Pause(0);
  const cb::Vec3 held = at();
  run(10);
  EXPECT_EQ(at(), held);
  EXPECT_TRUE(follower.walking());
  EXPECT_EQ(follower.targetPoint(), 1);
  follower.Resume();
  run(1);  // 5 m more: past the corner, 2.5 m up the second leg
  expectNear(at(), {10, 0, 2.5f});
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(Paths, ResumeCutsATimedPauseShort) {
  run(1);
  follower.Pause(5);
  const cb::Vec3 held = at();
  run(0.5f);
  follower.Resume();
  run(0.5f);
  // Half a second of walking since Resume(); the 5 s pause alone would still be holding the car.
  expectNear(at(), held + cb::Vec3{2.5f, 0, 0});
}

TEST_F(Paths, APauseAtAWaypointHoldsTheFollowerOnIt) {
  // Replaces the fixture's callback, so reached stays empty in this test.
  follower.waypointReached = [](cb::PathFollower& f, int i) {
    if (i == 1) f.Pause(0);
  };
  run(4);
  // Exact, because a pause asked for inside the callback must also drop whatever is left of that
  // step; otherwise the car would stop a little past the corner.
  EXPECT_EQ(at(), (cb::Vec3{10, 0, 0}));
  follower.Resume();
  run(1);
  expectNear(at(), {10, 0, 5});
}

TEST_F(Paths, EnablingStartsTheWalkAndReEnablingCarriesOn) {
  follower.setEnabled(false);
  // Well off the lane, so it shows that a disabled follower leaves the car alone and that enabling
  // puts it on the first point.
  car.transform().setPosition({50, 0, 50});
  run(1);
  EXPECT_EQ(at(), (cb::Vec3{50, 0, 50}));
  follower.setEnabled(true);
  run(1);
  expectNear(at(), {5, 0, 0});
  follower.setEnabled(false);
  run(1);
  const cb::Vec3 held = at();
  follower.setEnabled(true);
  run(1);
  // This is the corner at 10 m; a walk begun again would have got only to 5 m.
  expectNear(at(), held + cb::Vec3{5, 0, 0});
}

TEST_F(Paths, EnablingAfterTheEndWalksAgainFromTheStart) {
  run(5);
  ASSERT_TRUE(follower.finished());
  follower.setEnabled(false);
  // A finished walk has nothing to carry on with, so enabling starts a new one, unlike after an
  // interruption.
  follower.setEnabled(true);
  run(1);
  expectNear(at(), {5, 0, 0});
  EXPECT_EQ(ends, 1);
}

TEST_F(Paths, StartPointAndWalkingToIt) {
  // Switched off first, because enabling is what starts the walk with the new start point.
  follower.setEnabled(false);
  follower.startPoint = 1;
  follower.walkToStart = true;
  car.transform().setPosition({10, 0, -10});
  follower.setEnabled(true);
  run(1);  // 5 m towards the start point, from where it stood
  expectNear(at(), {10, 0, -5});
  run(2);
  // 15 m in 3 s: 10 m to point 1, then 5 m up the second leg. Point 0 is passed over, so it's
  // missing from reached.
  expectNear(at(), {10, 0, 5});
  EXPECT_EQ(reached, (std::vector<int>{1}));
}

TEST_F(Paths, FacesItsWayAtOnceOrTurningAtItsTurnSpeed) {
  run(1);
  expectNear(car.transform().forward(), {1, 0, 0}, 1e-4f);
  run(2);  // round the corner at 2 s, a second up the second leg
  expectNear(car.transform().forward(), {0, 0, 1}, 1e-4f);

  follower.turnSpeed = 90;
  follower.StartMove();
  run(2.5f);  // half a second past the corner, half way through the 90 degree turn
  const cb::Vec3 f = car.transform().forward();
  // atan2(x, z) measures the heading from +z towards +x: 90 on the first leg and 0 on the second.
  // Half a second at 90 degrees per second leaves 45, and the 2 degrees allow for one fixed step,
  // which turns 1.8.
  EXPECT_NEAR(std::atan2(f.x, f.z) * cb::kRadToDeg, 45, 2);
  run(1);
  expectNear(car.transform().forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(Paths, PointsAreInThePathsSpaceOrItsChildren) {
  pathObject.transform().setPosition({100, 0, 0});
  pathObject.transform().setEulerAngles({0, 90, 0});  // local +x is world -z
  EXPECT_EQ(path.pointCount(), 3u);
  expectNear(path.point(1), {100, 0, -10}, 1e-4f);

  // With its own list empty, the path takes its points from its child objects, in child order.
  path.points.clear();
  for (cb::Vec3 p : {cb::Vec3{0, 0, 0}, cb::Vec3{0, 0, 8}}) {
    cb::Object& marker = world.scene().createObject("Point", &pathObject);
    // Set in world space, so the moved and turned parent doesn't shift the markers, and the
    // positions expected below are the same numbers.
    marker.transform().setPosition(p);
  }
  EXPECT_EQ(path.pointCount(), 2u);
  follower.StartMove();
  run(1);
  expectNear(at(), {0, 0, 5});
  run(1);
  expectNear(at(), {0, 0, 8}, 1e-4f);
}

TEST_F(Paths, ClickListsRunAtEachWaypointAndTheEnd) {
  EndCounter& counter = world.scene().createObject("Counter").addComponent<EndCounter>();
  follower.onWaypoint = {{&counter, "Count"}};
  follower.onEnd = {{&counter, "Count"}};
  run(5);
  EXPECT_EQ(counter.ends, 4);  // three waypoints and one end
}

// One faulty setting: spoil applies it to the fixture, error is a piece of the message it must
// log, and expected is where the car stands a second later. As a plain function pointer, spoil
// accepts only lambdas that capture nothing.
struct BadCase {
  const char* name;
  void (*spoil)(Paths&);
  const char* error;
  cb::Vec3 expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadInput : public Paths, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, LogsOneLineAndFallsBack) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  // Away from the lane, so a car that never started can be told from one that fell back to the
  // first point.
  car.transform().setPosition({50, 0, 50});
  GetParam().spoil(*this);
  run(1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, GetParam().error));
  int lines = 0;
  for (const cb::LogLine& l : cb::Log::recent()) lines += l.level == cb::LogLevel::Error;
  // A second runs many steps, so this also fails if the error is repeated on each of them.
  EXPECT_EQ(lines, 1);
  expectNear(at(), GetParam().expected);
}

// With no usable path the car stays at (50, 0, 50). A start point outside the list gives way to
// the first point, so the car gets to x = 5, and a negative pause holds it on that first point.
INSTANTIATE_TEST_SUITE_P(Paths, BadInput,
                         ::testing::Values(BadCase{"NoPath",
                                                   [](Paths& t) { t.follower.path = nullptr; },
                                                   "no path",
                                                   {50, 0, 50}},
                                           BadCase{"OnePoint",
                                                   [](Paths& t) {
                                                     t.path.points = {{1, 2, 3}};
                                                   },
                                                   "fewer than 2",
                                                   {50, 0, 50}},
                                           BadCase{"StartPointOutside",
                                                   [](Paths& t) { t.follower.startPoint = 7; },
                                                   "start point 7",
                                                   {5, 0, 0}},
                                           BadCase{"NegativePause",
                                                   [](Paths& t) { t.follower.Pause(-1); },
                                                   "pausing until resumed",
                                                   {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paths, APathThatLosesItsPointsMidWalkStopsTheFollower) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  path.points.clear();
  for (cb::Vec3 p : {cb::Vec3{0, 0, 0}, cb::Vec3{10, 0, 0}, cb::Vec3{10, 0, 10}})
    world.scene().createObject("Point", &pathObject).transform().setPosition(p);
  run(3);  // on the second leg, towards the third point
  ASSERT_EQ(follower.targetPoint(), 2);
  // Leaves two markers, still enough for a path, but the follower is heading for index 2, which no
  // longer exists.
  world.destroy(*pathObject.child(2));
  run(1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "lost points"));
  EXPECT_FALSE(follower.walking());
}

TEST_F(Paths, APathOfOneRepeatedPointDoesNotHangTheStep) {
  // Every leg has no length, so a loop that walks on until the step's distance is used up would go
  // round forever.
  path.points = {{3, 0, 3}, {3, 0, 3}};
  path.closed = true;
  follower.endMode = cb::PathFollower::EndMode::Loop;
  run(1);
  EXPECT_EQ(at(), (cb::Vec3{3, 0, 3}));
  EXPECT_TRUE(follower.walking());
}

// A signal line: halts a traffic car that drives in, until resumed.
class StopVolume : public cb::Behaviour {
 public:
  int enters = 0;
  int exits = 0;
  // The tag is tested first because the follower is used unchecked: a collider tagged trafficstop
  // must have a PathFollower on its own object.
  void onTriggerEnter(cb::Collider& other) override {
    if (!other.compareTag("trafficstop")) return;
    ++enters;
    other.object().getComponent<cb::PathFollower>()->Pause(0);
  }
  void onTriggerExit(cb::Collider& other) override { exits += other.compareTag("trafficstop"); }
};

TEST_F(Paths, AKinematicCarOnAPathMeetsTriggersAndHaltsWhereItIsPaused) {
  path.points = {{0, 0, 0}, {40, 0, 0}};
  car.setTag("trafficstop");
  car.addComponent<cb::Rigidbody>().isKinematic = true;
  // The follower turns the car to face +x, so its z size lies along the lane and the front is 2 m
  // ahead of the centre. It meets the line's edge at 18 m when the centre is at 16.
  car.addComponent<cb::BoxCollider>().size = {2, 1.5f, 4};  // 4 m long, along its way
  cb::Object& line = world.scene().createObject("Signal");
  line.transform().setPosition({20, 0, 0});
  auto& volume = line.addComponent<cb::BoxCollider>();
  volume.size = {4, 4, 4};  // x 18 to 22
  volume.isTrigger = true;
  StopVolume& signal = line.addComponent<StopVolume>();

  run(4);  // the front reaches the line at 16 m, after 3.2 s
  EXPECT_EQ(signal.enters, 1);
  expectNear(at(), {16, 0, 0}, 2 * kOneStep);
  const cb::Vec3 held = at();
  run(3);
  EXPECT_EQ(at(), held);
  EXPECT_EQ(signal.exits, 0);
  follower.Resume();
  run(2);  // 10 m on: the rear at 24 m has left the line
  expectNear(at(), held + cb::Vec3{10, 0, 0});
  EXPECT_EQ(signal.exits, 1);
  EXPECT_EQ(signal.enters, 1);
}

// A passenger waiting at a stop with its follower switched off, and a lane drawn with markers.
constexpr const char* kStop = R"({"objects": [
  {"name": "Walkway", "position": [10, 0, 0], "rotation": [0, 90, 0],
   "components": [{"type": "WaypointPath", "points": [[0, 0, 0], [0, 0, 4], [3, 0, 4]]}]},
  {"name": "Lane", "components": [{"type": "WaypointPath", "closed": true}],
   "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [8, 0, 0]},
                {"name": "C", "position": [8, 0, 6]}]},
  {"name": "Passenger", "components": [{"type": "PathFollower", "enabled": false,
    "path": "Walkway", "speed": 2, "endMode": "Stop"}]},
  {"name": "Taxi", "components": [{"type": "PathFollower", "path": "Lane", "speed": 6,
    "endMode": "Loop", "startPoint": 1}]}
]})";

TEST(PathScenes, PathsAndFollowersComeFromSceneFiles) {
  cb::World world;
  ASSERT_TRUE(cb::loadSceneText(kStop, "stop.json", world.scene(), CITYBUS_CONTENT_DIR));
  cb::Object* passenger = world.scene().find("Passenger");
  cb::Object* taxi = world.scene().find("Taxi");
  ASSERT_TRUE(passenger && taxi);
  auto* walk = passenger->getComponent<cb::PathFollower>();
  // The lane lists no points of its own, so the 3 are its children A, B and C.
  EXPECT_EQ(world.scene().find("Lane")->getComponent<cb::WaypointPath>()->pointCount(), 3u);
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  EXPECT_EQ(passenger->transform().position(), (cb::Vec3{0, 0, 0}));  // waits for the door
  // The taxi left B for C, 6 m in a second.
  expectNear(taxi->transform().position(), {8, 0, 6}, kOneStep * 1.2f);
  // The walk starts at the walkway's first point, (10, 0, 0); 4 m along world +x and 3 m along -z
  // from there end at (14, 0, -3).
  walk->setEnabled(true);
  for (int i = 0; i < 240; ++i) world.frame(kFrame);  // 7 m in 3.5 s
  // The walkway turned a quarter right: its local +z is world +x, its +x world -z.
  expectNear(passenger->transform().position(), {14, 0, -3}, 1e-3f);
  EXPECT_TRUE(walk->finished());
}

}  // namespace

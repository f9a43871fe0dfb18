/*
 * Checks which contact callbacks the two sides of a meeting hear, and what raycasts report. Most
 * tests place a static trigger zone and a kinematic car, move the car a little before each fixed
 * step, and compare the lines that a ContactLog on either object collected. Line lists are
 * compared whole, so an extra, missing or misplaced callback fails the test. Later tests cover
 * layer masks, compound bodies, a collider without a usable shape, and turned boxes that only just
 * touch or miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "contact_log.hpp"
#include "engine/core/log.hpp"
#include "physics_fixture.hpp"

using cb::Vec3;
using Lines = std::vector<std::string>;

namespace {

struct Contacts : cbtest::PhysicsTest {
  // A static trigger volume 4 m wide at the origin.
  cbtest::ContactLog& zone(std::uint32_t mask = cb::kAllLayers) {
    cb::Object& z = object("Zone", {0, 1, 0});
    z.setTag("trafficstop");
    auto& box = z.addComponent<cb::BoxCollider>();
    box.size = {4, 2, 4};
    box.isTrigger = true;
    box.collidesWith = int(mask);
    return z.addComponent<cbtest::ContactLog>();
  }
  // A kinematic body moved by game code, as traffic and paths move things.
  cb::Rigidbody& mover(const char* name, const char* tag, float x, int layer = 0) {
    cb::Rigidbody& b = box(name, {x, 1, 0});
    // Gravity and contacts leave a kinematic body where it is put, so after driveBy its x is the
    // start plus the sum of the moves.
    b.isKinematic = true;
    b.object().setTag(tag);
    b.object().setLayer(layer);
    return b;
  }
  void driveBy(std::initializer_list<cb::Rigidbody*> bodies, float dx, int stepCount) {
    for (int i = 0; i < stepCount; ++i) {
      // The bodies all move before the one step, so that step sees them together at their new
      // places. World space keeps the direction the same however a body is turned.
      for (cb::Rigidbody* b : bodies) b->transform().translate({dx, 0, 0}, cb::Space::World);
      steps(1);
    }
  }
};

TEST_F(Contacts, TriggerSeesEnterStayAndExitWithTheOtherTagAndIgnoresMaskedLayers) {
  constexpr int kIgnored = 8;
  cbtest::ContactLog& z = zone(cb::kAllLayers & ~cb::layerBit(kIgnored));
  cb::Rigidbody& car = mover("Car", "sitcar", -6);
  cb::Rigidbody& ghost = mover("Ghost", "ghost", -6, kIgnored);
  // Still well inside the zone's 4 m depth, so only the mask can keep the ghost from being
  // reported.
  ghost.transform().translate({0, 0, 0.5f});
  auto& carLog = car.object().addComponent<cbtest::ContactLog>();
  auto& ghostLog = ghost.object().addComponent<cbtest::ContactLog>();
  // Zone and car touch from x = -2.5 to 2.5, which is 5 m at 0.1 m a step, or 50 steps. The first
  // of them gives the enter and the other 49 give stays.
  driveBy({&car, &ghost}, 0.1f, 120);  // from x = -6 to x = 6
  EXPECT_EQ(z.lines, (Lines{"enter sitcar", "exit sitcar"}));
  EXPECT_EQ(carLog.lines, (Lines{"enter trafficstop", "exit trafficstop"}));
  // The mask is set on the zone alone, yet it silences both sides of the pair.
  EXPECT_TRUE(ghostLog.lines.empty());
  // Overlapping while the car's centre is within 2.5 m of the zone's: about 50 steps.
  EXPECT_NEAR(z.stays, 49, 2);
  EXPECT_EQ(carLog.stays, z.stays);
}

TEST_F(Contacts, CollisionEnterComesOncePerContact) {
  cb::Object& g = ground();
  g.setTag("road");
  auto& groundLog = g.addComponent<cbtest::ContactLog>();
  cb::Rigidbody& crate = box("Crate", {0, 2, 0});
  crate.object().setTag("barrier");
  auto& log = crate.object().addComponent<cbtest::ContactLog>();
  seconds(3);
  // Three seconds of lying on the road add no second line. This must be an ASSERT, because hits[0]
  // is read below.
  ASSERT_EQ(log.lines, (Lines{"hit road"}));
  EXPECT_EQ(groundLog.lines, (Lines{"hit barrier"}));
  const cb::Collision& hit = log.hits[0];
  EXPECT_EQ(hit.otherCollider, g.getComponent<cb::Collider>());
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << "from the other side towards this one";
  EXPECT_NEAR(hit.point.y, 0, 0.02f);
  // The crate's centre drops from 2 to 0.5, and 1.5 m of fall gives about 5.4 m/s. The value is
  // the other side's velocity minus its own, hence positive.
  EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the ground comes up at the falling crate";
  EXPECT_NEAR(groundLog.hits[0].normal.y, -1, 1e-3f);
  // Thrown up again, it lands again: a second contact.
  crate.addForce({0, 6, 0}, cb::ForceMode::VelocityChange);
  // At 6 m/s it rises about 1.8 m and is back down after some 1.2 s, well inside the 3 s.
  seconds(3);
  EXPECT_EQ(log.lines, (Lines{"hit road", "hit road"}));
}

TEST_F(Contacts, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
  cbtest::ContactLog& z = zone();
  cb::Rigidbody& bus = mover("Bus", "Player", -6);
  auto& busLog = bus.object().addComponent<cbtest::ContactLog>();
  // The position is in world space, so the sensor sits right on the bus. It gets no Rigidbody of
  // its own and therefore belongs to the bus's body.
  cb::Object& sensor = object("Sensor", {-6, 1, 0}, &bus.object());
  sensor.setTag("sitcar");
  auto& trigger = sensor.addComponent<cb::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {3, 1, 3};
  auto& sensorLog = sensor.addComponent<cbtest::ContactLog>();
  driveBy({&bus}, 0.1f, 60);  // to x = 0
  EXPECT_EQ(trigger.attachedRigidbody(), &bus);
  // Two contacts with the zone: the bus's box and its sensor.
  std::sort(z.lines.begin(), z.lines.end());
  // The wider sensor touches the zone at x = -3.5 and the bus's box only at -2.5. Sorting frees
  // the check from that order.
  EXPECT_EQ(z.lines, (Lines{"enter Player", "enter sitcar"}));
  EXPECT_EQ(sensorLog.lines, (Lines{"enter trafficstop"}));
  // The object that owns the body hears its own box's contact and its child's, while the sensor
  // heard just its own.
  EXPECT_EQ(busLog.lines, (Lines{"enter trafficstop", "enter trafficstop"}));
}

TEST_F(Contacts, KinematicAndStaticThingsDoNotCollideWithEachOther) {
  auto& groundLog = ground().addComponent<cbtest::ContactLog>();
  cb::Rigidbody& parked = mover("Parked", "Player", 0);
  parked.transform().setPosition({0, 0.4f, 0});  // sunk into the road
  auto& parkedLog = parked.object().addComponent<cbtest::ContactLog>();
  seconds(1);
  EXPECT_TRUE(groundLog.lines.empty());
  EXPECT_TRUE(parkedLog.lines.empty());
  // Exact equality on purpose: the box reaches 0.1 m below the road, and even a small push out of
  // it would show here.
  EXPECT_EQ(parked.transform().position(), (Vec3{0, 0.4f, 0}));
}

// What a contact under way becomes when one side leaves the simulation.
struct LeaveCase {
  const char* name;
  // Plain function pointers, so a row can pass only lambdas without captures; what they need comes
  // in as arguments.
  void (*leave)(cb::Collider& zone, cb::Rigidbody& car);
  void (*comeBack)(cb::Collider& zone, cb::Rigidbody& car);
  // The whole log from the first enter to the last one, not just what follows the leaving.
  Lines zoneSees;
  Lines carSees;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeavingContacts : public Contacts, public ::testing::WithParamInterface<LeaveCase> {};

// Three steps together, three apart and three together again, with the row deciding how the two
// part and meet.
TEST_P(LeavingContacts, TheSideStillActiveHearsTheExitAndComingBackIsAFreshEnter) {
  const LeaveCase& c = GetParam();
  cbtest::ContactLog& z = zone();
  cb::Collider& zoneCollider = *z.object().getComponent<cb::Collider>();
  cb::Rigidbody& car = mover("Car", "sitcar", 0);
  auto& carLog = car.object().addComponent<cbtest::ContactLog>();
  steps(3);
  c.leave(zoneCollider, car);
  // Taken after the leave and before the next step, so the differences below count only stays from
  // the time apart and after the return.
  const int zoneStays = z.stays, carStays = carLog.stays;
  steps(3);
  c.comeBack(zoneCollider, car);
  steps(3);
  EXPECT_EQ(z.lines, c.zoneSees);
  EXPECT_EQ(carLog.lines, c.carSees);
  // None while apart; back together, the step of the enter has none either.
  EXPECT_EQ(z.stays - zoneStays, 2);
  EXPECT_EQ(carLog.stays - carStays, 2);
}

// An exit goes to a side that is still active: disabling the zone's collider leaves the zone
// without one, and hiding the car leaves the car without one. When neither side is switched off as
// a collider, as when the zone moves or the car's body is disabled, both hear it.
INSTANTIATE_TEST_SUITE_P(
    All, LeavingContacts,
    ::testing::Values(LeaveCase{"ZoneColliderDisabled",
                                [](cb::Collider& zone, cb::Rigidbody&) { zone.setEnabled(false); },
                                [](cb::Collider& zone, cb::Rigidbody&) { zone.setEnabled(true); },
                                {"enter sitcar", "enter sitcar"},
                                {"enter trafficstop", "exit trafficstop", "enter trafficstop"}},
                      LeaveCase{
                          "CarHidden",
                          [](cb::Collider&, cb::Rigidbody& car) { car.object().setActive(false); },
                          [](cb::Collider&, cb::Rigidbody& car) { car.object().setActive(true); },
                          {"enter sitcar", "exit sitcar", "enter sitcar"},
                          {"enter trafficstop", "enter trafficstop"}},
                      LeaveCase{"CarBodyDisabledIsStaticAndMeetsNothing",
                                [](cb::Collider&, cb::Rigidbody& car) { car.setEnabled(false); },
                                [](cb::Collider&, cb::Rigidbody& car) { car.setEnabled(true); },
                                {"enter sitcar", "exit sitcar", "enter sitcar"},
                                {"enter trafficstop", "exit trafficstop", "enter trafficstop"}},
                      LeaveCase{"ZoneMovedAwayAndBack",
                                [](cb::Collider& zone, cb::Rigidbody&) {
                                  // 20 m is far beyond the 2.5 m at which zone and car stop
                                  // touching, and the static collider has to follow its transform
                                  // there.
                                  zone.transform().translate({0, 0, 20});
                                },
                                [](cb::Collider& zone, cb::Rigidbody&) {
                                  zone.transform().translate({0, 0, -20});
                                },
                                {"enter sitcar", "exit sitcar", "enter sitcar"},
                                {"enter trafficstop", "exit trafficstop", "enter trafficstop"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, ABehaviourThatHidesItsObjectOnEnterHearsNothingMore) {
  // A fall volume that hides the car at once, as a respawn does.
  class HideOnEnter : public cb::Behaviour {
   public:
    // Deactivates the object from inside the callback, while the contact is still being handed
    // out.
    void onTriggerEnter(cb::Collider&) override { object().setActive(false); }
  };
  cbtest::ContactLog& z = zone();
  cb::Rigidbody& car = mover("Car", "sitcar", -6);
  // Added before the log, so the object is already hidden when the log's turn for the same enter
  // would come.
  car.object().addComponent<HideOnEnter>();
  auto& carLog = car.object().addComponent<cbtest::ContactLog>();
  driveBy({&car}, 0.1f, 60);
  EXPECT_FALSE(car.object().activeInHierarchy());
  EXPECT_TRUE(carLog.lines.empty());
  // The zone stays active, so it hears the exit even though the car vanished during the enter.
  EXPECT_EQ(z.lines, (Lines{"enter sitcar", "exit sitcar"}));
}

TEST_F(Contacts, RaycastFindsTheNearestSolidColliderOnTheMaskedLayers) {
  ground();
  cb::Rigidbody& crate = box("Crate", {0, 0.5f, 0});
  crate.object().setLayer(3);
  zone();  // a trigger in the way is not hit
  steps(1);
  auto& physics = world.service<cb::PhysicsWorld>();
  cb::RaycastHit hit;
  // From y = 10 the crate's top at y = 1 is 9 m away. The trigger's top at y = 2 would have given
  // 8.
  ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, cb::kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody, &crate);
  EXPECT_NEAR(hit.distance, 9, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // With the crate's layer masked out, the ray goes on to the ground, which is static and so has
  // no rigidbody to report.
  ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, ~cb::layerBit(3), hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  // 5 m of ray ends at y = 5, above everything here.
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 5, cb::kAllLayers, hit));
  // A zero direction gives no hit rather than a division by its length.
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, 0, 0}, 20, cb::kAllLayers, hit));
}

// Both boxes belong to one body but have different layers, so the mask must be judged for each
// child collider and not for the body as a whole.
TEST_F(Contacts, RaycastPassesThroughACompoundChildOnAMaskedLayer) {
  constexpr int kRoofLayer = 5;
  cb::Object& bus = object("Bus");
  auto& body = bus.addComponent<cb::Rigidbody>();
  body.isKinematic = true;
  cb::Object& chassis = object("Chassis", {0, 0.5f, 0}, &bus);
  chassis.addComponent<cb::BoxCollider>().size = {2, 1, 2};
  cb::Object& roof = object("Roof", {0, 2.5f, 0}, &bus);
  roof.addComponent<cb::BoxCollider>().size = {2, 1, 2};
  roof.setLayer(kRoofLayer);
  steps(1);
  auto& physics = world.service<cb::PhysicsWorld>();
  cb::RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, cb::kAllLayers, hit));
  EXPECT_EQ(&hit.collider->object(), &roof);
  // The roof's top at y = 3 is skipped, and the chassis's top at y = 1 gives the 9 m checked
  // below.
  ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, ~cb::layerBit(kRoofLayer), hit));
  EXPECT_EQ(&hit.collider->object(), &chassis);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.distance, 9, 0.02f);
}

TEST_F(Contacts, ColliderWithoutAShapeIsLeftOutWithOneErrorLine) {
  // Quiet mode does not stop lines from being recorded, so the error can still be looked up
  // afterwards. Clearing first keeps lines of earlier tests out of the check.
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Object& o = object("Broken");
  // Two points cannot make a triangle, so no surface can be built from them.
  o.addComponent<cb::MeshCollider>().vertices = {{0, 0, 0}, {1, 0, 0}};
  cb::Rigidbody& crate = box("Crate", {0, 2, 0});
  seconds(1);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "Broken"));
  EXPECT_LT(crate.transform().position().y, 0) << "nothing to land on";
}

// A box turned as a row says, about to meet a trigger box turned its own way.
struct TurnedBoxes {
  const char* name;
  Vec3 triggerTurn, boxTurn;
  // From the trigger's centre to the crate's, in world axes.
  Vec3 offset;
  bool meet;
};

class TriggerBoxes : public cbtest::PhysicsTest,
                     public ::testing::WithParamInterface<TurnedBoxes> {};

TEST_P(TriggerBoxes, ATriggerMeetsABoxWhileTheyOverlapAndNotWhenAnyAxisParts) {
  const TurnedBoxes& row = GetParam();
  cb::Object& zone = object("Zone", {0, 5, 0});
  zone.transform().setEulerAngles(row.triggerTurn);
  auto& volume = zone.addComponent<cb::BoxCollider>();
  volume.size = {2, 2, 2};
  volume.isTrigger = true;
  auto& log = zone.addComponent<cbtest::ContactLog>();
  // Kinematic, so that neither gravity nor a push changes the distance the row sets.
  cb::Rigidbody& crate = box("Crate", Vec3{0, 5, 0} + row.offset, {2, 2, 2});
  crate.isKinematic = true;
  crate.transform().setEulerAngles(row.boxTurn);
  crate.object().setTag("crate");
  steps(2);
  EXPECT_EQ(log.lines, row.meet ? Lines{"enter crate"} : Lines{});
}

// Both cubes' half sides are 1, and in every row their bounding boxes overlap. Turned 45°
// about z and about x, they part along a face axis of the first from 2.8 m apart along the
// x = y diagonal; set apart along the x = y = z diagonal they overlap along every face axis
// until 3.3 m, but from 2.8 m an edge of one passes an edge of the other.
const float kFlat = 1 / std::sqrt(2.0f), kDiagonal = 1 / std::sqrt(3.0f);
// Scaling by kFlat or kDiagonal makes the number in the row the true distance. Along the x = y
// diagonal the cubes reach 1 and 1.71, so 2.5 overlaps and 2.9 does not. Along x = y = z they
// reach 1.39 each, 2.79 together, so 2.7 overlaps and 3.0 does not. That last row is told apart
// only by the axis at right angles to an edge of each cube; a test of face axes alone would report
// a meeting.
INSTANTIATE_TEST_SUITE_P(
    Turns, TriggerBoxes,
    ::testing::Values(
        TurnedBoxes{"FacesIn", {}, {}, {1.9f, 0, 0}, true},
        TurnedBoxes{"FaceAxisIn", {0, 0, 45}, {45, 0, 0}, Vec3{1, 1, 0} * (2.5f * kFlat), true},
        TurnedBoxes{"FaceAxisParts", {0, 0, 45}, {45, 0, 0}, Vec3{1, 1, 0} * (2.9f * kFlat), false},
        TurnedBoxes{"EdgesCross", {0, 0, 45}, {45, 0, 0}, Vec3{1, 1, 1} * (2.7f * kDiagonal), true},
        TurnedBoxes{
            "EdgesPass", {0, 0, 45}, {45, 0, 0}, Vec3{1, 1, 1} * (3.0f * kDiagonal), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

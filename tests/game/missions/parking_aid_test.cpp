/*
 * Tests the parking aid, which colours a bay's painted lines by how well the bus fits them and
 * holds back the parking bar while part of the bus is outside. The calls build on each other:
 * newBay makes the bay, the test adds a bay script to it, withAid adds the aid and runs the frame
 * in which it paints, and putBus sets bus 1 down relative to the bay. One parameterised suite
 * varies where the bus stands, another varies the bay script; the single tests cover bays the aid
 * cannot judge, a frozen bus and the view from above.
 */
#include "game/missions/parking_aid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/components/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/missions/final_position_script.hpp"
#include "game/missions/hotel_parking_script.hpp"
#include "game/missions/hotelfinallparking.hpp"
#include "game/missions/parking_position_script.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// Far enough ahead that bus 1, which starts at the origin, is outside the bay until a test puts it
// there.
constexpr Vec3 kBayAt{0, 0, 40};
constexpr Vec3 kLines{5, 3, 16};  // the bay's trigger box: 1.25 m to spare beside a bus

// Every kind of bay, each with the aid beside it, and bus 1 put down in it.
struct Aid : missiontest::MissionTest {
  cb::Image& parkingBar = bar();
  cb::Object* bayObject = nullptr;
  game::ParkingAid* aid = nullptr;

  Aid() {
    makeCars();
    // Gives the buses time to settle on the ground, since putBus reuses whatever height bus 1 has
    // reached.
    seconds(0.5f);
  }
  cb::Object& newBay(Vec3 lines = kLines, float yaw = 0) {
    bayObject = &make("Bay", nullptr, kBayAt);
    bayObject->transform().setEulerAngles({0, yaw, 0});
    // Has to be the bay's first child: withAid hands child(0) to the aid as its outline, and
    // lineColour looks for the painted lines beneath it.
    make("Marker", bayObject, kBayAt);
    volume(*bayObject, lines);
    return *bayObject;
  }
  // Call it after newBay, and after any change to the trigger box, because the lines are painted
  // from the box in the frame run here.
  void withAid() {
    aid = &bayObject->addComponent<game::ParkingAid>();
    aid->outline = bayObject->child(0);
    frames(1);  // it paints the lines on start
  }
  /// Bus 1 at `x` across the bay and `z` along it from its centre, turned `yaw` from it.
  void putBus(float x, float z, float yaw = 0) {
    const cb::Transform& bay = bayObject->transform();
    const float y = bus(1).transform().position().y;
    // The offsets are in the bay's own axes, so half a metre aside means the same in a bay turned
    // by 35 degrees as in a straight one.
    const Vec3 at = bay.transformPoint({x, 0, z});
    bus(1).transform().setPositionAndRotation({at.x, y, at.z},
                                              bay.rotation() * cb::Quat::euler(0, yaw, 0));
    // Setting the position alone triggers nothing; these frames let the trigger, the aid and the
    // bar respond.
    frames(3);
  }
  // Reads the left line only, as a sample for all four.
  cb::Color lineColour() {
    return bayObject->child(0)->findChild("LineLeft")->getComponent<cb::MeshRenderer>()->color;
  }
};

// The largest difference in a single channel, alpha left out: (1, 0.5, 0) against (0.9, 0.5, 0.2)
// gives 0.2.
float colourDistance(cb::Color a, cb::Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Placement {
  const char* name;
  float x, z, yaw;
  bool inside;
  // The smallest gap left to a line, divided by the smallest gap when centred. Half a metre aside
  // leaves 0.75 of 1.25 m, so 0.6; a metre back leaves 1 m at the end, so 0.8. In the short bay
  // the centred gap is 1 m, so half a metre back gives 0.5.
  float alignment;
  // The last two members have defaults, so that most placements can leave them out of their
  // initialisers.
  Vec3 lines = kLines;
  float bayYaw = 0;
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class Placements : public Aid, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placements, TheLinesGlowFromRedToGreenAsTheBusLinesUp) {
  const Placement& p = GetParam();
  newBay(p.lines, p.bayYaw);
  bayObject->addComponent<game::ParkingPositionScript>().parkingImage = &parkingBar;
  withAid();
  EXPECT_EQ(lineColour(), game::ParkingAid::kIdle);
  putBus(p.x, p.z, p.yaw);
  // True for partly outside placements as well: being in the bay means touching its volume, not
  // fitting its lines.
  ASSERT_TRUE(aid->busInBay());
  // The bus is 2.5 m wide and 12 m long, so at 15 degrees its corners reach about 2.8 m sideways,
  // past the line at 2.5 m, and the alignment is 0 although the bus is centred.
  EXPECT_NEAR(aid->alignment(), p.alignment, 0.02f);
  EXPECT_EQ(aid->holdsBar(), !p.inside);
  // Compared with the colour for the measured alignment, not the expected one, so the 0.02 allowed
  // above does not loosen this check.
  EXPECT_LT(colourDistance(lineColour(), game::ParkingAid::colourFor(aid->alignment())), 1e-4f);

  bus(1).transform().setPosition({0, bus(1).transform().position().y, 0});
  frames(3);
  EXPECT_FALSE(aid->busInBay());
  EXPECT_EQ(lineColour(), game::ParkingAid::kIdle);
}

// Straight and centred the bus leaves 1.25 m to the side lines and 2 m to the end lines.
INSTANTIATE_TEST_SUITE_P(
    Missions, Placements,
    ::testing::Values(Placement{"Centred", 0, 0, 0, true, 1},
                      Placement{"HalfAMetreAside", 0.5f, 0, 0, true, 0.6f},
                      Placement{"AMetreBack", 0, -1, 0, true, 0.8f},
                      Placement{"JustInside", 1.2f, 0, 0, true, 0.04f},
                      Placement{"HalfOutAside", 2, 0, 0, false, 0},
                      Placement{"NoseOut", 0, 4, 0, false, 0},
                      Placement{"Askew", 0, 0, 15, false, 0},
                      // 1 m to spare at the ends, less than beside.
                      Placement{"ShortBay", 0, 0, 0, true, 1, {5, 3, 14}},
                      Placement{"ShortBayHalfAMetreBack", 0, -0.5f, 0, true, 0.5f, {5, 3, 14}},
                      Placement{"TurnedBay", 0.5f, 0, 0, true, 0.6f, kLines, 35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AidColours, RedThroughAmberToGreenAndAlwaysBright) {
  using game::ParkingAid;
  // The last two rows go beyond the range: -1 must give the same colour as 0, and 2 the same as 1.
  const struct {
    float alignment;
    cb::Color colour;
  } ends[] = {{0, ParkingAid::kOutside},
              {0.5f, ParkingAid::kHalfway},
              {1, ParkingAid::kAligned},
              {-1, ParkingAid::kOutside},
              {2, ParkingAid::kAligned}};
  for (const auto& e : ends)
    EXPECT_LT(colourDistance(ParkingAid::colourFor(e.alignment), e.colour), 1e-4f) << e.alignment;
  // Both start outside the range of a channel, so the first sample passes and then becomes the one
  // to compare with.
  float green = -1, red = 2;
  // Twenty float additions of 0.05 may end slightly above 1; the margin in the limit keeps the
  // last sample in the loop.
  for (float a = 0; a <= 1.001f; a += 0.05f) {
    const cb::Color c = ParkingAid::colourFor(a);
    EXPECT_GE(c.g, green) << "greener at " << a;
    EXPECT_LE(c.r, red + 1e-5f) << "less red at " << a;
    EXPECT_NEAR(std::max({c.r, c.g, c.b}), 1, 1e-5f) << "bright at " << a;
    green = c.g;
    red = c.r;
  }
}

TEST_F(Aid, ThePaintedLinesLieOnTheEdgesOfTheBaysVolume) {
  newBay();
  withAid();
  // Half of the box's 5 m width and 16 m length. The bay is not turned here, so world offsets
  // equal offsets in the bay.
  const struct {
    const char* name;
    Vec3 at;
  } lines[] = {{"LineLeft", {-2.5f, 0, 0}},
               {"LineRight", {2.5f, 0, 0}},
               {"LineFront", {0, 0, 8}},
               {"LineBack", {0, 0, -8}}};
  for (const auto& l : lines) {
    const cb::Object* line = bayObject->child(0)->findChild(l.name);
    ASSERT_NE(line, nullptr) << l.name;
    const Vec3 at = line->transform().position() - kBayAt;
    EXPECT_NEAR(at.x, l.at.x, 1e-4f) << l.name;
    EXPECT_NEAR(at.z, l.at.z, 1e-4f) << l.name;
    EXPECT_GT(at.y, 0.02f) << l.name << " over the road's own markings";
    EXPECT_LT(at.y, 0.1f) << l.name << " on the ground";
  }
}

// What each kind of bay needs to fill its bar, and how to tell it has parked.
struct BayKind {
  const char* name;
  // A function, because the table is made before any test has a world. Given the running fixture,
  // it builds the bay and returns the check for parked. That check keeps a reference to the script
  // or the fixture, so it must not outlive the test.
  std::function<std::function<bool()>(Aid&)> build;
};

void PrintTo(const BayKind& k, std::ostream* out) { *out << k.name; }

// The first two kinds raise a flag when parked; the two hotel bays are judged by their full bar
// instead.
const BayKind kBayKinds[] = {
    {"Stop",
     [](Aid& t) {
       auto& s = t.newBay().addComponent<game::ParkingPositionScript>();
       s.parkingImage = &t.parkingBar;
       return std::function<bool()>([&s] { return s.isReadyTostartParking; });
     }},
    {"FinalPosition",
     [](Aid& t) {
       auto& s = t.newBay().addComponent<game::FinalPositionScript>();
       s.parkingImage = &t.parkingBar;
       return std::function<bool()>([&s] { return s.isReadyTostartParking; });
     }},
    {"HotelDropOff",
     [](Aid& t) {
       auto& s = t.newBay().addComponent<game::HotelParkingScript>();
       s.parkingimage = &t.parkingBar;
       return std::function<bool()>([&t] { return t.parkingBar.fillAmount() == 1; });
     }},
    {"HotelFinalBay",
     [](Aid& t) {
       auto& s = t.newBay().addComponent<game::Hotelfinallparking>();
       s.parkingimage = &t.parkingBar;
       return std::function<bool()>([&t] { return t.parkingBar.fillAmount() == 1; });
     }},
};

class EveryBay : public Aid, public ::testing::WithParamInterface<BayKind> {};

TEST_P(EveryBay, TheBarWaitsWhilePartOfTheBusIsOutsideTheLines) {
  const std::function<bool()> parked = GetParam().build(*this);
  withAid();
  putBus(2, 0);  // half over the side line
  // Well over the 1.2 s allowed for a complete fill below, so a bar that was not held would show
  // it.
  seconds(2);
  EXPECT_EQ(parkingBar.fillAmount(), 0);
  EXPECT_FALSE(parked());
  // Off centre on purpose: 0.95 m remains at the side, and being inside is enough for the bar to
  // fill.
  putBus(0.3f, 0);
  EXPECT_TRUE(until(parked, 1.2f)) << "inside the lines it fills as without the aid";
}

TEST_P(EveryBay, TheBarFillsAsWithoutTheAidWhereTheAidCannotJudge) {
  const std::function<bool()> parked = GetParam().build(*this);
  // Shrunk before withAid so that the aid starts with this box. A bus of 2.5 by 12 m can never fit
  // 2 by 8, and holding the bar would make the bay impossible to finish.
  bayObject->getComponent<cb::BoxCollider>()->size = {2, 3, 8};  // a bay too small for a bus
  withAid();
  putBus(0, 0);
  EXPECT_TRUE(until(parked, 1.2f)) << "a bus that cannot fit the lines";
}

INSTANTIATE_TEST_SUITE_P(Missions, EveryBay, ::testing::ValuesIn(kBayKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Aid, AFrozenBusOutsideTheLinesIsNotHeld) {
  newBay().addComponent<game::ParkingPositionScript>().parkingImage = &parkingBar;
  withAid();
  putBus(2, 0);
  // The same spot keeps the bar at 0 for a moving bus; only the frozen body makes the difference.
  body(1).isKinematic = true;  // its driver left it there
  seconds(0.3f);
  EXPECT_FALSE(aid->holdsBar());
  EXPECT_GT(parkingBar.fillAmount(), 0);
}

TEST_F(Aid, ABayWithoutATriggerBoxIsLeftAsItIs) {
  cb::Object& round = make("RoundBay", nullptr, kBayAt);
  auto& sphere = round.addComponent<cb::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 9;
  round.addComponent<game::ParkingPositionScript>().parkingImage = &parkingBar;
  // Emptied just before the aid is added, so the error found below comes from its start and not
  // from earlier set-up.
  cb::Log::clearRecent();
  auto& lonely = round.addComponent<game::ParkingAid>();
  frames(1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "ParkingAid needs the bay's trigger box"));
  // putBus measures from bayObject, which newBay would normally have set.
  bayObject = &round;
  putBus(4, 0);
  EXPECT_FALSE(lonely.holdsBar());
  seconds(0.5f);
  EXPECT_GT(parkingBar.fillAmount(), 0);
}

TEST_F(Aid, TheViewFromAboveShowsOnRequestWhileTheBusIsDrivenInTheBay) {
  newBay().addComponent<game::ParkingPositionScript>().parkingImage = &parkingBar;
  withAid();
  cb::Object& button = make("TopViewButton");
  cb::Object& above = make("TopCamera", nullptr, kBayAt + Vec3{0, 25, 0});
  button.setActive(false);
  above.setActive(false);
  aid->topViewButton = &button;
  aid->topCamera = &above;

  putBus(2, 0);  // in, but held: the bar does not fill
  EXPECT_TRUE(shown(button));
  EXPECT_FALSE(shown(above));
  aid->TopView();
  EXPECT_TRUE(shown(above));
  aid->TopView();
  EXPECT_FALSE(shown(above));
  // A third call leaves the view open, so that parking has something to close.
  aid->TopView();
  putBus(0, 0);
  ASSERT_TRUE(until([&] { return body(1).isKinematic; }, 1.5f)) << "parked";
  // The aid gets one more frame to react to the bus having been frozen.
  frames(1);
  EXPECT_FALSE(shown(button));
  EXPECT_FALSE(shown(above)) << "the parking camera takes over";
}

TEST_F(Aid, LeavingTheBayPutsTheViewAway) {
  newBay().addComponent<game::ParkingPositionScript>().parkingImage = &parkingBar;
  withAid();
  cb::Object& button = make("TopViewButton");
  cb::Object& above = make("TopCamera");
  aid->topViewButton = &button;
  aid->topCamera = &above;
  putBus(2, 0);
  aid->TopView();
  ASSERT_TRUE(shown(above));
  // From here the bus spans z = 4 to 16, well short of the bay's near edge at 32.
  putBus(0, -30);
  EXPECT_FALSE(shown(button));
  EXPECT_FALSE(shown(above));
  putBus(2, 0);
  EXPECT_FALSE(shown(above)) << "asked for again on the next visit";
}

TEST_F(Aid, OneTopViewButtonServesTheBayTheBusIsIn) {
  cb::Object& button = make("TopViewButton");
  auto& click = button.addComponent<cb::Button>();
  cb::Object& near = newBay();
  auto& nearAid = near.addComponent<game::ParkingAid>();
  // Forty metres to the side, so the bus can be in only one of the two bays at a time.
  cb::Object& far = make("FarBay", nullptr, kBayAt + Vec3{40, 0, 0});
  volume(far, kLines);
  auto& farAid = far.addComponent<game::ParkingAid>();
  cb::Object& nearView = make("NearView");
  cb::Object& farView = make("FarView");
  nearView.setActive(false);
  farView.setActive(false);
  // Set before the first frame, so both aids start with the shared button. The clicks below go
  // through its listeners, where the tests above call TopView directly.
  nearAid.topViewButton = farAid.topViewButton = &button;
  nearAid.topCamera = &nearView;
  farAid.topCamera = &farView;
  frames(1);

  putBus(2, 0);
  click.click({});
  EXPECT_TRUE(shown(nearView));
  // From now on putBus places the bus relative to the far bay.
  bayObject = &far;
  putBus(2, 0);
  EXPECT_FALSE(shown(farView)) << "the click was not meant for the bay the bus was not in";

  world.destroy(near);
  frames(1);
  // Two aids listened to the button. A listener left behind by the destroyed bay would make this 2
  // and would still be called by the next click.
  EXPECT_EQ(click.clickListeners.size(), 1u) << "a bay that goes takes its listener along";
  click.click({});
  EXPECT_TRUE(shown(farView));
}

}  // namespace

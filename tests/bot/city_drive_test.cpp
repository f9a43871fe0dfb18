// The bus driven through the real city from bay to bay with fingers on the pedals and the
// steering buttons: routes planned over the city, followed with the pursuit driver.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/scene_file.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "tools/bot/driver.hpp"
#include "tools/bot/navigator.hpp"
#include "tools/bot/scene_index.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
// The bus is 2.5 m by 12 m, so standing straight in the middle of a bay it has 0.55 m to spare at
// each side and 0.5 m at each end.
constexpr float kBayWidth = 3.6f, kBayLength = 13;

// The city, a bus 18 m before Stop1's bay facing north, and the driving screen's four
// hold-to-drive widgets as the levels have them.
constexpr const char* kScene = R"({"objects": [
  {"prefab": "city/city"},
  {"name": "Cars", "children": [
    {"prefab": "city_bus", "name": "Bus", "position": [67.5, 0.1, 12]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
    "children": [
    {"name": "Left", "components": [
      {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [110, 110], "sizeDelta": [140, 140]},
      {"type": "Image"},
      {"type": "PointerEvents",
       "onPointerDown": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetSteerInput", "arg": -1}],
       "onPointerUp": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetSteerInput", "arg": 0}]}]},
    {"name": "Right", "components": [
      {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [280, 110], "sizeDelta": [140, 140]},
      {"type": "Image"},
      {"type": "PointerEvents",
       "onPointerDown": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetSteerInput", "arg": 1}],
       "onPointerUp": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetSteerInput", "arg": 0}]}]},
    {"name": "Reverse", "components": [
      {"type": "Widget", "anchorMin": [1, 0], "anchorMax": [1, 0],
       "anchoredPosition": [-260, 110], "sizeDelta": [110, 170]},
      {"type": "Image"},
      {"type": "PointerEvents",
       "onPointerDown": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetRaceInput", "arg": -1}],
       "onPointerUp": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetRaceInput", "arg": 0}]}]},
    {"name": "Forward", "components": [
      {"type": "Widget", "anchorMin": [1, 0], "anchorMax": [1, 0],
       "anchoredPosition": [-110, 120], "sizeDelta": [110, 190]},
      {"type": "Image"},
      {"type": "PointerEvents",
       "onPointerDown": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetRaceInput", "arg": 1}],
       "onPointerUp": [{"target": "Cars/Bus", "component": "VehicleInput", "op": "SetRaceInput", "arg": 0}]}]}]}
]})";

struct Bay {
  const char* what;
  // Ground points hold the world's x and z. The facing must have unit length, since the checks at
  // the end of a leg read its products with an offset as metres.
  bot::Ground middle, facing;
};

TEST(CityDrive, DrivesFromBayToBayAndStopsInEachWithinItsLines) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  ASSERT_TRUE(cb::loadSceneText(kScene, "city_drive.json", world.scene(), CITYBUS_CONTENT_DIR));
  world.frame(kFrame);
  auto& bus = *world.scene().findPath("Cars/Bus")->getComponent<cb::VehicleController>();
  // Each helper is built from ones declared before it, so their order matters: the controls take
  // the scene index and the fingers, and the driver takes the controls.
  bot::Fingers fingers(world);
  bot::SceneIndex scene(world);
  bot::DrivingControls controls(scene, fingers);
  bot::Driver driver(controls);
  bot::Navigator navigator(world);
  // Bays of the city's stops, for a bus 2.5 m wide and 12 m long.
  const Bay bays[] = {
      {"Stop1, straight on", {67.5f, 30}, {0, 1}},
      {"Stop2, right into street 1", {96, 60.5f}, {1, 0}},
      {"Stop9, right into avenue 2 by the shops", {124.5f, 32}, {0, -1}},
  };
  // Game time summed over all the legs and not reset between them, for the limit on the whole
  // drive at the end.
  double seconds = 0;
  for (const Bay& bay : bays) {
    SCOPED_TRACE(bay.what);
    // A reference to the bus's own transform, so each route starts from the place and heading in
    // which the leg before left the bus, errors included.
    const cb::Transform& body = bus.object().transform();
    const auto route =
        navigator.bayRoute(bot::onGround(body.position()), bot::unit(bot::onGround(body.forward())),
                           bay.middle, bay.facing, bot::turnRadiusOf(bus));
    ASSERT_GE(route.size(), 2u);
    driver.follow(route, true, bot::kIntoBay);
    bool stopped = false;
    // 120 × 60 frames give one leg at most 120 s of game time.
    for (int frame = 0; frame < 120 * 60 && !stopped; ++frame) {
      // The fingers are made ready first, then the driver moves them, and only then does the world
      // run the frame that sees the touches.
      fingers.beforeFrame();
      stopped = driver.drive(bus, kFrame);
      world.frame(kFrame);
      seconds += kFrame;
    }
    ASSERT_TRUE(stopped);
    // Every corner of the bus's chassis within the bay's lines.
    const cb::Vec3 half = bus.tuning().chassisSize * 0.5f;
    // The corners are taken in the bus's own space and then turned with it, so a crooked stop
    // shows too: 3° off the bay's line moves an end 6 m from the middle about 0.31 m sideways.
    for (const float x : {-half.x, half.x})
      for (const float z : {-half.z, half.z}) {
        const bot::Ground corner = bot::onGround(body.transformPoint({x, 0, z})) - bay.middle;
        // With a unit facing, the cross product is the offset sideways from the bay's middle line
        // and the dot product the offset along it. The sign only tells the side, so the size is
        // held against half the bay: 1.8 m across and 6.5 m along.
        EXPECT_LE(std::abs(bot::cross(bay.facing, corner)), kBayWidth / 2) << "across";
        EXPECT_LE(std::abs(bot::dot(bay.facing, corner)), kBayLength / 2) << "along";
      }
    // The bus still stands on its wheels: 0.95 is the cosine of a tilt of about 18°.
    EXPECT_GT(body.up().y, 0.95f);
  }
  EXPECT_LT(seconds, 150);
}

}  // namespace

/*
 * Plays a whole one-stop passenger route, from boarding the bus to the reward, on a scene written
 * inline as JSON instead of one loaded by name. The fixture fills the save and builds the scene,
 * one script of taps and timed key holds drives it, and the test then looks at the objects left
 * behind. The script is one chain: each drive starts where the previous one left the bus.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/physics/rigidbody.hpp"
#include "scene_test.hpp"

namespace {

// A route of the stop kits on avenue 1: board, one stop, then the final position.
constexpr const char* kRoute = R"({"objects": [
  {"prefab": "sky/day"},
  {"prefab": "city/city"},
  {"prefab": "level/cars", "position": [67.5, 0.1, 12]},
  {"prefab": "level/driver", "position": [70.6, 0.05, 13]},
  {"prefab": "level/main_camera"},
  {"prefab": "level/controller"},
  {"prefab": "level/mission_screen"},
  {"prefab": "level/stop", "name": "Stop", "position": [67.5, 0, 30],
   "overrides": {"": {"components": {"ParkingPositionScript": {"FinalPosition": "FinalPosition"}}}}},
  {"prefab": "level/final_position", "active": false, "position": [67.5, 0, 52]},
  {"prefab": "driving_screen", "overrides": {
    "InputController": {"components": {"VehicleManager": {"camera": null}}},
    "Canvas/EnterBus": {"components": {"Button": {"onClick": [
      {"target": "Driver/BoardingZone", "op": "EnterButtonClicked"}]}}}}}
]})";

struct StopKits : cbtest::SceneTest {
  void SetUp() override {
    // The save is written before the scene loads, so anything that reads it while loading finds
    // level 2 as both the current and the highest level.
    world.store().setInt("SelectedMode", 2);
    world.store().setInt("CurrentLevel", 2);
    world.store().setInt("totalLevels", 2);
    ASSERT_TRUE(cb::loadSceneText(kRoute, "route.json", world.scene(), cbtest::kContent));
  }
};

TEST_F(StopKits, ABusStopsBoardsItsPassengerAndEndsAtTheFinalPosition) {
  // The kits stand at z 12, 30 and 52, so the legs are 18 and 22 units and the second hold on Up
  // is longer. Cash is read twice, since the reward comes some time after the stop: 0 after one
  // second, 1000 four seconds later.
  play(
      "wait 0.5\ntap DrivingScreen/Canvas/EnterBus\nhold Up 4.2\nhold Down 1.6\nwait 2\n"
      "expect shown Stop/Screen/OpenDoor\nexpect hidden FinalPosition\n"
      "tap Stop/Screen/OpenDoor\nwait 3\nexpect shown FinalPosition\n"
      "hold Up 4.55\nhold Down 1.6\nwait 1\nexpect store int UserCash = 0\nwait 4\n"
      "expect store int UserCash = 1000\nexpect store int totalLevels = 3\n"
      "expect shown DrivingScreen/Canvas/GameComplete\n");
  EXPECT_EQ(world.scene().findPath("Stop"), nullptr) << "a stop goes once its passenger is in";
  EXPECT_FALSE(at("FinalPosition/Characters/Passenger").activeSelf()) << "got off at the kerb";
  EXPECT_TRUE(at("Cars/Bus1").getComponent<cb::Rigidbody>()->isKinematic);
}

}  // namespace

/*
 * Checks where a vehicle's settings come from: values written in the scene win, the named preset
 * fills in the rest, and wheel places come from the model unless the scene lists them. load()
 * turns a piece of JSON into a scene object and hands back its controller, so a test can state
 * just the fields it cares about and compare the outcome with cityBus(). Mass, centre of mass and
 * chassis box are looked up on the physics components they end up in.
 */
#include "platform/vehicle/vehicle_tuning.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "platform/vehicle/vehicle_presets.hpp"
#include "vehicle_fixture.hpp"

namespace {

struct Tuning : cbtest::VehicleTest {
  // The controller of the first object of a scene written as text.
  cb::VehicleController& load(const std::string& objects) {
    const std::string text = R"({"objects": [)" + objects + "]}";
    EXPECT_TRUE(cb::loadSceneText(text, "tuning.json", world.scene(), CITYBUS_CONTENT_DIR));
    // The ground made by the fixture is already a root, so the object just loaded is the last one,
    // not the first.
    cb::Object* o = world.scene().roots().back();
    return *o->getComponentInChildren<cb::VehicleController>();
  }
  static const cb::VehicleTuning& cityBus() { return *cb::vehiclePresets().find("CityBus"); }
};

struct OverrideRow {
  // Also becomes part of the test's name, so it must be unique and keep to letters, digits and
  // underscores.
  const char* name;
  const char* objects;
  float maxSpeed;      // what the scene asked for
  float engineTorque;  // what the preset gives
};

void PrintTo(const OverrideRow& r, std::ostream* out) { *out << r.name; }

struct PresetAndOverrides : Tuning, ::testing::WithParamInterface<OverrideRow> {};

// The preset fills what the scene left out, wherever the scene wrote it.
TEST_P(PresetAndOverrides, TheScenesOwnValuesStayAndThePresetFillsTheRest) {
  const OverrideRow& r = GetParam();
  cb::VehicleController& v = load(r.objects);
  EXPECT_EQ(v.maxSpeed, r.maxSpeed);
  EXPECT_EQ(v.engineTorque, r.engineTorque);
  // No row sets steerSpeed, so it has to come from the preset.
  EXPECT_EQ(v.steerSpeed, cityBus().steerSpeed);
  // A fill that appended points to the default curve instead of replacing it would make it longer.
  EXPECT_EQ(v.torqueCurve.size(), cb::VehicleTuning{}.torqueCurve.size());
}

// PresetLast puts the preset after the values it must not touch: its torque stays 4000, not 5000.
// The plain prefab gives 25 and 5000.
INSTANTIATE_TEST_SUITE_P(
    Vehicle, PresetAndOverrides,
    ::testing::Values(OverrideRow{"PresetFirst",
                                  R"({"name": "Bus", "components": [{"type": "Rigidbody"},
                       {"type": "VehicleController", "preset": "CityBus", "maxSpeed": 18}]})",
                                  18, 5000},
                      OverrideRow{"PresetLast",
                                  R"({"name": "Bus", "components": [{"type": "Rigidbody"},
                       {"type": "VehicleController", "maxSpeed": 18, "engineTorque": 4000,
                        "preset": "CityBus"}]})",
                                  18, 4000},
                      OverrideRow{"OnAPrefabInstance",
                                  R"({"prefab": "city_bus", "overrides": {"": {"components":
                       {"VehicleController": {"maxSpeed": 15}}}}})",
                                  15, 5000},
                      OverrideRow{"PrefabAsItIs", R"({"prefab": "city_bus"})", 25, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tuning, TheBodyTakesTheTuningsMassAndAnObjectWithoutAColliderTheChassisBox) {
  cb::VehicleController& v = bus();
  const auto& body = *v.object().getComponent<cb::Rigidbody>();
  EXPECT_EQ(body.mass, cityBus().mass);
  EXPECT_EQ(body.centerOfMass, cityBus().centerOfMass);
  const auto* chassis = v.object().getComponent<cb::BoxCollider>();
  ASSERT_NE(chassis, nullptr);
  EXPECT_EQ(chassis->size, cityBus().chassisSize);
  EXPECT_EQ(chassis->center, cityBus().chassisCenter);

  // This object brings its own box and mass, so neither the preset's chassis box nor its mass may
  // replace them.
  cb::VehicleController& own = load(R"({"name": "Boxed", "components": [
      {"type": "BoxCollider", "size": [2, 2, 5]}, {"type": "Rigidbody"},
      {"type": "VehicleController", "preset": "CityBus", "mass": 9000}]})");
  std::vector<cb::BoxCollider*> boxes;
  // Children are searched too, so a chassis box added on a child would be counted.
  own.object().getComponentsInChildren(boxes);
  ASSERT_EQ(boxes.size(), 1u) << "the scene's collider is the chassis";
  EXPECT_EQ(boxes[0]->size, (cb::Vec3{2, 2, 5}));
  EXPECT_EQ(own.object().getComponent<cb::Rigidbody>()->mass, 9000);
}

TEST_F(Tuning, WheelsStandWhereTheModelPutThemUnlessTheSceneSaysWhere) {
  // A van's axles are 1.6 m from its middle, the bus preset's 3.6 m and 3.3 m.
  cb::VehicleController& van = load(R"({"name": "Van", "components": [
      {"type": "Model", "model": "car", "variant": 2}, {"type": "Rigidbody"},
      {"type": "VehicleController", "preset": "CityBus",
       "wheelNames": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]}]})");
  ASSERT_EQ(van.wheelPositions.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(van.wheelPositions[i],
              van.object().findChild(van.wheelNames[i])->transform().localPosition());
  // 1.6 and not the bus preset's 3.6 shows that the places were read from the model.
  EXPECT_NEAR(van.wheelPositions[0].z, 1.6f, 1e-4f);

  cb::VehicleController& told = load(R"({"name": "Told", "components": [
      {"type": "Model", "model": "car", "variant": 2}, {"type": "Rigidbody"},
      {"type": "VehicleController", "preset": "CityBus",
       "wheelPositions": [[-1, 0.4, 2], [1, 0.4, 2], [-1, 0.4, -2], [1, 0.4, -2]],
       "wheelNames": ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]}]})");
  EXPECT_EQ(told.wheelPositions[0], (cb::Vec3{-1, 0.4f, 2}));
  // Six frames, enough for the controller to move the drawn wheel from the model's 1.6 to 2.
  seconds(0.1f);
  EXPECT_NEAR(told.object().findChild("WheelFL")->transform().localPosition().z, 2, 1e-4f)
      << "the drawn wheel follows the physics";
}

}  // namespace

#include "platform/vehicle/vehicle_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_input.hpp"
#include "vehicle_fixture.hpp"

namespace {

struct Manager : cbtest::VehicleTest {
  cb::Object& cars = world.scene().createObject("Cars");
  cb::Object& controls = world.scene().createObject("Controls");
  cb::VehicleInput& input = controls.addComponent<cb::VehicleInput>();
  cb::Object& camera = world.scene().createObject("Main Camera");
  cb::VehicleCamera& follow = camera.addComponent<cb::VehicleCamera>();
  std::vector<cb::VehicleController*> buses;

  Manager() {
    cars.setTag("Cars");
    for (int i = 0; i < 3; ++i)
      buses.push_back(cb::makeVehicle(world.scene(), "Bus" + std::to_string(i), "CityBus",
                                      {float(i) * 6, 0, 0}, 0, &cars));
  }
  cb::VehicleManager& manager(std::size_t entries) {
    auto& m = world.scene().createObject("VehicleManager").addComponent<cb::VehicleManager>();
    m.vehicles.resize(entries);
    m.defaultVehicle = 2;
    m.camera = &follow;
    return m;
  }
};

TEST_F(Manager, DrivesTheFirstChildOfCarsAndParksTheRest) {
  buses[0]->object().setActive(false);
  cb::VehicleManager& m = manager(4);
  world.frame(kFrame);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(m.vehicles[i].get(), buses[i]);
  EXPECT_EQ(m.vehicles[3].get(), nullptr);
  EXPECT_EQ(m.defaultVehicle, 0);
  EXPECT_EQ(m.driven(), buses[0]);
  EXPECT_TRUE(buses[0]->object().activeInHierarchy()) << "shown";
  EXPECT_TRUE(buses[0]->isActiveAndEnabled());
  EXPECT_FALSE(buses[1]->enabled());
  EXPECT_FALSE(buses[2]->enabled());
  EXPECT_EQ(input.target.get(), buses[0]);
  EXPECT_EQ(follow.target.get(), &buses[0]->object());
  // The pedal drives the first bus only.
  input.SetRaceInput(1);
  seconds(3);
  EXPECT_GT(buses[0]->forwardSpeed(), 2);
  EXPECT_NEAR(buses[1]->forwardSpeed(), 0, 0.01f);
  EXPECT_FLOAT_EQ(busSpeed(), buses[0]->forwardSpeed());
}

TEST_F(Manager, ASelectionHandsTheInputOver) {
  cb::VehicleManager& m = manager(3);
  world.frame(kFrame);
  m.SelectVehicle(2);
  EXPECT_FALSE(buses[0]->enabled());
  EXPECT_TRUE(buses[2]->enabled());
  EXPECT_EQ(input.target.get(), buses[2]);
}

TEST_F(Manager, AShortListOrNoCarsIsReportedAndKeepsWhatItCan) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::VehicleManager& m = manager(2);
  world.frame(kFrame);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "has 3 children"));
  EXPECT_EQ(m.vehicles[1].get(), buses[1]);
  EXPECT_EQ(m.driven(), buses[0]);
  cars.setTag("Untagged");
  cb::Log::clearRecent();
  auto& lost = world.scene().createObject("Other").addComponent<cb::VehicleManager>();
  world.frame(kFrame);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no object tagged 'Cars'"));
  EXPECT_EQ(lost.driven(), nullptr);
}

}  // namespace

/*
 * Checks which bus a vehicle manager lets the player drive. The fixture lines up three buses under
 * one holder object, with a shared input and a camera elsewhere in the scene; manager() adds the
 * manager, which does its work in the first frame after that. It fills its list from the holder's
 * children, picks an entry, enables that bus's controller, parks the others and points input and
 * camera at it. Tests therefore set the manager's fields before running a frame.
 */
#include "platform/vehicle/vehicle_manager.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/log.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_input.hpp"
#include "vehicle_fixture.hpp"

namespace {

struct Manager : cbtest::VehicleTest {
  cb::Object& cars = world.scene().createObject("Cars");
  cb::Object& controls = world.scene().createObject("Controls");
  // On an object without a vehicle, so it has no target until the manager gives it one.
  cb::VehicleInput& input = controls.addComponent<cb::VehicleInput>();
  cb::Object& camera = world.scene().createObject("Main Camera");
  cb::VehicleCamera& follow = camera.addComponent<cb::VehicleCamera>();
  std::vector<cb::VehicleController*> buses;

  Manager() {
    for (int i = 0; i < 3; ++i) {
      buses.push_back(&bus({float(i) * 6, 0, 0}, 0, &cars));
      buses.back()->object().setName("Bus" + std::to_string(i));
    }
  }
  cb::VehicleManager& manager(std::size_t entries) {
    auto& m = world.scene().createObject("VehicleManager").addComponent<cb::VehicleManager>();
    m.vehicles.resize(entries);
    // Not 0, so the tests can see that the manager replaces the index with the entry it picked.
    m.defaultVehicle = 2;
    m.camera = &follow;
    m.cars = &cars;
    return m;
  }
};

TEST_F(Manager, WithoutAChoiceDrivesTheFirstChildOfCarsAndParksTheRest) {
  // An inactive bus at the head of the list must still be picked and switched on.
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
  // The parked buses write no speed, so the stored one stays that of the driven bus.
  EXPECT_FLOAT_EQ(busSpeed(), buses[0]->forwardSpeed());
}

struct ChoiceRow {
  // Counted from 1, while driven is an index from 0.
  int stored;  // 0: nothing stored
  int driven;
};

void PrintTo(const ChoiceRow& r, std::ostream* out) {
  *out << "stored " << r.stored << " drives entry " << r.driven;
}

struct ChosenVehicle : Manager, ::testing::WithParamInterface<ChoiceRow> {};

// The camera follows the chosen bus, so the chosen bus is the one driven; numbers past the list
// take its entries in turn, and one that names no vehicle drives the first, which the scenes'
// cameras start on.
TEST_P(ChosenVehicle, TheStoredNumberCountedFromOneNamesTheDrivenEntry) {
  const ChoiceRow& r = GetParam();
  // For 0 the key is left out of the store altogether, as when no choice was made.
  if (r.stored != 0) world.store().setInt("Chosen", r.stored);
  cb::VehicleManager& m = manager(4);
  m.selectionKey = "Chosen";
  world.frame(kFrame);
  EXPECT_EQ(m.defaultVehicle, r.driven);
  EXPECT_EQ(m.driven(), buses[std::size_t(r.driven)]);
  EXPECT_EQ(input.target.get(), buses[std::size_t(r.driven)]);
  EXPECT_EQ(follow.target.get(), &buses[std::size_t(r.driven)]->object());
  for (std::size_t i = 0; i < buses.size(); ++i)
    EXPECT_EQ(buses[i]->enabled(), int(i) == r.driven) << "bus " << i;
}

// The list has four entries, the last without a vehicle. Stored 6 gives (6 - 1) mod 4 = 1, so
// entry 1; stored 4 and 8 give the empty entry 3 and fall back to 0, as does -1.
INSTANTIATE_TEST_SUITE_P(Numbers, ChosenVehicle,
                         ::testing::Values(ChoiceRow{0, 0}, ChoiceRow{1, 0}, ChoiceRow{2, 1},
                                           ChoiceRow{3, 2}, ChoiceRow{4, 0}, ChoiceRow{5, 0},
                                           ChoiceRow{6, 1}, ChoiceRow{7, 2}, ChoiceRow{8, 0},
                                           ChoiceRow{-1, 0}));

TEST_F(Manager, ASelectionHandsTheInputOver) {
  cb::VehicleManager& m = manager(3);
  world.frame(kFrame);
  // Indexed from 0, unlike the stored number, and effective at once without another frame.
  m.SelectVehicle(2);
  EXPECT_FALSE(buses[0]->enabled());
  EXPECT_TRUE(buses[2]->enabled());
  EXPECT_EQ(input.target.get(), buses[2]);
}

TEST_F(Manager, AShortListOrNoHolderIsReportedAndKeepsWhatItCan) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::VehicleManager& m = manager(2);
  world.frame(kFrame);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "has 3 children"));
  // The two entries there are filled in order; the third child has no place.
  EXPECT_EQ(m.vehicles[1].get(), buses[1]);
  EXPECT_EQ(m.driven(), buses[0]);
  cb::Log::clearRecent();
  auto& lost = world.scene().createObject("Other").addComponent<cb::VehicleManager>();
  world.frame(kFrame);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'cars' names no object"));
  EXPECT_EQ(lost.driven(), nullptr);
}

TEST_F(Manager, OnlyTheCommonInputDrivesTheVehiclesOwnAreSwitchedOff) {
  // bus() switched the prefab's own input off, so this adds a second, enabled one for the manager
  // to find.
  auto& own = buses[0]->object().addComponent<cb::VehicleInput>();
  own.target = buses[0];
  manager(3);
  world.frame(kFrame);
  EXPECT_FALSE(own.enabled());
  EXPECT_TRUE(input.enabled());
  input.SetRaceInput(1);
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  EXPECT_GT(buses[0]->forwardSpeed(), 0.5f) << "the pedal reaches the driven bus";
}

TEST_F(Manager, TheCameraFollowsTheNamedChildOfTheDrivenVehicleOrTheVehicle) {
  cb::Object& seat = world.scene().createObject("CameraTarget", &buses[1]->object());
  cb::VehicleManager& m = manager(3);
  m.cameraTarget = "CameraTarget";
  world.frame(kFrame);
  EXPECT_EQ(follow.target.get(), &buses[0]->object()) << "bus 0 has no such child";
  m.SelectVehicle(1);
  EXPECT_EQ(follow.target.get(), &seat);
}

}  // namespace

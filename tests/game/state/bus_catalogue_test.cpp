/*
 * Checks the catalogue of ten buses, the mapping from a bus number to one of four scene slots, and
 * the components that put a catalogue entry onto scene objects. The plain tests walk the numbers
 * directly, while the parameterised ones store a chosen number, load a small driving scene and
 * compare its models, controllers, manager and camera with the catalogue. The CatalogueBus tests
 * build one inactive object by hand and then activate it. Most expected values are read from the
 * catalogue and the vehicle presets, so a bus can be retuned without touching these tests as long
 * as the entries stay distinct and the prices keep rising.
 */
#include "game/state/bus_catalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/model.hpp"
#include "game/state/catalogue_bus.hpp"
#include "game/state/store_keys.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_manager.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace {

TEST(BusCatalogue, TenBusesEachWithItsOwnLookAndHandlingAndRisingPrices) {
  std::set<std::pair<int, std::uint32_t>> looks;
  std::set<std::string_view> handlings, names;
  // Starts below zero so that the strict comparison accepts the first bus at price 0; after that
  // each bus must cost more than the one before.
  int price = -1;
  for (int n = 1; n <= game::kBusCount; ++n) {
    const game::BusType& bus = game::busType(n);
    SCOPED_TRACE(bus.name);
    // Packs the colour into 24 bits, cutting each channel to a whole number (0.5 becomes 127), so
    // liveries closer than one such step can count as the same.
    const auto rgb = static_cast<std::uint32_t>(bus.livery.r * 255) << 16 |
                     static_cast<std::uint32_t>(bus.livery.g * 255) << 8 |
                     static_cast<std::uint32_t>(bus.livery.b * 255);
    // Variant and colour are compared as a pair: two buses may share a model or a paint, but not
    // both.
    looks.insert({bus.variant, rgb});
    handlings.insert(bus.handling);
    names.insert(bus.name);
    EXPECT_FALSE(bus.info.empty());
    EXPECT_GT(bus.price, price);
    price = bus.price;
  }
  EXPECT_EQ(game::busType(1).price, 0);  // owned from the start
  EXPECT_EQ(looks.size(), 10u);
  EXPECT_EQ(handlings.size(), 10u);
  EXPECT_EQ(names.size(), 10u);
}

TEST(BusCatalogue, EveryBusDrivesInOneOfTheFourSlotsAndOtherValuesStayAsTheyAre) {
  // The expected slots repeat every four, so 5 and 9 share slot 1 with bus 1, and 10 comes to slot
  // 2. The values 0, 11 and -3 lie outside 1 to 10 and must come back unchanged instead of being
  // wrapped.
  const std::pair<int, int> slots[] = {{1, 1}, {2, 2}, {4, 4},  {5, 1}, {6, 2},   {7, 3},
                                       {8, 4}, {9, 1}, {10, 2}, {0, 0}, {11, 11}, {-3, -3}};
  for (const auto& [bus, slot] : slots) EXPECT_EQ(game::busSlot(bus), slot) << "bus " << bus;
}

// The four bus slots of a driving scene, as "Cars" holds them, with the vehicle manager and the
// follow camera of the driving screen.
constexpr const char* kSlots = R"({"objects": [
  {"name": "Cars", "components": [{"type": "BusSlots"}], "children": [
    {"prefab": "city_bus", "name": "Bus1", "position": [0, 0.2, 0]},
    {"prefab": "city_bus", "name": "Bus2", "position": [8, 0.2, 0]},
    {"prefab": "city_bus", "name": "Bus3", "position": [16, 0.2, 0]},
    {"prefab": "city_bus", "name": "Bus4", "position": [24, 0.2, 0]}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
  {"name": "Main Camera", "components": [{"type": "VehicleCamera"}]},
  {"name": "Buses", "components": [{"type": "VehicleManager", "cars": "Cars",
    "vehicles": [null, null, null, null], "selectionKey": "SelectedBus",
    "camera": "Main Camera"}]}]})";

// One row of the slot test: the number in the store and what the scene makes of it. With {5, 1,
// 1}, slot 1 is dressed as bus 5 and driven, while slots 2 to 4 keep their own buses.
struct Chosen {
  int selectedBus;  // 0: never chosen
  int slotDressed;  // the slot dressed as it, 0 for none
  int slotDriven;
};

class BusSlots : public ::testing::TestWithParam<Chosen> {
 protected:
  void load(int selectedBus) {
    // The choice goes into the store before the scene loads, so components find it when they wake.
    // For 0 nothing is written, which tests a store without the key, not one holding a zero.
    if (selectedBus) game::write(world.store(), game::keys::SelectedBus, selectedBus);
    world.scenes().setBuildList({{"Drive", ""}});
    world.scenes().setBuilder([](const cb::SceneEntry& e, cb::Scene& s) {
      return cb::loadSceneText(kSlots, e.name, s, CITYBUS_CONTENT_DIR);
    });
    world.scenes().loadScene("Drive");
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
  }
  // Takes k from 1 to 4, matching the names in kSlots; the lookup is dereferenced at once, so the
  // path has to exist.
  cb::Object& slot(int k) { return *world.scene().findPath("Cars/Bus" + std::to_string(k)); }
  cb::World world;
};

TEST_P(BusSlots, TheChosenBusLooksHandlesAndIsDrivenInItsSlot) {
  const Chosen& c = GetParam();
  load(c.selectedBus);
  for (int k = 1; k <= game::kBusSlots; ++k) {
    SCOPED_TRACE(k);
    // For {7, 3, 3}, slot 3 must show bus 7 and slots 1, 2 and 4 their own. A slotDressed of 0
    // matches no k, so every slot is then expected as itself.
    const int expected = k == c.slotDressed ? c.selectedBus : k;
    const auto* model = slot(k).getComponent<cb::Model>();
    EXPECT_TRUE(model->built());
    EXPECT_EQ(model->variant, game::busType(expected).variant);
    EXPECT_EQ(model->color, game::busType(expected).livery);
    const auto* vehicle = slot(k).getComponent<cb::VehicleController>();
    EXPECT_EQ(vehicle->preset, game::busType(expected).handling);
    // The preset's name alone would match even if its values had never reached the controller, so
    // one value is compared too.
    EXPECT_FLOAT_EQ(vehicle->maxSpeed,
                    cb::vehiclePresets().find(game::busType(expected).handling)->maxSpeed);
  }
  const auto* buses = world.scene().find("Buses")->getComponent<cb::VehicleManager>();
  const int driven = c.slotDriven;
  EXPECT_EQ(buses->driven(), slot(driven).getComponent<cb::VehicleController>());
  EXPECT_EQ(world.scene().find("Main Camera")->getComponent<cb::VehicleCamera>()->target.get(),
            &slot(driven));
  EXPECT_EQ(world.store().getInt("SelectedBus", 0), c.selectedBus);  // the store keeps it
}

INSTANTIATE_TEST_SUITE_P(Choices, BusSlots,
                         // An edited save's 12 drives its slot as that slot's own bus.
                         ::testing::Values(Chosen{0, 0, 1}, Chosen{1, 1, 1}, Chosen{4, 4, 4},
                                           Chosen{5, 1, 1}, Chosen{7, 3, 3}, Chosen{10, 2, 2},
                                           Chosen{12, 0, 4}),
                         [](const auto& info) {
                           return "SelectedBus" + std::to_string(info.param.selectedBus);
                         });

TEST(CatalogueBus, GivesItsVehicleTheBussHandlingBeforeTheVehicleWakes) {
  cb::World world;
  cb::Object& bus = world.scene().createObject("Bus");
  // Kept inactive until the number and all components are in place. On activation the controller
  // must already find the preset of bus 7, or it would start with other tuning.
  bus.setActive(false);
  bus.addComponent<game::CatalogueBus>().bus = 7;
  bus.addComponent<cb::Rigidbody>();
  auto& vehicle = bus.addComponent<cb::VehicleController>();
  // Drops earlier messages, so the last check sees only errors logged from the activation on.
  cb::Log::clearRecent();
  bus.setActive(true);
  EXPECT_EQ(vehicle.preset, game::busType(7).handling);
  const cb::VehicleTuning* tuning = cb::vehiclePresets().find(game::busType(7).handling);
  ASSERT_NE(tuning, nullptr);
  EXPECT_FLOAT_EQ(vehicle.maxSpeed, tuning->maxSpeed);
  EXPECT_FLOAT_EQ(bus.getComponent<cb::Rigidbody>()->mass, tuning->mass);
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Error, "tuning"));
}

TEST(BusCatalogue, EveryBusHandlesInItsOwnWay) {
  std::set<std::tuple<float, float, float, float>> handlings;
  for (const game::BusType& bus : game::busCatalogue()) {
    const cb::VehicleTuning* t = cb::vehiclePresets().find(bus.handling);
    ASSERT_NE(t, nullptr) << bus.handling;
    // Compares numbers, not preset names: two presets with different names but the same four
    // values would collapse into one entry here. Buses may share some of the values, but not all
    // four.
    handlings.insert({t->mass, t->maxSpeed, t->engineTorque, t->chassisSize.z});
  }
  EXPECT_EQ(handlings.size(), 10u);
}

TEST(CatalogueBus, ABusNumberOutsideTheCatalogueLeavesTheObjectAsItIs) {
  cb::World world;
  cb::Object& bus = world.scene().createObject("Bus");
  bus.setActive(false);
  // The first number past the end of the catalogue.
  bus.addComponent<game::CatalogueBus>().bus = 11;
  auto& model = bus.addComponent<cb::Model>();
  model.model = "car";
  // An error is expected here, so output is muted around the activation; the message can still be
  // looked up afterwards.
  cb::Log::setQuiet(true);
  bus.setActive(true);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "CatalogueBus.bus 11"));
  EXPECT_EQ(model.model, "car");
}

}  // namespace

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/missions/exit_car_script.hpp"
#include "scene_test.hpp"

namespace {

struct Run {
  const char* scene;
  int level;
  const char* script;
  // The share of the level's time the script leaves: times tighten from level 12 on.
  float spare = 0.25f;
};

void PrintTo(const Run& r, std::ostream* out) { *out << r.scene; }

// A mission level played from boarding to its ending through the real input path, as the
// highest level unlocked: the script checks the steps on the way and the reward at the end.
class MissionLevels : public cbtest::SceneTest, public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    world.store().setInt("SelectedMode", 2);
    world.store().setInt("SelectedBus", 1);
    world.store().setInt("CurrentLevel", GetParam().level);
    world.store().setInt("totalLevels", GetParam().level);
    ASSERT_TRUE(load(GetParam().scene));
  }
};

// The scripted driver is no slower than a careful player: it must finish with its share of the
// level's time to spare.
TEST_P(MissionLevels, PlayToTheEndingWithTimeToSpareAndWithoutAnErrorLine) {
  playFile(GetParam().script);
  const game::GameplayScript* level = game::GameplayScript::instance.get();
  ASSERT_NE(level, nullptr);
  EXPECT_GT(level->currentTime, GetParam().spare * level->LevelTime.front());
  for (const cb::LogLine& line : cb::Log::recent())
    EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MissionLevels,
    ::testing::Values(
        Run{"Level4", 4, "level04.txt"}, Run{"Level6", 6, "level06_fine.txt"},
        Run{"Level7", 7, "level07_fine.txt"}, Run{"Level8", 8, "level08_fine.txt"},
        Run{"Level9", 9, "level09_hotel.txt"}, Run{"Level10", 10, "level10_hotel.txt"},
        Run{"Level11", 11, "level11_hotel.txt"}, Run{"Level12", 12, "level12_hotel.txt", 0.15f},
        Run{"Level13", 13, "level13_fine.txt", 0.15f}, Run{"Level14", 14, "level14.txt", 0.15f},
        Run{"Level15", 15, "level15_hotel.txt", 0.15f},
        Run{"Level16", 16, "level16_fine.txt", 0.15f},
        Run{"Level17", 17, "level17_hotel.txt", 0.15f},
        Run{"Level18", 18, "level18_fine.txt", 0.15f}, Run{"Level19", 19, "level19.txt", 0.15f},
        Run{"Level20", 20, "level20_hotel.txt", 0.12f}),
    [](const auto& info) { return std::string(info.param.scene); });

// The hotel's ending: the attendant, not the player, drove the bus into the final bay.
class HotelLevel : public MissionLevels {};

TEST_P(HotelLevel, TheAttendantParksTheBusInTheFinalBay) {
  playFile(GetParam().script);
  const auto* exit = world.scene().findObjectOfType<game::ExitCarScript>();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->player.get(), &at("Hotel/Valet"));
  EXPECT_TRUE(at("Cars/Bus1").getComponent<cb::Rigidbody>()->isKinematic);
  const cb::Vec3 bus = at("Cars/Bus1").transform().position();
  const cb::Vec3 bay = at("Hotel/FinalBay").transform().position();
  EXPECT_LT((cb::Vec3{bus.x, 0, bus.z} - cb::Vec3{bay.x, 0, bay.z}).length(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Hotel, HotelLevel,
                         ::testing::Values(Run{"Level9", 9, "level09_hotel.txt"},
                                           Run{"Level10", 10, "level10_hotel.txt"},
                                           Run{"Level11", 11, "level11_hotel.txt"},
                                           Run{"Level12", 12, "level12_hotel.txt", 0.15f},
                                           Run{"Level15", 15, "level15_hotel.txt", 0.15f},
                                           Run{"Level17", 17, "level17_hotel.txt", 0.15f},
                                           Run{"Level20", 20, "level20_hotel.txt", 0.12f}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace

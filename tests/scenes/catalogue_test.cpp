#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace {

const std::filesystem::path kContent = CITYBUS_CONTENT_DIR;

TEST(Catalogue, BuildNumbersLeadWhereTheirCallersExpect) {
  const auto scenes = cb::loadBuildList(kContent);
  ASSERT_GT(scenes.size(), 5u);
  EXPECT_EQ(scenes[game::scenes::kBootBuildNumber].name, "Boot");
  EXPECT_EQ(scenes[game::scenes::kSplashBuildNumber].name, "Splash");
  EXPECT_EQ(scenes[game::scenes::kCarSelectionBuildNumber].name, game::scenes::CarSelection);
}

TEST(Catalogue, EverySceneTheGameLoadsIsInTheBuildWithAFileThatLoads) {
  cb::World world;
  cb::useContent(world, kContent);
  std::vector<std::string> names = {std::string(game::scenes::MainMenu),
                                    std::string(game::scenes::ModeSelection),
                                    std::string(game::scenes::LevelSelection),
                                    std::string(game::scenes::BusSelection),
                                    std::string(game::scenes::EnvironmentSelection),
                                    std::string(game::scenes::CityStuntMode),
                                    std::string(game::scenes::Test),
                                    std::string(game::scenes::ArcadeMainMenu),
                                    std::string(game::scenes::CarSelection),
                                    std::string(game::scenes::ArcadeLevelSelection),
                                    std::string(game::scenes::GamePlay)};
  for (int level = 1; level <= game::scenes::kLevelCount; ++level)
    names.push_back(game::scenes::level(level));
  cb::Log::clearRecent();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const int index = world.scenes().buildIndexOf(name);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(std::filesystem::exists(kContent / world.scenes().buildList()[index].file));
    ASSERT_TRUE(world.scenes().loadScene(name));
    world.frame(1.0f / 60);
    EXPECT_EQ(world.scenes().activeSceneName(), name);
  }
  for (const cb::LogLine& line : cb::Log::recent())
    EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
}

TEST(StoreKeys, BusOwnershipKeysJoinTheNumberInDecimal) {
  EXPECT_EQ(game::busStatusKey(2), "Bus2Status");
  EXPECT_EQ(game::busStatusKey(10), "Bus10Status");
}

}  // namespace

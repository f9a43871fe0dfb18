/*
 * Compares the build list in the content directory with the scene names and numbers compiled into
 * the game, then loads each scene on the list. A scene's place in the list is its build number, so
 * inserting one early shifts those after it and the number checks fail. The list is also read to
 * generate the load tests, one for each entry, so a new scene is covered without a change here.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"
#include "scene_test.hpp"

namespace cb {
// Names the scene in failures instead of dumping its bytes.
void PrintTo(const SceneEntry& entry, std::ostream* out) { *out << entry.name; }
}  // namespace cb

namespace {

using cbtest::kContent;

TEST(Catalogue, BuildNumbersLeadWhereTheirCallersExpect) {
  const auto scenes = cb::loadBuildList(kContent);
  // Fatal, because the lines below index the list directly.
  ASSERT_GT(scenes.size(), 5u);
  EXPECT_EQ(scenes[game::scenes::kBootBuildNumber].name, "Boot");
  EXPECT_EQ(scenes[game::scenes::kSplashBuildNumber].name, "Splash");
  EXPECT_EQ(scenes[game::scenes::kCarSelectionBuildNumber].name, game::scenes::CarSelection);
}

TEST(Catalogue, EverySceneTheGameLoadsIsInTheBuildWithAFile) {
  const auto scenes = cb::loadBuildList(kContent);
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
  // Levels are numbered from 1, and the last one is included.
  for (int level = 1; level <= game::scenes::kLevelCount; ++level)
    names.push_back(game::scenes::level(level));
  for (const std::string& name : names) {
    const auto entry = std::ranges::find(scenes, name, &cb::SceneEntry::name);
    // Fatal for this test, since the next line dereferences the entry that was found.
    ASSERT_NE(entry, scenes.end()) << name;
    EXPECT_TRUE(std::filesystem::exists(kContent / entry->file)) << name;
  }
}

// Every scene of the build, so that none can land broken: each takes over without an error line.
class EveryScene : public cbtest::SceneTest,
                   public ::testing::WithParamInterface<cb::SceneEntry> {};

TEST_P(EveryScene, LoadsWithoutAnErrorLine) {
  const std::string name = GetParam().name;
  bool refused = false;
  // A refusal is reported through this callback, so it is checked apart from the result of load.
  world.scenes().setRefusedListener([&](const std::string&) { refused = true; });
  EXPECT_TRUE(load(name));
  EXPECT_FALSE(refused);
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
  // The listener holds a reference to the local `refused`, while the world belongs to the fixture
  // and outlives this function, so it is detached before returning.
  world.scenes().setRefusedListener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Build, EveryScene, ::testing::ValuesIn(cb::loadBuildList(kContent)),
                         [](const auto& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores. The index keeps two scenes apart when replacing
                           // characters makes their names equal; "main  menu", for one, becomes
                           // "main__menu" after its number.
                           std::string name = std::to_string(info.index) + "_" + info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(StoreKeys, BusOwnershipKeysJoinTheNumberInDecimal) {
  EXPECT_EQ(game::busStatusKey(2), "Bus2Status");
  EXPECT_EQ(game::busStatusKey(10), "Bus10Status");
}

}  // namespace

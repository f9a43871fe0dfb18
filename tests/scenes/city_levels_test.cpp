#include <string>
#include <vector>

#include "game/level/gameplay_script.hpp"
#include "game/missions/parking_position_script.hpp"
#include "scene_test.hpp"

namespace {

enum class Ending { FinalPosition, Hotel, PullOver };

struct Route {
  int level;
  int stops;
  Ending ending;
};

void PrintTo(const Route& r, std::ostream* out) { *out << "Level" << r.level; }

constexpr const char* endingObject(Ending e) {
  return e == Ending::FinalPosition ? "FinalPosition" : e == Ending::Hotel ? "Hotel" : "PullOver";
}

// The city's levels: each is a chain of stops, every one hidden until the one before hands
// over to it, that ends in the level's ending.
class Levels : public cbtest::SceneTest, public ::testing::WithParamInterface<Route> {};

TEST_P(Levels, EveryStopHandsOverToTheNextAndTheLastToTheEnding) {
  const Route& r = GetParam();
  ASSERT_TRUE(load("Level" + std::to_string(r.level)));
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
  std::vector<const cb::Object*> chain;
  for (int k = 1; k <= r.stops; ++k) chain.push_back(&at("Stop" + std::to_string(k)));
  chain.push_back(&at(endingObject(r.ending)));
  EXPECT_TRUE(chain.front()->activeSelf());
  for (std::size_t k = 1; k < chain.size(); ++k) EXPECT_FALSE(chain[k]->activeSelf()) << k;
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    const auto* stop = chain[k]->getComponent<game::ParkingPositionScript>();
    ASSERT_NE(stop, nullptr) << chain[k]->name();
    EXPECT_EQ(stop->FinalPosition.get(), chain[k + 1]) << chain[k]->name();
  }
  // A time for every stunt level index a player may have chosen.
  const auto* level = at("DrivingScreen/Level").getComponent<game::GameplayScript>();
  EXPECT_EQ(level->LevelTime.size(), 10u);
  for (float t : level->LevelTime) EXPECT_GT(t, 60);
}

INSTANTIATE_TEST_SUITE_P(
    City, Levels,
    ::testing::Values(Route{1, 1, Ending::FinalPosition}, Route{2, 2, Ending::FinalPosition},
                      Route{3, 2, Ending::FinalPosition}, Route{4, 2, Ending::FinalPosition},
                      Route{5, 3, Ending::FinalPosition}, Route{12, 1, Ending::Hotel},
                      Route{13, 1, Ending::PullOver}, Route{14, 3, Ending::FinalPosition},
                      Route{15, 2, Ending::Hotel}, Route{16, 1, Ending::PullOver},
                      Route{17, 3, Ending::Hotel}, Route{18, 3, Ending::PullOver},
                      Route{19, 4, Ending::FinalPosition}, Route{20, 4, Ending::Hotel}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct FirstLevel : cbtest::SceneTest {};

// A new player's first level, played through the walking stick, the keys and the buttons.
TEST_F(FirstLevel, IsWonFromTheWalkToTheCompletionDialog) {
  world.store().setInt("SelectedMode", 2);
  ASSERT_TRUE(load("Level1"));
  playFile("level01.txt");
}

}  // namespace

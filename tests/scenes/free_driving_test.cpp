#include "game/state/store_keys.hpp"
#include "scene_test.hpp"

namespace {

struct FreeDriving : cbtest::SceneTest {};

// Free driving as the mode screen starts it: over the jump, then the play period runs out into
// the ad break, and the pause dialog's resume starts the next period.
TEST_F(FreeDriving, PlaysItsPeriodIntoTheAdBreakAndDrivesOnFromTheResume) {
  game::write(world.store(), game::keys::SelectedMode, 1);
  ASSERT_TRUE(load("CityStuntMode"));
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
  playFile("free_driving.txt");
  EXPECT_EQ(world.time().timeScale(), 1);
}

}  // namespace

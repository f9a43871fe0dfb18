// The bot plays the arcade from its level list: each course to its finish through the touch
// screen only, and on to the next course from the completion dialog.
#include "scene_test.hpp"
#include "tools/bot/campaign.hpp"

namespace {

class ArcadeBot : public cbtest::SceneTest {
 protected:
  bot::LevelBot player{world, {}};
};

TEST_F(ArcadeBot, WinsTheFirstCoursesOneAfterAnotherWithTimeToSpare) {
  world.scenes().loadScene("level selection");
  ASSERT_TRUE(player.reach("game play", {{"levelselection", 0}}));
  for (int course = 1; course <= 3; ++course) {
    const bot::LevelResult r = player.playHere("Course " + std::to_string(course));
    SCOPED_TRACE(r.scene + ": " + r.note);
    EXPECT_TRUE(r.won);
    EXPECT_GT(r.secondsToSpare, 10);
    EXPECT_GT(r.frames, 0);
    if (course == 3) break;
    // The continue button stores the next course, as the level list would, and plays it.
    ASSERT_TRUE(player.nextLevel({"next_after_complete", {}}));
    EXPECT_EQ(world.store().getInt("level_number"), course);
  }
}

}  // namespace

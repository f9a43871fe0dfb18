// The bot on the test drive, a level with a clock and nothing to win: it sees the failure
// dialog when the time runs out, and tries again from that dialog's own button.
#include "scene_test.hpp"
#include "tools/bot/campaign.hpp"

namespace {

class TestDriveBot : public cbtest::SceneTest {
 protected:
  bot::LevelBot player{world, {}};
};

TEST_F(TestDriveBot, ALevelRunOutOfTimeIsLostAndPlayedOnceMoreFromItsFailureDialog) {
  ASSERT_TRUE(load("TestDrive"));
  const bot::LevelResult r = bot::playTries(player, "TestDrive", {"RestartButtonClicked", {}});
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.note, "try 2 after: failed; then: failed");
  // Its 45 seconds twice, at 60 frames a second.
  EXPECT_NEAR(r.gameSeconds, 90, 1.5);
  EXPECT_NEAR(static_cast<double>(r.frames), 90 * 60, 90);
  EXPECT_EQ(r.secondsToSpare, 0);
}

}  // namespace

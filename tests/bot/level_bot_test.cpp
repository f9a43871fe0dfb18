// The bot on real levels through the touch screen: one of each kind of mission is won within
// its time, and a level with a clock and nothing to win is lost and tried again.
#include "scene_test.hpp"
#include "tools/bot/campaign.hpp"

namespace {

class LevelBotTest : public cbtest::SceneTest {
 protected:
  bot::LevelBot player{world, {}};
};

TEST_F(LevelBotTest, WinsALevelOfEachKindWithinItsTime) {
  struct Case {
    const char* scene;
    const char* what;
  };
  const Case cases[] = {
      {"Level1", "on foot to the bus, a stop, the final position"},
      {"Level6", "a traffic car pulled over, on foot to its driver's window, the fine"},
      {"Level9", "the hotel: the drop-off, the key to the attendant, the coach park's bay"},
  };
  for (const Case& c : cases) {
    const bot::LevelResult r = player.play(c.scene);
    SCOPED_TRACE(std::string(c.scene) + ", " + c.what + ": " + r.note);
    EXPECT_TRUE(r.won);
    EXPECT_GT(r.secondsToSpare, 0);
  }
}

TEST_F(LevelBotTest, ALevelRunOutOfTimeIsLostAndPlayedOnceMoreFromItsFailureDialog) {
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

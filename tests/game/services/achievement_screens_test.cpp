/*
 * Exercises the achievement and leaderboard screens through the service that opens them. The
 * fixture configures two achievements and one board, signs in and runs a frame; tests then report
 * progress or scores, ask for a screen and step once more before reading the built objects by
 * path. That frame matters, because screens are looked up only after the world has run. A derived
 * fixture repeats the setup offline to reach the failed sign-in.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "platform/achievements/achievement_service.hpp"
#include "platform/achievements/achievement_views.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
using Screen = cb::AchievementService::Screen;

// The constructor takes the offline choice because configuring and signing in happen there, too
// early for a test body to change them.
class Screens : public ::testing::Test {
 protected:
  explicit Screens(bool offline = false) {
    // Quiet mode is global to the log, so the destructor switches it off again for the tests that
    // follow.
    cb::Log::setQuiet(true);
    cb::AchievementConfig config;
    config.offline = offline;
    config.achievements = {{"a", "First", "One"}, {"b", "Second", "Two"}};
    config.leaderboards = {{"board", "Best Drivers"}};
    service.configure(config, CITYBUS_CONTENT_DIR);
    service.authenticate({});
    world.frame(kFrame);
  }
  ~Screens() override { cb::Log::setQuiet(false); }
  std::string textAt(const std::string& path) {
    cb::Object* o = world.scene().find(path);
    // A missing object or text gives "(none)" instead of a crash, and the failed comparison then
    // differs from that of an empty text.
    return o && o->getComponent<cb::Text>() ? o->getComponent<cb::Text>()->text : "(none)";
  }

  // The world must be declared before the service, as the reference below is taken from it during
  // construction.
  cb::World world;
  cb::AchievementService& service = world.service<cb::AchievementService>();
};

class OfflineScreens : public Screens {
 protected:
  OfflineScreens() : Screens(true) {}
};

TEST_F(Screens, TheAchievementsScreenHasARowForEachWithItsProgress) {
  service.reportProgress("a", 100, {});
  service.reportProgress("b", 37.5, {});
  service.showScreen(Screen::Achievements);
  world.frame(kFrame);
  const std::string list = "AchievementsScreen/List/";
  EXPECT_EQ(textAt(list + "a/Title"), "First");
  EXPECT_EQ(textAt(list + "b/Description"), "Two");
  EXPECT_EQ(textAt(list + "a/Percent"), "100%");
  // The label drops the fraction, 37.5 becoming 37%, while the bar below keeps it as 0.375.
  EXPECT_EQ(textAt(list + "b/Percent"), "37%");
  EXPECT_TRUE(world.scene().find(list + "a/Badge/Done")) << "unlocked";
  EXPECT_FALSE(world.scene().find(list + "b/Badge/Done"));
  EXPECT_FLOAT_EQ(world.scene().find(list + "b/Bar/Fill")->getComponent<cb::Image>()->fillAmount(),
                  0.375f);
  EXPECT_EQ(textAt("AchievementsScreen/Panel/Message"), "Signed in on this device");
}

TEST_F(Screens, TheBackKeyOrCloseTakesTheScreenAway) {
  service.showScreen(Screen::Leaderboard);
  world.frame(kFrame);
  ASSERT_NE(world.scene().find("LeaderboardScreen"), nullptr);
  // The key is held for one frame and released before the next, so the later screen is not opened
  // with Escape still down.
  world.input().setKey(cb::Key::Escape, true);
  world.frame(kFrame);
  world.input().setKey(cb::Key::Escape, false);
  world.frame(kFrame);
  EXPECT_EQ(service.screen(), Screen::None);
  EXPECT_EQ(world.scene().find("LeaderboardScreen"), nullptr);
  service.showScreen(Screen::Achievements);
  world.frame(kFrame);
  world.scene().find("AchievementsScreen")->getComponent<cb::AchievementsView>()->Close();
  // The screen is looked for after two frames, so its removal may take effect after the frame that
  // follows Close.
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_EQ(world.scene().find("AchievementsScreen"), nullptr);
}

TEST_F(Screens, TheLeaderboardShowsTheBestScoreWithItsDigitsGrouped) {
  service.reportScore("board", 1234567, {});
  service.showScreen(Screen::Leaderboard);
  world.frame(kFrame);
  EXPECT_EQ(textAt("LeaderboardScreen/Board"), "Best Drivers");
  EXPECT_EQ(textAt("LeaderboardScreen/Entry/Score"), "1,234,567");
  struct Case {
    long long value;
    const char* text;
  };
  // The cases sit around the grouping limit: 999 has no comma and 1000 has the first. In -4500 the
  // sign must not count as a digit.
  for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                       Case{-4500, "-4,500"}})
    EXPECT_EQ(cb::groupedDigits(c.value), c.text);
}

TEST_F(OfflineScreens, AScreenOpenedSignedOutSaysSo) {
  // Signing in already failed in the fixture, and the screen must still open and give the reason.
  service.showScreen(Screen::Achievements);
  world.frame(kFrame);
  EXPECT_EQ(textAt("AchievementsScreen/Panel/Message"), "Sign-in failed: the service is offline");
}

}  // namespace

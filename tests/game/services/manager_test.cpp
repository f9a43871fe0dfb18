/*
 * Exercises the achievement service both directly and through Manager's operations: sign-in,
 * progress, scores, the two screens and the scene switch. Tests that need a Manager get it from
 * manager(), which also runs a frame, because reports made while signed out are refused. Results
 * are read back from the service's report lines, the log and the world's store, where a value lies
 * under "achievement." or "leaderboard." followed by its id.
 */
#include "game/services/manager.hpp"

#include <gtest/gtest.h>

#include "platform/achievements/achievement_service.hpp"
#include "services_fixture.hpp"

namespace {

using Screen = cb::AchievementService::Screen;

class Achievements : public svctest::Services {
 protected:
  // The service is configured here, before a test can call manager(), so the sign-in already meets
  // the chosen offline flag. The default argument keeps the class default-constructible, as TEST_F
  // needs.
  explicit Achievements(bool offline = false) {
    cb::AchievementConfig config;
    config.offline = offline;
    config.achievements = {{"first_route", "First Route", ""},
                           {"city_regular", "City Regular", ""},
                           {"master_driver", "Master Driver", ""}};
    config.leaderboards = {{"best_drivers", "Best Drivers"}};
    service().configure(config);
  }
  cb::AchievementService& service() { return world.service<cb::AchievementService>(); }
  game::Manager& manager() {
    auto& m = world.scene().createObject("Manager").addComponent<game::Manager>();
    world.frame(svctest::kFrame);  // start: the sign-in is asked
    return m;
  }
};

class Offline : public Achievements {
 protected:
  Offline() : Achievements(true) {}
};

TEST_F(Achievements, SignInAnswersLaterInTheFrameNotInsideTheCall) {
  int answers = 0;
  // Adding the bool counts successful answers only, so the step from 0 to 1 shows both that the
  // answer waited for the frame and that it was a success. The counter is captured by reference
  // and must outlive that frame.
  service().authenticate([&](bool success) { answers += success; });
  EXPECT_EQ(answers, 0);
  world.frame(svctest::kFrame);
  EXPECT_EQ(answers, 1);
  manager();
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "Login Success"));
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Info, "Login Failed"));
}

TEST_F(Offline, ASignInThatFailsOnlySaysSoAndReportsAreRefused) {
  game::Manager& m = manager();
  world.frame(svctest::kFrame);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "Login Failed"));
  EXPECT_FALSE(service().signedIn());
  m.unlockachievment();
  // Called last, so its line is the one at the back of the reports: a refused report is still
  // listed, with the refusal added to its text.
  m.PostScore();
  world.frame(svctest::kFrame);
  EXPECT_EQ(service().progress("first_route"), 0);
  EXPECT_EQ(service().bestScore("best_drivers"), 0);
  EXPECT_EQ(service().reports().back(), "score best_drivers 12345: refused, signed out");
}

TEST_F(Achievements, EachUnlockStepCompletesItsAchievementAndTwiceReportsAgain) {
  game::Manager& m = manager();
  // Pairs each member function with the id it must complete, so one loop can call all three
  // through a pointer to member.
  struct Case {
    void (game::Manager::*step)();
    const char* id;
  };
  for (const Case c : {Case{&game::Manager::unlockachievment, "first_route"},
                       Case{&game::Manager::unlockachievment1, "city_regular"},
                       Case{&game::Manager::unlockachievment2, "master_driver"}}) {
    // Marks the end of the reports so far. The two calls that follow must add exactly two equal
    // lines, although the second leaves progress at 100.
    const std::size_t from = service().reports().size();
    (m.*c.step)();
    (m.*c.step)();
    EXPECT_DOUBLE_EQ(service().progress(c.id), 100.0) << c.id;
    const std::string line = std::string("progress ") + c.id + " 100.000000";
    EXPECT_EQ(std::vector<std::string>(service().reports().begin() + long(from),
                                       service().reports().end()),
              (std::vector<std::string>{line, line}));
  }
}

TEST_F(Achievements, PostScoreAlwaysPosts12345AndTheBestIsKept) {
  game::Manager& m = manager();
  // The higher score goes in first. Posting 12345 afterwards still adds a report line, while the
  // best score and the stored text stay at 99999.
  service().reportScore("best_drivers", 99999, {});
  m.PostScore();
  EXPECT_EQ(service().reports().back(), "score best_drivers 12345");
  EXPECT_EQ(service().bestScore("best_drivers"), 99999) << "a lower score keeps the best";
  EXPECT_EQ(world.store().getString("leaderboard.best_drivers"), "99999");
}

TEST_F(Achievements, ProgressNeverGoesBackAndDamagedValuesReadAsNothing) {
  manager();
  service().reportProgress("first_route", 40, {});
  service().reportProgress("first_route", 10, {});
  EXPECT_DOUBLE_EQ(service().progress("first_route"), 40);
  // Written straight to the store, past the service's own checks: 250 lies above full progress and
  // "12x" is not a whole number, so both must read as 0.
  world.store().setFloat("achievement.city_regular", 250);
  world.store().setString("leaderboard.best_drivers", "12x");
  EXPECT_EQ(service().progress("city_regular"), 0);
  EXPECT_EQ(service().progress("city_regular"), 0);
  EXPECT_EQ(service().bestScore("best_drivers"), 0);
  int lines = 0;
  // Progress was read twice above, yet one line may name the key. The closing quote in the search
  // text matches the end of the quoted key in the message.
  for (const cb::LogLine& l : cb::Log::recent())
    lines += l.text.find("city_regular'") != std::string::npos;
  EXPECT_EQ(lines, 1) << "said once, however often it is read";
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "holds 250 under 'achievement.city_regular'"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "holds '12x' under"));
}

TEST_F(Achievements, TheScreensOpenAndSwitchSceneLoadsTestInTheBackground) {
  world.scenes().setBuildList({{"Menu", ""}, {"Test", ""}});
  // The builder adds nothing and only reports success, which is enough for a scene to become
  // active.
  world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
  game::Manager& m = manager();
  m.ShowAchievement();
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "Achievements"));
  EXPECT_EQ(service().screen(), Screen::Achievements);
  m.ShowLeaderBoard();
  EXPECT_EQ(service().screen(), Screen::Leaderboard);
  m.SwitchScene();
  world.frame(svctest::kFrame);
  EXPECT_NE(world.scenes().activeSceneName(), "Test") << "in the background: one frame more";
  world.frame(svctest::kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Test");
}

}  // namespace

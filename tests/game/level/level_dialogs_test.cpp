/*
 * Clicks the buttons of the completion, failure and pause dialogs and follows the game into the
 * scene they lead to. Each test enters a level scene built by the fixture, calls the handler
 * directly, checks what is done at once, and then runs a frame, in which the scene change takes
 * place. What a handler does before that frame, such as storing the level or asking for an ad, is
 * therefore checked separately from the scene that results. The last two tests take the ad facade
 * away or make its request fail, and the buttons must still leave the level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "level_fixture.hpp"

namespace {

using leveltest::LevelFlow;

struct NextRow {
  int currentLevel;  // 0: never stored
  int stored;
  const char* scene;
};

void PrintTo(const NextRow& r, std::ostream* out) { *out << "from level " << r.currentLevel; }

struct NextLevel : LevelFlow, ::testing::WithParamInterface<NextRow> {};

// The stored level goes up by one and names the next scene: 3 gives 4 and "Level4", a missing key
// counts as level 1 and gives 2. From 20 the store still moves on to 21, but the main menu is
// loaded. INT_MAX stays as it is, since adding one would overflow.
TEST_P(NextLevel, NextStoresTheFollowingLevelAndLoadsItOrTheMainMenuAfterTheLast) {
  const NextRow& r = GetParam();
  enter("Level3");
  if (r.currentLevel) world.store().setInt("CurrentLevel", r.currentLevel);
  // Frozen beforehand, so that the 1 expected after the click can come from the handler alone.
  world.time().setTimeScale(0);
  first<game::GameCompleteScript>().NextButtonClicked();
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.store().getInt("CurrentLevel"), r.stored);
  frames(1);
  EXPECT_EQ(world.scenes().activeSceneName(), r.scene);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevel,
                         ::testing::Values(NextRow{0, 2, "Level2"}, NextRow{3, 4, "Level4"},
                                           NextRow{19, 20, "Level20"}, NextRow{20, 21, "MainMenu"},
                                           NextRow{INT_MAX, INT_MAX, "MainMenu"}));

// One button: the handler to call, the placement of the interstitial it asks for and the scene it
// leads to. The name is also used by the test to pick out the pause menu's rows.
struct LeaveRow {
  const char* name;
  std::function<void(LevelFlow&)> click;
  int placement;
  const char* scene;
};

void PrintTo(const LeaveRow& r, std::ostream* out) { *out << r.name; }

struct LeaveLevel : LevelFlow, ::testing::WithParamInterface<LeaveRow> {};

// Each dialog asks for its interstitial before the scene changes, and leaves the game
// unpaused and audible for the next scene.
TEST_P(LeaveLevel, EachButtonRequestsItsInterstitialThenChangesSceneUnpausedAndAudible) {
  const LeaveRow& r = GetParam();
  enter("Level3");
  // A restart loads the scene that is already active, so its name proves nothing; one more build
  // does.
  const int builtBefore = builds;
  game::PauseMenuScript::isGamePaused = true;
  world.time().setTimeScale(0);
  world.setMasterVolume(0);
  r.click(*this);
  EXPECT_EQ(lastInterstitial(), r.placement) << "asked for before the scene changes";
  EXPECT_EQ(world.time().timeScale(), 1);
  frames(1);
  EXPECT_EQ(world.scenes().activeSceneName(), r.scene);
  EXPECT_EQ(builds, builtBefore + 1) << "a fresh copy of the scene";
  EXPECT_EQ(world.time().timeScale(), 1);
  // The volume and the pause flag are checked for rows whose name begins with "pause", so a new
  // pause row needs that prefix to get these checks.
  if (std::string_view(r.name).starts_with("pause")) {
    EXPECT_EQ(world.masterVolume(), 1);
    EXPECT_FALSE(game::PauseMenuScript::isGamePaused);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveLevel,
    ::testing::Values(
        LeaveRow{"complete home",
                 [](LevelFlow& f) { f.first<game::GameCompleteScript>().HomeButtonClicked(); }, 7,
                 "MainMenu"},
        LeaveRow{"fail restart",
                 [](LevelFlow& f) { f.first<game::GameFailScript>().RestartButtonClicked(); }, 3,
                 "Level3"},
        LeaveRow{"fail home",
                 [](LevelFlow& f) { f.first<game::GameFailScript>().HomeButtonClicked(); }, 7,
                 "MainMenu"},
        LeaveRow{"pause restart",
                 [](LevelFlow& f) { f.first<game::PauseMenuScript>().RestartButtonClicked(); }, 3,
                 "Level3"},
        LeaveRow{"pause home",
                 [](LevelFlow& f) { f.first<game::PauseMenuScript>().HomeButtonClicked(); }, 7,
                 "MainMenu"}));

TEST_F(LevelFlow, WithoutAFacadeTheButtonsStillLeaveTheLevel) {
  // Has to be set before enter(), because the scene builder reads it while the level is being
  // built.
  withoutFacade = true;
  enter("Level3");
  first<game::GameFailScript>().RestartButtonClicked();
  frames(1);
  EXPECT_EQ(world.scenes().activeSceneName(), "Level3");
  first<game::PauseMenuScript>().HomeButtonClicked();
  frames(1);
  EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
  // The ad log holds no interstitial at all, which shows that the two clicks did not reach the
  // service by another way.
  EXPECT_EQ(lastInterstitial(), -1);
}

TEST_F(LevelFlow, AnAdServiceErrorIsLoggedAndTheButtonGoesOn) {
  enter("Level3");
  // Works on a copy of the current settings, so the failing request is the one thing that differs
  // when they are put back.
  cb::AdConfig failing = ads().config();
  failing.failingRequests = {"show interstitial"};
  ads().configure(failing);
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  first<game::GameFailScript>().HomeButtonClicked();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "show interstitial at placement 7 failed"));
  frames(1);
  EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
}

}  // namespace

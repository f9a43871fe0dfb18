/*
 * Takes the level controller from its start to its endings and checks what it leaves in the store,
 * the texts, the dialogs, the sounds and the clock. Most tests prepare the store first, add the
 * controller through the fixture's level(), run a frame so that it starts, and then either let
 * time pass or call one of its methods. The order matters because the start reads the mode and the
 * level index and resets the completion flag and the time scale. The tables cover the arithmetic
 * at its edges, including the int limits.
 */
#include "game/level/gameplay_script.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "engine/io/scene_file.hpp"
#include "level_fixture.hpp"

namespace {

using leveltest::LevelScene;

// The fraction is dropped, not rounded: 125.7 becomes 125 whole seconds, so 2 minutes and 5, and
// 59.9 stays at 59 instead of turning into a minute. The seconds are padded to two digits, the
// minutes are not.
TEST(ToMinuteSeconds, CutsToWholeSecondsAndPadsTheSeconds) {
  const struct {
    float seconds;
    const char* text;
  } rows[] = {{125.7f, "2 : 05"}, {600, "10 : 00"}, {59.9f, "0 : 59"},
              {9.5f, "0 : 09"},   {0, "0 : 00"},    {70, "1 : 10"}};
  for (const auto& r : rows) EXPECT_EQ(game::GameplayScript::ToMinuteSeconds(r.seconds), r.text);
}

// One finished level: the store's content before it, then the cash, the unlocked count and the
// text expected after it.
struct RewardRow {
  int totalLevels;   // 0: never stored
  int currentLevel;  // 0: never stored
  int cash;
  int paidCash;
  int unlocked;
  const char* reward;
};

void PrintTo(const RewardRow& r, std::ostream* out) {
  *out << "level " << r.currentLevel << " of " << r.totalLevels << " unlocked, cash " << r.cash;
}

struct Reward : LevelScene, ::testing::WithParamInterface<RewardRow> {};

// The text shows 100 times the level and the cash grows by five times that. Level 3 with 250 in
// hand shows 300, pays 1500 and ends at 1750. The unlocked count rises by one when the level
// played equals it, so replaying level 2 of 5 pays 1000 but leaves 5.
TEST_P(Reward, CompletionPaysFiveTimesTheFigureShownAndUnlocksOnlyTheHighestLevel) {
  const RewardRow& r = GetParam();
  // A 0 leaves the key out of the store, which tests the defaults: the first row then counts as
  // level 1 of 1, pays 500 and unlocks level 2.
  if (r.totalLevels) world.store().setInt("totalLevels", r.totalLevels);
  if (r.currentLevel) world.store().setInt("CurrentLevel", r.currentLevel);
  world.store().setInt("UserCash", r.cash);
  game::GameplayScript& l = level({60});
  // The controller has to start before it can end: its start clears isGameComplete, which is
  // expected to be true below.
  frames(2);
  l.ShowGameComplete();
  EXPECT_EQ(world.store().getInt("UserCash"), r.paidCash);
  EXPECT_EQ(world.store().getInt("totalLevels"), r.unlocked);
  EXPECT_EQ(rewardText.text, r.reward);
  EXPECT_TRUE(game::GameplayScript::isGameComplete);
  EXPECT_TRUE(completeDialog.activeSelf());
  EXPECT_FALSE(completeText.activeSelf());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(won.isPlaying());
  EXPECT_EQ(world.time().timeScale(), 1) << "an end does not freeze the game";
}

// The sums saturate at the int limits instead of wrapping: INT_MAX - 100 plus 1500 stays at
// INT_MAX, and an unlocked count of INT_MAX does not move. The text needs a wider type, since 100
// times INT_MAX is 214748364700.
INSTANTIATE_TEST_SUITE_P(
    Levels, Reward,
    ::testing::Values(RewardRow{0, 0, 0, 500, 2, "Reward: 100"},
                      RewardRow{3, 3, 250, 1750, 4, "Reward: 300"},
                      RewardRow{5, 2, 100, 1100, 5, "Reward: 200"},
                      RewardRow{20, 20, 0, 10000, 21, "Reward: 2000"},
                      RewardRow{4, 6, 0, 3000, 4, "Reward: 600"},
                      // Cash that an edited save holds, and a level
                      // beyond every one: the int limits hold.
                      RewardRow{3, 3, INT_MAX - 100, INT_MAX, 4, "Reward: 300"},
                      RewardRow{2, 1, -2000, -1500, 2, "Reward: 100"},
                      RewardRow{2, 1, INT_MIN, INT_MIN + 500, 2, "Reward: 100"},
                      RewardRow{1, INT_MAX, 0, INT_MAX, 1, "Reward: 214748364700"},
                      RewardRow{INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX, "Reward: 214748364700"}));

// After 0.6 s about 0.9 s is left, which the text already cuts to 0 seconds, yet the level has not
// failed: the failure waits for the real value to run out, not for the displayed one.
TEST_F(LevelScene, TheTimerCountsDownAndRunningOutFailsTheLevelOnce) {
  mode(game::Mode::Levels);
  level({1.5f});
  seconds(0.6f);
  EXPECT_EQ(timeText.text, "0 : 00");
  EXPECT_FALSE(failDialog.activeSelf());
  seconds(1.2f);
  EXPECT_TRUE(failDialog.activeSelf());
  EXPECT_TRUE(game::GameplayScript::isGameComplete);
  EXPECT_FALSE(music.isPlaying());
  ASSERT_TRUE(lost.isPlaying());
  seconds(0.5f);
  // A sound started again in each frame would stay near its beginning, so a position past 0.4 s
  // proves a single start.
  EXPECT_GT(lost.time(), 0.4f) << "the failure sound is played once, not again every frame";
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(LevelScene, TheTimerShowsMinutesAndSecondsAndHoldsWhilePausedOrFrozen) {
  game::GameplayScript& l = level({125.9f});
  seconds(0.5f);
  EXPECT_EQ(timeText.text, "2 : 05");
  // The pause flag and a zero time scale each have to hold the timer by themselves, so they are
  // tried one after the other against the same value.
  const float left = l.currentTime;
  game::PauseMenuScript::isGamePaused = true;
  seconds(1);
  EXPECT_FLOAT_EQ(l.currentTime, left);
  game::PauseMenuScript::isGamePaused = false;
  world.time().setTimeScale(0);
  seconds(1);
  EXPECT_FLOAT_EQ(l.currentTime, left);
  world.time().setTimeScale(1);
  seconds(1);
  EXPECT_NEAR(l.currentTime, left - 1, 0.05f);
}

TEST_F(LevelScene, AClearedCheckStopsTheTimerAndItsTimeOut) {
  game::GameplayScript& l = level({0.5f});
  frames(1);
  // Cleared after the first frame, when the timer is already running. One frame of 1/60 s is all
  // that is taken from the 0.5 s, which is why more than 0.4 s must remain.
  l.check = false;
  seconds(1);
  EXPECT_FALSE(failDialog.activeSelf());
  EXPECT_GT(l.currentTime, 0.4f);
}

struct LevelTimeRow {
  int levelNumber;  // -99: never stored
  float time;
  bool warned;
};

void PrintTo(const LevelTimeRow& r, std::ostream* out) { *out << "level_number " << r.levelNumber; }

struct LevelTimeEntry : LevelScene, ::testing::WithParamInterface<LevelTimeRow> {};

// level_number is a zero-based index into LevelTime: 1 picks 40 out of 30, 40, 50, and a missing
// key counts as 0. An index outside the list, such as 3 or -1, takes the last entry and logs a
// warning.
TEST_P(LevelTimeEntry, TheTimerStartsFromTheEntryOfTheStuntLevelIndexOrTheLastOne) {
  const LevelTimeRow& r = GetParam();
  if (r.levelNumber != -99) world.store().setInt("level_number", r.levelNumber);
  cb::Log::setQuiet(true);
  game::GameplayScript& l = level({30, 40, 50});
  // With a zero scale as the frame begins, the timer loses nothing in the frame that fills it, so
  // the entry can be compared exactly.
  world.time().setTimeScale(0);
  frames(1);
  cb::Log::setQuiet(false);
  EXPECT_FLOAT_EQ(l.currentTime, r.time);
  EXPECT_EQ(cb::Log::contains(cb::LogLevel::Warning, "level times; the last one is used"),
            r.warned);
}

INSTANTIATE_TEST_SUITE_P(Indices, LevelTimeEntry,
                         ::testing::Values(LevelTimeRow{-99, 30, false}, LevelTimeRow{1, 40, false},
                                           LevelTimeRow{2, 50, false}, LevelTimeRow{3, 50, true},
                                           LevelTimeRow{-1, 50, true}));

// The fallback to the last entry needs an entry to exist, so an empty list is rejected while
// loading. The error names the file, the line of the object, the object and the field. A refused
// load leaves no objects behind, and the same scene can then take the corrected text.
TEST(LevelTimes, ALevelWithoutALevelTimeIsRefusedWhenItsSceneLoads) {
  cb::World world;
  cb::Scene scene(world, "Level1", 0);
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  EXPECT_FALSE(cb::loadSceneText(R"({"objects": [
  {"name": "Level", "components": [{"type": "GameplayScript", "LevelTime": []}]}]})",
                                 "Level1.json", scene, CITYBUS_CONTENT_DIR));
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error,
                                "Level1.json:2: Level: GameplayScript.LevelTime: a level needs at "
                                "least one level time"));
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_TRUE(cb::loadSceneText(R"({"objects": [
  {"name": "Level", "components": [{"type": "GameplayScript", "LevelTime": [90]}]}]})",
                                "Level1.json", scene, CITYBUS_CONTENT_DIR));
}

// The expected state after the start in one mode. For Mode::None the nitro value is not read,
// because the button must keep the state it had.
struct ModeRow {
  game::Mode mode;
  bool nitroShownAfter;
  bool barShownAfter;
  bool adBreakArmed;
};

void PrintTo(const ModeRow& r, std::ostream* out) { *out << "mode " << int(r.mode); }

struct StartByMode : LevelScene, ::testing::WithParamInterface<ModeRow> {};

TEST_P(StartByMode, TheModeSetsTheNitroButtonTheBarAndTheAdBreak) {
  const ModeRow& r = GetParam();
  mode(r.mode);
  cb::Object& bar = make("nitrobar");
  // Starting from the opposite state makes the change visible: in Levels the button goes from
  // shown to hidden, in FreeDriving from hidden to shown.
  nitroButton.setActive(r.mode != game::Mode::FreeDriving);  // the opposite of what it needs
  const bool before = nitroButton.activeSelf();
  game::GameplayScript& l = level({60});
  // The completion flag and the half-speed clock stand for what an earlier level may leave behind;
  // the start has to reset both.
  game::GameplayScript::isGameComplete = true;
  world.time().setTimeScale(0.5f);
  frames(1);
  EXPECT_EQ(nitroButton.activeSelf(), r.mode == game::Mode::None ? before : r.nitroShownAfter);
  EXPECT_EQ(bar.activeSelf(), r.barShownAfter);
  EXPECT_EQ(l.checkfreemode, r.adBreakArmed);
  EXPECT_FALSE(game::GameplayScript::isGameComplete);
  EXPECT_EQ(world.time().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartByMode,
                         ::testing::Values(ModeRow{game::Mode::Levels, false, true, false},
                                           ModeRow{game::Mode::FreeDriving, true, false, true},
                                           ModeRow{game::Mode::None, false, true, false}));

// The panel is brought up to date once a frame, so each change of a dialog needs a frame before it
// is read. Closing the dialog at the end of a round lets the next round begin with the panel shown
// again.
TEST_F(LevelScene, TheAdPanelShowsExactlyWhenNoDialogIsOpen) {
  level({60});
  for (cb::Object* dialog : {&completeDialog, &failDialog, &pauseDialog}) {
    SCOPED_TRACE(dialog->name());
    frames(1);
    EXPECT_TRUE(adPanel.activeSelf());
    dialog->setActive(true);
    frames(1);
    EXPECT_FALSE(adPanel.activeSelf());
    dialog->setActive(false);
  }
}

TEST_F(LevelScene, MissionEndsOpenTheirDialogOneAndAHalfSecondsOfGameTimeLater) {
  game::GameplayScript& l = level({60});
  frames(1);
  l.ShowAdGameComplete();
  l.ShowAdGamefail();
  // At half speed 2.9 real seconds are 1.45 s of game time, just short of the delay; 0.2 s more
  // makes 1.55 s and both dialogs are open.
  world.time().setTimeScale(0.5f);
  seconds(2.9f);
  EXPECT_FALSE(completeDialog.activeSelf());
  EXPECT_FALSE(failDialog.activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(completeDialog.activeSelf());
  EXPECT_TRUE(failDialog.activeSelf());
}

TEST_F(LevelScene, ItsOwnPauseMutesFreezesAndShowsThePauseDialog) {
  game::GameplayScript& l = level({60});
  frames(1);
  l.pausebuttonclicked();
  EXPECT_EQ(world.masterVolume(), 0);
  EXPECT_EQ(world.time().timeScale(), 0);
  EXPECT_TRUE(pauseDialog.activeSelf());
  EXPECT_TRUE(click.isPlaying());
  // This pause works through the volume, the clock and the dialog and does not raise the flag that
  // the pause menu uses.
  EXPECT_FALSE(game::PauseMenuScript::isGamePaused);
}

}  // namespace

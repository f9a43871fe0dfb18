/*
 * Runs two level-picking screens and the level manager in a test world, one frame at a time, and
 * checks what they leave in the store, the log and the scene objects. The level list gets its
 * start values from the store, so a test that depends on the unlocked count writes it before
 * open(), which wires the screen and runs the frame that starts it. A button press is then
 * followed through the click sound, the stored level number, the loading picture and the wait
 * until the next scene. The parameterised suites repeat one path over a table of counts or
 * presses.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/frontend/level_manager_script.hpp"
#include "game/frontend/level_selection_script.hpp"
#include "game/frontend/level_selection_script_scroll.hpp"
#include "game/state/store_keys.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::expectSceneChangeAfter;
using frontend_test::kFrame;

// Both ends are included, so levels(6, 20) holds fifteen numbers; a `from` above `to` gives an
// empty list.
std::vector<int> levels(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

class LevelList : public frontend_test::ScreenTest {
 protected:
  /// The screen with `lockCount` locks under "Locks", all hidden as a scene may leave them.
  game::LevelSelectionScript& open(int lockCount = 20) {
    cb::Object& locks = object("Locks");
    // Locks are named from 1 while the loop counts from 0, so Lock1 belongs to level 1. They start
    // hidden, so a lock seen later was shown by the screen itself.
    for (int i = 0; i < lockCount; ++i) hidden("Lock" + std::to_string(i + 1), &locks);
    list = &object("Levels").addComponent<game::LevelSelectionScript>();
    list->Loading = &hidden("Loading");
    wireLoadingBar(*list, list->Loading.get());
    // The widgets have to be wired before this frame, because it is the one in which the screen
    // starts and sets its locks.
    world().frame(kFrame);
    return *list;
  }
  /// Level numbers whose lock is shown.
  std::vector<int> locked() const {
    std::vector<int> out;
    // Index 0 stands for level 1, hence the added 1. Empty entries are skipped, which lets the
    // same helper read a list with fewer than twenty locks.
    for (std::size_t i = 0; i < list->locks.size(); ++i)
      if (list->locks[i] && list->locks[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  game::LevelSelectionScript* list = nullptr;
};

struct Unlocked {
  const char* name;
  // Zero means the key is never written, so the row tests the screen's own default and not a
  // stored 0.
  int totalLevels;  // 0: a fresh store
  std::vector<int> locked;
  int currentLevel;
};

class Locks : public LevelList, public ::testing::WithParamInterface<Unlocked> {};

// With 5 unlocked, locks 6 to 20 are shown, the stored current level becomes 5 and selectedLevel
// is 4, because that field counts from zero.
TEST_P(Locks, CoverEveryLevelAboveTheUnlockedCount) {
  const Unlocked& row = GetParam();
  if (row.totalLevels) game::write(store(), game::keys::totalLevels, row.totalLevels);
  // The clock is stopped first, so the later check for 1 proves that opening the screen sets
  // normal speed again.
  world().time().setTimeScale(0);
  open();
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  EXPECT_EQ(locked(), row.locked);
  EXPECT_EQ(storedInt("CurrentLevel"), row.currentLevel);
  EXPECT_EQ(list->selectedLevel, row.currentLevel - 1);
}

// The last row goes one past the twenty locks: with 21 unlocked no lock is shown, and the current
// level is stored as 21, not held at 20.
INSTANTIATE_TEST_SUITE_P(Counts, Locks,
                         ::testing::Values(Unlocked{"FreshStore", 0, levels(2, 20), 1},
                                           Unlocked{"One", 1, levels(2, 20), 1},
                                           Unlocked{"Five", 5, levels(6, 20), 5},
                                           Unlocked{"AfterLevelTwenty", 21, {}, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

// A count of -3 is logged as an error and then handled like 1: locks 2 to 20 are shown and level 1
// is current.
TEST_F(LevelList, AnEditedCountBelowOneKeepsLevelOneOpen) {
  game::write(store(), game::keys::totalLevels, -3);
  // Quiet mode covers just the call that is expected to log an error; the line is still recorded,
  // and contains() finds it afterwards.
  cb::Log::setQuiet(true);
  open();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "totalLevels -3"));
  EXPECT_EQ(locked(), levels(2, 20));
  EXPECT_EQ(storedInt("CurrentLevel"), 1);
}

// With 3 unlocked and 12 locks present, locks 4 to 12 must still be shown, so the missing eight do
// not stop the others from being set.
TEST_F(LevelList, TooFewLocksGetAnErrorLineAndTheRestStillWork) {
  game::write(store(), game::keys::totalLevels, 3);
  cb::Log::setQuiet(true);
  open(12);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'Locks' has 12 of the 20 level locks"));
  EXPECT_EQ(locked(), levels(4, 12));
}

struct Press {
  const char* name;
  int mode;  // "SelectedMode"
  int button;
  const char* next;
};

class LevelPress : public LevelList, public ::testing::WithParamInterface<Press> {};

// Buttons count from zero and stored levels from one, so button 2 stores 3 and, in mode 2, loads
// Level3.
TEST_P(LevelPress, StoresTheLevelAndLoadsItsSceneOneAndAHalfSecondsLater) {
  const Press& press = GetParam();
  game::write(store(), game::keys::SelectedMode, press.mode);
  open().LevelButtonClicked(press.button);
  EXPECT_TRUE(clicked());
  EXPECT_EQ(storedInt("CurrentLevel"), press.button + 1);
  EXPECT_TRUE(list->Loading->activeSelf());
  EXPECT_TRUE(list->check);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info,
                                "Currentr Level is " + std::to_string(press.button + 1)));
  expectSceneChangeAfter(secondsToSceneChange(), 1.5f);
  EXPECT_EQ(sceneName(), press.next);
}

// Mode 1 leads to the city scene although a level is stored as well, while modes 2 and 0 lead to
// the numbered scene. Button 19 covers the upper end, Level20.
INSTANTIATE_TEST_SUITE_P(Presses, LevelPress,
                         ::testing::Values(Press{"NumberedLevels", 2, 2, "Level3"},
                                           Press{"FreeDriving", 1, 2, "CityStuntMode"},
                                           Press{"NoModeYet", 0, 0, "Level1"},
                                           Press{"LastLevel", 2, 19, "Level20"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelList, BackOpensTheModesTwoAndAHalfSecondsLater) {
  open().BackButtonClicked();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(list->Loading->activeSelf());
  expectSceneChangeAfter(secondsToSceneChange(), 2.5f);
  EXPECT_EQ(sceneName(), "ModeSelection");
}

TEST_F(LevelList, LoadBusSelectionLoadsTheStoredLevelWithoutTheLoadingPanel) {
  game::write(store(), game::keys::SelectedMode, 2);
  open();
  // Written after open(), because opening the screen stores a current level of its own and would
  // replace the 7.
  game::write(store(), game::keys::CurrentLevel, 7);
  list->LoadBusSelection();
  EXPECT_FALSE(list->Loading->activeSelf());
  expectSceneChangeAfter(secondsToSceneChange(), 1.5f);
  EXPECT_EQ(sceneName(), "Level7");
}

// The manager gets no reference from the test; one frame is enough for it to find the object named
// "Levels".
TEST_F(LevelList, TheManagerFindsTheLevelsObject) {
  cb::Object& levels = object("Levels");
  auto& manager = object("Manager").addComponent<game::LevelManagerScript>();
  world().frame(kFrame);
  EXPECT_EQ(manager.LevelParent.get(), &levels);
}

class ScrollList : public frontend_test::ScreenTest {};

TEST_F(ScrollList, APressStoresTheLevelShowsTheLoadingPictureAndOpensTheEnvironments) {
  world().time().setTimeScale(0);
  auto& picture = object("Loading").addComponent<cb::Image>();
  // Here the loading picture is an image component that gets switched on, not a hidden object made
  // active, so the test starts with the component disabled.
  picture.setEnabled(false);
  auto& list = object("List").addComponent<game::LevelSelectionScriptScroll>();
  world().frame(kFrame);
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  list.LevelButtonClicked(4);
  EXPECT_TRUE(clicked());
  EXPECT_EQ(storedInt("CurrentLevel"), 5);
  EXPECT_TRUE(picture.enabled());
  // A wait of 0 still allows a few frames, since the load takes effect on a later frame than the
  // press.
  expectSceneChangeAfter(secondsToSceneChange(), 0);
  EXPECT_EQ(sceneName(), "Environment Selection");
}

TEST_F(ScrollList, BackOpensTheMainMenuAtOnce) {
  auto& list = object("List").addComponent<game::LevelSelectionScriptScroll>();
  world().frame(kFrame);
  list.BackButtonClicked();
  EXPECT_TRUE(clicked());
  expectSceneChangeAfter(secondsToSceneChange(), 0);
  EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace

/*
 * Covers the two screens between the main menu and play: the choice of a mode and the choice of an
 * environment. A mode button stores its mode, shows the loading panel and changes scene after a
 * wait, while an environment button sets a static number and changes scene at once. Both are
 * followed by running frames until the active scene differs.
 */
#include <gtest/gtest.h>

#include "game/frontend/environment_handler.hpp"
#include "game/frontend/mode_selection_script.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/store_keys.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::expectSceneChangeAfter;
using frontend_test::kFrame;

struct Choice {
  const char* name;
  // A pointer to the button's method, so one test body can press a different button for each row.
  void (game::ModeSelectionScript::*press)();
  int storedMode;  // "SelectedMode" after the press; it held 7 before
  const char* next;
  float after;
};

class Modes : public frontend_test::ScreenTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(Modes, StoreTheModeAndLoadTheNextSceneAfterTheirWait) {
  const Choice& choice = GetParam();
  // The 7 is a marker that neither mode button stores. It must survive "Back", which proves that
  // leaving the screen does not touch the stored mode.
  game::write(store(), game::keys::SelectedMode, 7);
  auto& modes = object("Modes").addComponent<game::ModeSelectionScript>();
  modes.Loading = &hidden("Loading");
  wireLoadingBar(modes, modes.Loading.get());
  world().frame(kFrame);
  (modes.*choice.press)();
  EXPECT_TRUE(clicked());
  EXPECT_EQ(storedInt("SelectedMode"), choice.storedMode);
  EXPECT_TRUE(modes.Loading->activeSelf());
  EXPECT_TRUE(modes.check);
  expectSceneChangeAfter(secondsToSceneChange(), choice.after);
  EXPECT_EQ(sceneName(), choice.next);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Modes,
    ::testing::Values(
        Choice{"FreeDriving", &game::ModeSelectionScript::cityStuntMode, 1, "CityStuntMode", 0.5f},
        Choice{"Levels", &game::ModeSelectionScript::StuntMode, 2, "LevelSelection", 0.5f},
        Choice{"Back", &game::ModeSelectionScript::backbuttonclicked, 7, "MainMenu", 3}),
    [](const auto& info) { return std::string(info.param.name); });

class Environment : public frontend_test::ScreenTest {};

TEST_F(Environment, AButtonRecordsItsIndexForTheRunAndOpensTheGarageAtOnce) {
  auto& handler = object("Environments").addComponent<game::EnvironmentHandler>();
  world().frame(kFrame);
  handler.EnvironmentButtonClicked(2);
  EXPECT_EQ(game::GameConstants::enviormentNo, 2);
  // Unlike the mode buttons, this one makes no click sound.
  EXPECT_FALSE(clicked());
  expectSceneChangeAfter(secondsToSceneChange(), 0);
  EXPECT_EQ(sceneName(), "BusSelection");
  restart();  // a new run: the number was never stored, so nothing reads it back
  EXPECT_EQ(store().size(), 0u);
  // The number is static and outlives the world that restart() replaces, so it is set to 1 here to
  // keep the 2 from reaching later tests in the same process.
  game::GameConstants::enviormentNo = 1;
}

TEST_F(Environment, BackOpensTheMainMenuAtOnce) {
  auto& handler = object("Environments").addComponent<game::EnvironmentHandler>();
  world().frame(kFrame);
  handler.BackButtonClicked();
  expectSceneChangeAfter(secondsToSceneChange(), 0);
  EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace

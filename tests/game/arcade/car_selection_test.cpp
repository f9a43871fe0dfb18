/*
 * Drives the car selection screen through a small stand built in code: model and panel holders, a
 * loading overlay and a nitro sound. The chosen index is a static counter, so tests write it
 * before the screen is built and read it back after each press. Parameterised rows cover browsing
 * and the buttons that leave, while single tests cover return visits, an out-of-range counter and
 * the held nitro button.
 */
#include "game/arcade/car_selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.hpp"

namespace {

using arcade_test::expectSceneChangeAfter;

/// The car screen with `cars` models on the stand and a panel for each, the scene showing
/// the first.
struct CarScreen : arcade_test::ArcadeTest {
  // The screen component is added first and its fields are filled in afterwards. The single frame
  // at the end therefore has to come last, because the tests expect the screen to have already
  // applied the counter to the wired holders.
  game::car_selection& open(int cars) {
    cb::Object& models = make("Stand");
    cb::Object& panels = make("Specifications");
    for (int i = 0; i < cars; ++i) {
      make("Car" + std::to_string(i), i == 0, &models);
      make("Panel" + std::to_string(i), i == 0, &panels);
    }
    auto& screen = make("Screen").addComponent<game::car_selection>();
    screen.rikssha_modles = &models;
    screen.specification = &panels;
    screen.loading = &make("Loading", false);
    nitro = &make("NitroSound", false);
    nitro->addComponent<cb::AudioSource>().clip = "nitro";
    screen.nos_sound = nitro;
    frames(1);
    return screen;
  }
  /// The indices of the shown children of `holder`.
  static std::vector<int> shown(const cb::Ref<cb::Object>& holder) {
    // Collecting every active child, rather than stopping at the first, lets a comparison with a
    // one-element vector also fail when two models are visible together.
    std::vector<int> out;
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (holder->child(i)->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  cb::Object* nitro = nullptr;
};

struct Browse {
  const char* name;
  int cars;
  int counter;             // at the screen's start
  const char* presses;     // R right, L left
  // Needs one entry for each letter of presses, because the collected counters are compared with
  // the whole vector.
  std::vector<int> after;  // the counter after each press
};

class CarBrowsing : public CarScreen, public ::testing::WithParamInterface<Browse> {};

TEST_P(CarBrowsing, ShowsOneCarAndItsPanelWrappingAtBothEnds) {
  const Browse& row = GetParam();
  // Set before open, since the counter is static and the screen takes its starting car from it.
  game::car_selection::counter = row.counter;
  game::car_selection& screen = open(row.cars);
  std::vector<int> counters;
  // Walks the string up to its terminating zero, one press per letter. Models and panels are
  // checked inside the loop, so a mismatch stops at the press that caused it.
  for (const char* p = row.presses; *p; ++p) {
    *p == 'R' ? screen.right() : screen.left();
    counters.push_back(game::car_selection::counter);
    ASSERT_EQ(shown(screen.rikssha_modles), std::vector<int>{game::car_selection::counter});
    ASSERT_EQ(shown(screen.specification), std::vector<int>{game::car_selection::counter});
  }
  EXPECT_EQ(counters, row.after);
}

// With five cars from 0, RRLLLR gives 1, 2, 1, 0, then wraps left to 4 and right to 0. With a
// single car both directions wrap onto 0.
INSTANTIATE_TEST_SUITE_P(Cars, CarBrowsing,
                         ::testing::Values(Browse{"OneCar", 1, 0, "RLRRLL", {0, 0, 0, 0, 0, 0}},
                                           Browse{"FiveCars", 5, 0, "RRLLLR", {1, 2, 1, 0, 4, 0}},
                                           Browse{"FiveFromTheLast", 5, 4, "RLL", {0, 4, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarScreen, AReturnVisitShowsTheCarThatWasChosen) {
  game::car_selection::counter = 3;
  game::car_selection& screen = open(5);
  EXPECT_EQ(shown(screen.rikssha_modles), std::vector<int>{3});
  EXPECT_EQ(shown(screen.specification), std::vector<int>{3});
}

TEST_F(CarScreen, ACounterPastTheCarsOnTheStandShowsTheFirst) {
  // Only 0 to 4 exist on a stand of five, so 7 has no car and the counter itself is put back to 0,
  // not just the display.
  game::car_selection::counter = 7;
  game::car_selection& screen = open(5);
  EXPECT_EQ(game::car_selection::counter, 0);
  EXPECT_EQ(shown(screen.rikssha_modles), std::vector<int>{0});
}

TEST_F(CarScreen, HoldingNitroPlaysItsSoundFromTheStartAndLettingGoStopsIt) {
  game::car_selection& screen = open(5);
  auto* sound = nitro->getComponent<cb::AudioSource>();
  screen.shashka_down();
  EXPECT_TRUE(game::car_selection::pressed);
  EXPECT_TRUE(sound->isPlaying());
  // Lets playback run on, so that a time below 0.05 s after the second press shows a restart and
  // not a sound that simply continued.
  frames(30);
  screen.shashka_down();  // a second press restarts it
  EXPECT_LT(sound->time(), 0.05f);
  screen.shashka_up();
  EXPECT_FALSE(game::car_selection::pressed);
  EXPECT_FALSE(nitro->activeSelf());
  EXPECT_FALSE(sound->isPlaying());
}

struct Leave {
  const char* name;
  void (game::car_selection::*button)();
  const char* next;
};

class CarScreenLeaving : public CarScreen, public ::testing::WithParamInterface<Leave> {};

TEST_P(CarScreenLeaving, ShowsTheLoadingOverlayAndChangesScreenATenthOfASecondLater) {
  game::car_selection& screen = open(5);
  (screen.*GetParam().button)();
  EXPECT_TRUE(screen.loading->activeSelf());
  // The wait is measured before the scene name is read, as the name is that of the next scene only
  // once the change has happened.
  expectSceneChangeAfter(secondsToSceneChange(), 0.1f);
  EXPECT_EQ(sceneName(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CarScreenLeaving,
    ::testing::Values(Leave{"Next", &game::car_selection::nextbtn, "level selection"},
                      Leave{"Back", &game::car_selection::back_btn, "main  menu"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

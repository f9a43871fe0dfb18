/*
 * Plays free driving frame by frame and checks how its countdown, ad break and resume follow one
 * another. The fixture sets a timing component, a countdown panel and a loading overlay around the
 * level controller; the tests then move the timer, the pause flag or the time scale and read the
 * objects that change. Two flags are watched along the cycle of break, resume, grace and next
 * break: checkfreemode on the controller and the static isfreemode. The last group changes scenes
 * to see that isfreemode does not outlast the scene that set it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "level_fixture.hpp"

namespace {

// Free driving: the level controller with the countdown panel and the loading overlay.
struct FreeMode : leveltest::LevelScene {
  cb::Object& timingHolder = make("FreeModeTiming");
  cb::Object& panel = make("AdPanelCountdown", false);
  // Has to stay below the panel: members are initialised in declaration order, and this one passes
  // the panel's address as its parent.
  cb::Text& caption = make("Caption", true, &panel).addComponent<cb::Text>();
  cb::Object& overlay = make("Loading", false);

  // Selects free driving before the controller exists, since the mode is read when it starts, at
  // the first frame after this returns. A test can therefore still change the returned
  // controller's fields before that frame.
  game::GameplayScript& freeLevel(std::vector<float> times) {
    mode(game::Mode::FreeDriving);
    auto& timing = timingHolder.addComponent<game::Forfreemodetiming>();
    timing.adpanel = &panel;
    timing.adpaneltext = &caption;
    timing.onEnable();  // the fields were set after it was enabled
    make("Loaddd").addComponent<game::Loaddd>().ladoing = &overlay;
    return level(std::move(times));
  }
  // All four signs have to hold together, so the answer turns false as soon as a test undoes one
  // of them, for example by setting the time scale back to 1.
  bool adBreakShown() const {
    return overlay.activeSelf() && pauseDialog.activeSelf() && world.masterVolume() == 0 &&
           world.time().timeScale() == 0;
  }
};

struct CountdownRow {
  float left;
  const char* caption;  // null: the panel stays hidden
};

void PrintTo(const CountdownRow& r, std::ostream* out) { *out << r.left << " s left"; }

struct Countdown : FreeMode, ::testing::WithParamInterface<CountdownRow> {};

TEST_P(Countdown, TheLastFiveSecondsShowTheSecondsLeftRounded) {
  const CountdownRow& r = GetParam();
  game::GameplayScript& l = freeLevel({60});
  // This frame lets the controller start. The start sets the time scale to 1 and fills
  // currentTime, so the two values set below would be lost if they came earlier.
  frames(1);
  world.time().setTimeScale(0);  // the timer holds at the value set
  l.currentTime = r.left;
  frames(1);
  EXPECT_EQ(panel.activeSelf(), r.caption != nullptr);
  if (r.caption) {
    EXPECT_EQ(caption.text, r.caption);
  }
}

// Both ends of the range belong to it: 5.0 and 0.1 show the panel, 5.01 and 0.09 do not. Inside it
// the figure is rounded to the nearest second, so 4.5 gives 5, 4.4 gives 4 and 0.3 gives 0.
INSTANTIATE_TEST_SUITE_P(Times, Countdown,
                         ::testing::Values(CountdownRow{5.0f, "Showing Ads in: 5 seconds"},
                                           CountdownRow{4.5f, "Showing Ads in: 5 seconds"},
                                           CountdownRow{4.4f, "Showing Ads in: 4 seconds"},
                                           CountdownRow{0.3f, "Showing Ads in: 0 seconds"},
                                           CountdownRow{0.1f, "Showing Ads in: 0 seconds"},
                                           CountdownRow{0.09f, nullptr},
                                           CountdownRow{5.01f, nullptr}));

TEST_F(FreeMode, TheCountdownStaysHiddenWhilePausedAndBeforeTheLevelStarts) {
  game::GameplayScript& l = freeLevel({60});
  frames(1);
  EXPECT_EQ(caption.text, " ") << "cleared when the timing is enabled";
  world.time().setTimeScale(0);
  l.currentTime = 3;
  // Disarmed first, because a pause with checkfreemode set brings the ad break, which would cloud
  // what the panel does on its own.
  l.checkfreemode = false;
  game::PauseMenuScript::isGamePaused = true;
  frames(1);
  EXPECT_FALSE(panel.activeSelf());
  game::PauseMenuScript::isGamePaused = false;
  game::GameplayScript::isGameStarted = false;
  frames(1);
  EXPECT_FALSE(panel.activeSelf());
  game::GameplayScript::isGameStarted = true;
  frames(1);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(FreeMode, TheTimeOutBringsTheAdBreakOnceInsteadOfAFailure) {
  game::GameplayScript& l = freeLevel({0.5f});
  // Eighteen frames leave about 0.2 s, inside the countdown range; the 24 frames after them carry
  // the timer past zero.
  seconds(0.3f);
  EXPECT_TRUE(panel.activeSelf());
  seconds(0.4f);
  EXPECT_TRUE(adBreakShown());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(failDialog.activeSelf());
  EXPECT_FALSE(l.checkfreemode);
  // A break sets the volume to 0, so a 0.5 that survives three more frames shows that no second
  // one ran.
  world.setMasterVolume(0.5f);
  frames(3);
  EXPECT_FLOAT_EQ(world.masterVolume(), 0.5f) << "the break ran once";
}

TEST_F(FreeMode, APauseWithTimeLeftWhileArmedAlsoBringsTheAdBreak) {
  game::GameplayScript& l = freeLevel({60});
  frames(1);
  game::PauseMenuScript::isGamePaused = true;
  frames(1);
  EXPECT_TRUE(adBreakShown());
  EXPECT_FALSE(l.checkfreemode);
  EXPECT_GT(l.currentTime, 59);
}

// resumefreemode() clears isfreemode for the grace. With a 1 s timer, half a second of play leaves
// 0.5 s, which would show the countdown outside the grace; one more second takes the timer below
// zero at 1.5 s, before the grace is over, and the ordinary failure follows.
TEST_F(FreeMode, TheFreeModeResumeRefillsTheTimerAndGivesTwoSecondsInWhichATimeOutFails) {
  game::GameplayScript& l = freeLevel({1});
  seconds(1.2f);
  ASSERT_TRUE(adBreakShown());
  world.time().setTimeScale(1);
  l.resumefreemode();
  EXPECT_FLOAT_EQ(l.currentTime, 1);
  EXPECT_TRUE(l.checkfreemode);
  EXPECT_FALSE(game::Forfreemodetiming::isfreemode);
  seconds(0.5f);
  EXPECT_FALSE(panel.activeSelf()) << "no countdown during the grace";
  seconds(1);
  EXPECT_TRUE(failDialog.activeSelf()) << "the timer ran out during the grace";
}

// The resume refills 3 s. After 2.1 s the grace is over with about 0.9 s left, so the countdown
// shows at once; 1.1 s later the timer is out and the armed break comes, not the failure.
TEST_F(FreeMode, AfterTheGraceTheCycleRepeats) {
  game::GameplayScript& l = freeLevel({3});
  seconds(3.2f);
  ASSERT_TRUE(adBreakShown());
  world.time().setTimeScale(1);
  world.setMasterVolume(1);
  l.resumefreemode();
  seconds(2.1f);
  EXPECT_TRUE(game::Forfreemodetiming::isfreemode);
  EXPECT_TRUE(panel.activeSelf());
  seconds(1.1f);
  EXPECT_TRUE(adBreakShown());
  EXPECT_FALSE(failDialog.activeSelf());
}

// Here nothing calls resumefreemode(), so nothing refills the timer. The break has used up
// checkfreemode and no failure takes its place: two more seconds of running time end nothing.
TEST_F(FreeMode, APlainResumeAfterTheBreakLeavesItDisarmedAndTheTimerOut) {
  game::GameplayScript& l = freeLevel({0.5f});
  seconds(0.7f);
  ASSERT_TRUE(adBreakShown());
  world.time().setTimeScale(1);
  world.setMasterVolume(1);
  pauseDialog.setActive(false);
  seconds(2);
  EXPECT_FALSE(failDialog.activeSelf());
  EXPECT_FALSE(adBreakShown());
  EXPECT_LE(l.currentTime, 0);
}

// Free-mode timing belongs to its scene: leaving free driving gives every later level its
// ordinary time-out back, while free driving entered again keeps its cycle.
struct AfterFreeDriving : leveltest::LevelFlow {
  // Replaces the builder set by the base constructor, so builds is not counted here. Every scene
  // gets a controller with a 0.5 s timer, but the timing component goes into CityStuntMode alone.
  AfterFreeDriving() {
    world.scenes().setBuilder([this](const cb::SceneEntry& entry, cb::Scene& scene) {
      buildLevel(scene);
      auto& l = scene.createObject("Level").addComponent<game::GameplayScript>();
      l.LevelTime = {0.5f};
      l.GameFailDialog = &scene.createObject("GameFailDialog");
      l.GameFailDialog->setActive(false);
      l.pausedialouge = &scene.createObject("pausedialouge");
      l.pausedialouge->setActive(false);
      if (entry.name == "CityStuntMode")
        scene.createObject("Timing").addComponent<game::Forfreemodetiming>();
      return true;
    });
  }
};

// One second of play outlasts the 0.5 s timer in each visit, so the dialog that opens tells which
// ending ran. Level3 has no timing component of its own, which makes a leftover isfreemode visible
// there; the second visit to CityStuntMode shows that the flag is set anew.
TEST_F(AfterFreeDriving, ANumberedLevelFailsOnItsTimerAgain) {
  mode(game::Mode::FreeDriving);
  enter("CityStuntMode");
  EXPECT_TRUE(game::Forfreemodetiming::isfreemode);
  seconds(1);
  EXPECT_FALSE(find("GameFailDialog").activeSelf());
  mode(game::Mode::Levels);
  world.time().setTimeScale(1);
  enter("Level3");
  EXPECT_FALSE(game::Forfreemodetiming::isfreemode);
  seconds(1);
  EXPECT_TRUE(find("GameFailDialog").activeSelf());
  mode(game::Mode::FreeDriving);
  enter("CityStuntMode");
  seconds(1);
  EXPECT_FALSE(find("GameFailDialog").activeSelf());
  EXPECT_TRUE(find("pausedialouge").activeSelf()) << "the ad break instead";
}

}  // namespace

/*
 * Drives the pause menu through its handlers and checks the control scheme it shows, the pausing
 * and resuming of the world and the banner requested on resume. The scheme lives in the store
 * under "Controls", so a choice made in one scene is read again by the menu of the next. Pausing
 * is spread over the static flag, the dialog and the world's time scale, and the tests look at
 * these together. Some tests add a level controller or an ad holder to the entered scene and give
 * it a frame to start before a resume is called.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/level/pause_menu_script.hpp"
#include "game/services/show_ads.hpp"
#include "level_fixture.hpp"

namespace {

using leveltest::LevelFlow;

// The stored scheme and what the scene must show once the menu has started. Both arrow buttons
// share one expectation, since they appear and vanish together.
struct TickRow {
  int stored;  // 0: never stored
  bool steeringTicked;
  bool buttonsTicked;
  bool wheelShown;
  bool buttonsShown;
};

void PrintTo(const TickRow& r, std::ostream* out) { *out << "Controls " << r.stored; }

struct Ticks : LevelFlow, ::testing::WithParamInterface<TickRow> {};

TEST_P(Ticks, OnStartTheControlsAndTheirTickFollowTheStoredScheme) {
  const TickRow& r = GetParam();
  // Stored before enter(), because the menu reads the scheme when its scene starts. Scheme 1 ticks
  // and shows the wheel, scheme 2 the buttons, and a missing key gives the same result as 2.
  if (r.stored) world.store().setInt("Controls", r.stored);
  enter("Level3");
  EXPECT_EQ(find("SteeringTick").activeSelf(), r.steeringTicked);
  EXPECT_EQ(find("ButtonsTick").activeSelf(), r.buttonsTicked);
  EXPECT_EQ(find("Steering").activeSelf(), r.wheelShown);
  EXPECT_EQ(find("LeftButton").activeSelf(), r.buttonsShown);
  EXPECT_EQ(find("RightButton").activeSelf(), r.buttonsShown);
}

// The scene shows both ticks and all the controls; a value that is not a scheme leaves them.
INSTANTIATE_TEST_SUITE_P(Stored, Ticks,
                         ::testing::Values(TickRow{0, false, true, false, true},
                                           TickRow{1, true, false, true, false},
                                           TickRow{2, false, true, false, true},
                                           TickRow{7, true, true, true, true}));

TEST_F(LevelFlow, ThePickedSchemeShowsItsControlsAndIsTickedInTheNextScene) {
  enter("Level3");
  first<game::PauseMenuScript>().SteeringOptionClicked();
  EXPECT_EQ(world.store().getInt("Controls"), 1);
  EXPECT_TRUE(find("Steering").activeSelf());
  EXPECT_FALSE(find("LeftButton").activeSelf());
  EXPECT_FALSE(find("RightButton").activeSelf());
  // The ticks are read in a newly built scene, where both begin shown, so the hidden one proves
  // that the stored choice was applied at the start.
  enter("Level4");
  EXPECT_TRUE(find("SteeringTick").activeSelf());
  EXPECT_FALSE(find("ButtonsTick").activeSelf());
  first<game::PauseMenuScript>().ButtonsOptionClicked();
  EXPECT_EQ(world.store().getInt("Controls"), 2);
  EXPECT_FALSE(find("Steering").activeSelf());
  EXPECT_TRUE(find("LeftButton").activeSelf());
  EXPECT_TRUE(find("RightButton").activeSelf());
  enter("Level3");
  EXPECT_FALSE(find("SteeringTick").activeSelf());
  EXPECT_TRUE(find("ButtonsTick").activeSelf());
}

TEST_F(LevelFlow, PausingFreezesWithoutMutingAndResumingUnfreezesAtFullVolume) {
  enter("Level3");
  auto& menu = first<game::PauseMenuScript>();
  // A value between mute and full tells the two steps apart: pausing leaves 0.6 alone, while
  // resuming sets 1 and does not bring the earlier value back.
  world.setMasterVolume(0.6f);
  menu.PauseButtonClicked();
  EXPECT_TRUE(game::PauseMenuScript::isGamePaused);
  EXPECT_TRUE(find("PauseDialog").activeSelf());
  EXPECT_EQ(world.time().timeScale(), 0);
  EXPECT_FLOAT_EQ(world.masterVolume(), 0.6f);
  menu.ResumeButtonClicked();
  EXPECT_FALSE(game::PauseMenuScript::isGamePaused);
  EXPECT_FALSE(find("PauseDialog").activeSelf());
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.masterVolume(), 1);
}

struct TimebarRow {
  game::Mode mode;
  bool timebarShownAfter;
};

void PrintTo(const TimebarRow& r, std::ostream* out) { *out << "mode " << int(r.mode); }

struct ResumeByMode : LevelFlow, ::testing::WithParamInterface<TimebarRow> {};

TEST_P(ResumeByMode, ResumingInFreeDrivingHidesTheTimebar) {
  mode(GetParam().mode);
  enter("Level3");
  // Created after the scene has started and given to no field of the menu, so the resume itself
  // has to look it up by name.
  cb::Object& timebar = world.scene().createObject("timebar");
  first<game::PauseMenuScript>().ResumeButtonClicked();
  EXPECT_EQ(timebar.activeSelf(), GetParam().timebarShownAfter);
}

// Free driving is the one mode of the three that hides the bar; with no mode chosen it stays, as
// in Levels.
INSTANTIATE_TEST_SUITE_P(Modes, ResumeByMode,
                         ::testing::Values(TimebarRow{game::Mode::FreeDriving, false},
                                           TimebarRow{game::Mode::Levels, true},
                                           TimebarRow{game::Mode::None, true}));

// The controller's own pause mutes and freezes but leaves isGamePaused false, so each resume has
// to restore the volume and the clock without relying on that flag. The two resumes are tried in
// turn on the same scene, each after a new pause.
TEST_F(LevelFlow, EitherResumeUndoesTheControllersOwnMutingPause) {
  enter("Level3");
  auto& level = world.scene().createObject("Level").addComponent<game::GameplayScript>();
  level.LevelTime = {30};
  cb::Object& meter = world.scene().createObject("Meter");
  // The controller starts in this frame and sets the time scale to 1; a pause made before it would
  // be undone by the start and not by the resume.
  frames(1);
  auto& menu = first<game::PauseMenuScript>();
  level.pausebuttonclicked();
  menu.ResumeButtonClicked();
  EXPECT_EQ(world.masterVolume(), 1);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_TRUE(meter.activeSelf()) << "only the free-mode resume hides the meter";
  level.pausebuttonclicked();
  // Emptied so that the refill shows. No frame runs between the resume and the check, which is why
  // exactly 30 can be expected.
  level.currentTime = 0;
  menu.onresumefreemode();
  EXPECT_EQ(world.masterVolume(), 1);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_FALSE(meter.activeSelf());
  EXPECT_FLOAT_EQ(level.currentTime, 30) << "the free-driving timer starts again";
  EXPECT_TRUE(level.checkfreemode);
}

TEST_F(LevelFlow, BothResumesAskTheRegisteredHolderForTheResumeBanner) {
  enter("Level3");
  auto& holder = world.scene().createObject("Ads").addComponent<game::ShowAds>();
  holder.sceneIndex = 5;
  // Gives the holder a frame to register itself before a resume asks for it. The scene has no
  // level controller, so the free-mode resume must also manage without one.
  frames(1);
  auto& menu = first<game::PauseMenuScript>();
  for (auto resume :
       {&game::PauseMenuScript::ResumeButtonClicked, &game::PauseMenuScript::onresumefreemode}) {
    // Entries made earlier, by the start or by the previous round, are left out by counting from
    // the present length of the log.
    const std::size_t from = ads().log().size();
    (menu.*resume)();
    // HideBanner, then ShowSmartBanner, which hides before it shows.
    ASSERT_EQ(ads().log().size(), from + 3);
    // The length was asserted just above, so these three indexes exist; with a shorter log the
    // test has already returned.
    EXPECT_EQ(ads().log()[from].what, "hide banner");
    EXPECT_EQ(ads().log()[from + 1].what, "hide banner");
    EXPECT_EQ(ads().log()[from + 2].what, "show banner");
    EXPECT_EQ(ads().log()[from + 2].placement, 3);
  }
}

TEST_F(LevelFlow, LosingTheFocusPausesThroughThePauseMenuAndNothingResumesByItself) {
  enter("Level3");
  // The loss is noticed in the next frame, where it takes the same path as the pause button: flag,
  // dialog and frozen clock.
  world.input().loseFocus();
  frames(1);
  EXPECT_TRUE(game::PauseMenuScript::isGamePaused);
  EXPECT_TRUE(find("PauseDialog").activeSelf());
  // Three real seconds pass although the game clock stands still, enough frames for an unwanted
  // resume to show.
  seconds(3);
  EXPECT_TRUE(game::PauseMenuScript::isGamePaused);
  EXPECT_EQ(world.time().timeScale(), 0);
}

TEST_F(LevelFlow, LosingTheFocusAfterTheLevelHasEndedOpensNoPause) {
  enter("Level3");
  // Set after enter(), with no controller in the scene whose start would clear it again. A pause
  // dialog opened now would lie over the ending's own dialog.
  game::GameplayScript::isGameComplete = true;
  world.input().loseFocus();
  frames(1);
  EXPECT_FALSE(game::PauseMenuScript::isGamePaused);
  EXPECT_FALSE(find("PauseDialog").activeSelf());
}

}  // namespace

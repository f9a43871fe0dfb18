/*
 * Plays the end of a traffic-fine level: the player walks onto the fine position, a dialog opens,
 * its answer leads to a dance dialog, and that answer completes the level after a delay. The
 * position script opens the first dialog and the exit script handles the buttons and the timed
 * steps. The tests advance the clock to just before and just after each step to pin down its time.
 * A last test lets the level timer run out while the dance is still going on.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_source.hpp"
#include "game/missions/challan_position_script.hpp"
#include "game/missions/exit_car_script.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// The end of a traffic-fine level: the player on foot near the fine position, the fine and
// dance dialogs, the driver of the pulled-over car and the two tunes.
struct Fine : missiontest::MissionTest {
  game::GameplayScript* level = nullptr;
  // The tag is the one the fine position is tried with here; the walk along +z from the origin
  // leads to the spot at z = 6.
  cb::Object& player = walker("Player", {0, 0, 0}, "challan");
  cb::Object& model = make("Model", &player);
  // A child of the model, which the dance hides, so the Endings test checks where this object ends
  // up.
  cb::Object& harry = make("Harry", &model, {0, 1.6f, 0});
  cb::Object& joystick = make("Joystick");
  cb::Object& fineSpot = make("FinePosition", nullptr, {0, 0, 6});
  cb::Object& fineDialog = make("FineDialog");
  cb::Object& driver = make("Driver", nullptr, {3, 0, 6});
  cb::Object& pathToFine = make("PathToFine");
  cb::Object& danceDialog = make("DanceDialog");
  cb::Object& dancer = make("Dancer");
  cb::AudioSource& music = make("GPSound").addComponent<cb::AudioSource>();
  cb::AudioSource& danceMusic = make("DanceSound").addComponent<cb::AudioSource>();
  game::ChallanPositionScript& fine = fineSpot.addComponent<game::ChallanPositionScript>();
  game::ExitCarScript& exit = make("Controls").addComponent<game::ExitCarScript>();

  // The default leaves the timer far beyond the longest ending, about 19 s, so only a test that
  // asks for a short level can run out of time.
  explicit Fine(float levelSeconds = 300) {
    level = &levelController(6, levelSeconds);
    volume(fineSpot, {2, 2, 2});
    fine.challandialouge = &fineDialog;
    fine.passengercharacter = &driver;
    fine.parkingpath = &pathToFine;
    // Starts switched off, so that finding it enabled later shows that the OK button did it.
    driver.addComponent<cb::Animator>().setEnabled(false);
    exit.MyJoystick = &joystick;
    exit.PlayerAnimator = &model;
    exit.FakePoliceMan = &dancer;
    exit.GPsound = &music;
    exit.Dancesound = &danceMusic;
    exit.DanceDialog = &danceDialog;
    for (cb::Object* o : {&fineDialog, &driver, &danceDialog, &dancer}) o->setActive(false);
    music.clip = "music_drive";
    music.loop = true;
    danceMusic.clip = "music_dance";
    danceMusic.loop = true;
    music.play();
    danceMusic.setEnabled(false);
    frames(30);
  }
  // A missing key reads as -1, which cannot be mistaken for the 0 of a stopped player.
  float storeStick() { return world.store().getFloat("JoyStickValY", -1); }
};

TEST_F(Fine, TheFineDialogOpensOnceWhileItIsOpen) {
  stick(0, 1);
  ASSERT_TRUE(until([&] { return shown(fineDialog); }, 4));
  EXPECT_EQ(storeStick(), 0) << "the player stops";
  EXPECT_EQ(world.store().getFloat("JoyStickValX", -1), 0);
  EXPECT_FALSE(shown(joystick));

  // Used as a marker: opening the dialog hides the joystick and zeroes the stored stick. If both
  // are untouched after the second visit, the dialog was not opened again.
  joystick.setActive(true);  // off the spot and on again with the dialog open
  stick(0, -1);
  seconds(1.5f);
  stick(0, 1);
  seconds(1.5f);
  EXPECT_TRUE(shown(joystick)) << "changed nothing";
  EXPECT_EQ(storeStick(), 1);

  exit.OkButtonclicked();
  EXPECT_FALSE(shown(fineDialog));
  EXPECT_FALSE(shown(pathToFine));
  EXPECT_TRUE(shown(driver));
  EXPECT_TRUE(driver.getComponent<cb::Animator>()->enabled());

  stick(0, -1);  // a new showing opens it again
  seconds(1.5f);
  stick(0, 1);
  EXPECT_TRUE(until([&] { return shown(fineDialog); }, 3));
}

struct Ending {
  const char* name;
  bool dance;
  // Counted from the click on yes or no, not from the fine itself.
  float completeAfter;  // seconds after the answer
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class Endings : public Fine, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, TheDanceDialogComesASecondAfterTheFineAndTheLevelCompletesOnTime) {
  const Ending& e = GetParam();
  // Opened by hand to skip the walk, which another test covers.
  fineDialog.setActive(true);
  exit.OkButtonclicked();
  EXPECT_FALSE(shown(fineDialog));
  EXPECT_FALSE(music.isPlaying()) << "the music stops";
  // The pair 0.95 and 0.1 brackets the one-second delay: the dialog is still closed at 0.95 s and
  // open at 1.05 s.
  seconds(0.95f);
  EXPECT_FALSE(shown(danceDialog));
  seconds(0.1f);
  ASSERT_TRUE(shown(danceDialog));

  e.dance ? exit.DanceDialogYesButtonClicked() : exit.DanceDialogNoButtonClicked();
  EXPECT_FALSE(shown(danceDialog));
  // Taken before the dance starts, to compare with the position after the object has left its
  // parent.
  const Vec3 harryAt = harry.transform().position();
  seconds(0.95f);
  EXPECT_FALSE(danceMusic.isPlaying());
  EXPECT_TRUE(shown(model));
  seconds(0.1f);
  EXPECT_EQ(danceMusic.isPlaying(), e.dance);
  EXPECT_EQ(shown(dancer), e.dance);
  EXPECT_EQ(shown(model), !e.dance);
  if (e.dance) {
    EXPECT_EQ(harry.parent(), nullptr) << "left in the scene where it stood";
    EXPECT_NEAR(distance(harry.transform().position(), harryAt), 0, 1e-4f);
    EXPECT_NEAR(distance(dancer.transform().position(), model.transform().position()), 0, 1e-4f);
  }

  // 1.05 s have passed since the answer, so this stops 0.05 s before completion and the next wait
  // ends 0.05 s after it. For the dance that is 1.05 + 16.9 = 17.95 s, then 18.05 s.
  seconds(e.completeAfter - 1.1f);
  EXPECT_FALSE(levelComplete(*level));
  seconds(0.1f);
  EXPECT_TRUE(levelComplete(*level));
  EXPECT_EQ(world.store().getInt("UserCash"), 3000);
  EXPECT_EQ(danceMusic.isPlaying(), e.dance) << "the dance music plays on";
}

INSTANTIATE_TEST_SUITE_P(Missions, Endings,
                         ::testing::Values(Ending{"Dance", true, 18}, Ending{"NoDance", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level of 5 seconds, shorter than the 18 that a dance takes to complete it.
struct ShortLevel : Fine {
  ShortLevel() : Fine(5) {}
};

TEST_F(ShortLevel, ADanceThatOutlastsTheTimerDoesNotTurnTheFailureIntoAWin) {
  exit.OkButtonclicked();
  seconds(1.05f);
  exit.DanceDialogYesButtonClicked();
  seconds(5);
  ASSERT_TRUE(level->GameFailDialog->activeSelf()) << "the timer ran out mid-dance";
  // The dance was accepted at 1.05 s, so its completion falls due at 19.05 s. This wait ends at
  // 20.05 s, after that moment, and the level must still count as failed.
  seconds(14);
  EXPECT_FALSE(levelComplete(*level));
  EXPECT_EQ(world.store().getInt("UserCash"), 0);
  // Still the level number the fixture started with, so no further level was unlocked.
  EXPECT_EQ(world.store().getInt("totalLevels"), 6);
}

}  // namespace

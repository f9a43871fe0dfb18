/*
 * Checks how free driving starts and how it goes on after an ad break. Creating the objective
 * component, or clicking its OK button, puts the scene into play by changing several objects and
 * flags at once. When the play period runs out, the game stops behind the loading overlay with the
 * pause dialog open. Of the two ways to resume, only one begins another play period, and the
 * parameterised test runs both through the same steps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "game/level/forfreemodetiming.hpp"
#include "game/level/loaddd.hpp"
#include "game/level/pause_menu_script.hpp"
#include "game/level/rigidbody_pause.hpp"
#include "game/missions/objective_free_mode.hpp"
#include "mission_fixture.hpp"

namespace {

// The free-driving scene: the bus with its slow-motion component, the driving screen's
// "Meter", the level controller with a short play period, the pause menu, the countdown
// panel and the loading overlay.
struct FreeDrivingScene : missiontest::MissionTest {
  // Short, so that the tests can wait for the timer to run out, twice in one case.
  static constexpr float kPlayPeriod = 3;
  game::GameplayScript* level = nullptr;
  game::RigidbodyPause* slowMotion = nullptr;
  cb::Object& meter = make("Meter");
  cb::Object& objective = make("ObjectiveDialog");
  cb::AudioSource& click = make("buttonclick").addComponent<cb::AudioSource>();
  cb::Object& pauseDialog = make("PauseDialog");
  cb::Object& overlay = make("Loading");
  game::PauseMenuScript* pause = nullptr;
  // Left null by the constructor: creating this component starts play, so the test that checks the
  // start creates it itself.
  game::ObjectiveFreeMode* freeMode = nullptr;

  FreeDrivingScene() {
    makeCars();
    slowMotion = &bus(1).addComponent<game::RigidbodyPause>();
    slowMotion->pause = true;
    level = &levelController(1, kPlayPeriod);
    world.store().setInt("SelectedMode", 1);
    // The level controller and the pause menu share this one dialog object.
    level->pausedialouge = &pauseDialog;
    auto& timing = make("FreeModeTiming").addComponent<game::Forfreemodetiming>();
    timing.adpanel = &make("AdPanel");
    make("Overlay").addComponent<game::Loaddd>().ladoing = &overlay;
    pause = &make("PauseMenu").addComponent<game::PauseMenuScript>();
    pause->PauseDialog = &pauseDialog;
    click.clip = "click";
    // Without this the source might play by itself, and isPlaying would no longer tell whether a
    // click was asked for.
    click.playOnAwake = false;
    for (cb::Object* o : {&pauseDialog, &overlay}) o->setActive(false);
  }
  // Sets everything that expectStarted looks at to the opposite value, so a pass means that the
  // start changed each of them. The two must be kept in step. isGameStarted is static and outlives
  // the fixture, so it cannot be relied on to begin as false.
  void stopTheStart() {
    meter.setActive(true);
    objective.setActive(true);
    level->check = false;
    slowMotion->pause = true;
    game::GameplayScript::isGameStarted = false;
  }
  void expectStarted() {
    EXPECT_FALSE(shown(meter));
    EXPECT_FALSE(shown(objective));
    EXPECT_TRUE(level->check);
    EXPECT_FALSE(slowMotion->pause);
    EXPECT_TRUE(game::GameplayScript::isGameStarted);
  }
  // Both conditions are needed: a stopped clock alone could be an ordinary pause.
  bool adBreak() const { return world.time().timeScale() == 0 && overlay.activeSelf(); }
};

TEST_F(FreeDrivingScene, PlayStartsWhenTheSceneIsCreatedAndTheObjectiveRepeatsTheStart) {
  stopTheStart();
  cb::Object& holder = make("Objective");
  holder.setActive(false);  // wired before it is created, as a scene file does
  freeMode = &holder.addComponent<game::ObjectiveFreeMode>();
  freeMode->ObjectiveDialog = &objective;
  // No frame runs between this and the check, so the start has to happen during activation itself.
  // The dialog reference must already be set by then.
  holder.setActive(true);  // created now, before the scene's first frame
  expectStarted();
  EXPECT_FALSE(click.isPlaying()) << "no click on creation";

  stopTheStart();
  freeMode->OkButtonClicked();
  expectStarted();
  EXPECT_TRUE(click.isPlaying());
}

struct Resume {
  const char* name;
  bool freeModeResume;  // onresumefreemode, else the plain ResumeButtonClicked
};

void PrintTo(const Resume& r, std::ostream* out) { *out << r.name; }

class Resumes : public FreeDrivingScene, public ::testing::WithParamInterface<Resume> {};

TEST_P(Resumes, OnlyTheFreeModeResumeStartsANewPlayPeriod) {
  const Resume& r = GetParam();
  objective.setActive(false);
  // The period is 3 s, and the extra second leaves room for the break to appear.
  ASSERT_TRUE(until([&] { return adBreak(); }, kPlayPeriod + 1));
  EXPECT_TRUE(shown(pauseDialog));
  EXPECT_EQ(world.masterVolume(), 0);
  EXPECT_FALSE(level->checkfreemode);

  r.freeModeResume ? pause->onresumefreemode() : pause->ResumeButtonClicked();
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.masterVolume(), 1);
  // Cleared by hand because adBreak reads the overlay; left showing, it could not tell a second
  // break from the first.
  overlay.setActive(false);
  // Six seconds, twice the play period, so a timer that was started again has certainly run out,
  // and one that was not has had every chance to show it.
  seconds(kPlayPeriod + 3);
  EXPECT_EQ(adBreak(), r.freeModeResume) << "a second ad break after a new play period";
  EXPECT_FALSE(shown(*level->GameFailDialog)) << "free driving is never failed by its timer";
  if (!r.freeModeResume) {
    EXPECT_FALSE(level->checkfreemode);
    EXPECT_LE(level->currentTime, 0) << "the timer stays run out";
  }
}

INSTANTIATE_TEST_SUITE_P(Missions, Resumes,
                         ::testing::Values(Resume{"FreeModeResume", true},
                                           Resume{"PlainResume", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

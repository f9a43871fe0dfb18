/*
 * Exercises the small arcade behaviours that sit beside the main screens: sound switching and
 * volume, slow motion, spinners, the back button and the course markers. Several of them talk
 * through static state, namely the sound switch, the stored volume and the reset flag, so tests
 * set or read those statics around a few frames. Objects that must react at the moment they appear
 * are made inactive, filled in and then activated. The course tests move a physics body through a
 * trigger instead of calling the marker directly.
 */
#include <gtest/gtest.h>

#include "arcade_fixture.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/ui/slider.hpp"
#include "game/arcade/back_button.hpp"
#include "game/arcade/course_markers.hpp"
#include "game/arcade/slow_motion.hpp"

namespace {

using arcade_test::ArcadeTest;

struct ArcadeSounds : ArcadeTest {
  cb::AudioSource& sound(cb::Object& o) {
    auto& s = o.addComponent<cb::AudioSource>();
    s.clip = "music_menu";
    // A looping clip does not run out by itself, so a stopped sound in these tests comes from the
    // switch.
    s.loop = true;
    return s;
  }
};

TEST_F(ArcadeSounds, ASoundFollowsTheArcadeSwitchWhateverElseEnablesIt) {
  cb::Object& music = make("Music");
  cb::AudioSource& s = sound(music);
  music.addComponent<game::SoundsActive_if>();
  frames(1);
  EXPECT_TRUE(s.enabled());
  game::mainMenuScript::soundOn_off = false;
  frames(1);
  EXPECT_FALSE(s.enabled());
  EXPECT_FALSE(s.isPlaying());
  // The switch has not changed here, yet the source must be off again one frame later. The
  // behaviour therefore has to enforce the switch continually and not only when it flips.
  s.setEnabled(true);  // another behaviour switching it on
  frames(1);
  EXPECT_FALSE(s.enabled());
  game::mainMenuScript::soundOn_off = true;
  frames(1);
  EXPECT_TRUE(s.enabled());
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(ArcadeSounds, AMusicShownWhileTheSwitchIsOffNeverStarts) {
  game::mainMenuScript::soundOn_off = false;
  // Made inactive so that the source and the behaviour are both in place before anything starts.
  // No frame runs after activation, so even a brief start of the music would be caught.
  cb::Object& music = make("Music", false);
  cb::AudioSource& s = sound(music);
  music.addComponent<game::SoundsActive_if>();
  music.setActive(true);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(ArcadeSounds, TheSliderSetsTheVolumeHereAndForTheSoundsOfLaterScreens) {
  cb::Object& holder = make("Volume");
  auto& slider = holder.addComponent<cb::Slider>();
  slider.setValue(0.25f);
  cb::Object& menuMusic = make("MenuMusic");
  cb::AudioSource& s = sound(menuMusic);
  menuMusic.addComponent<game::audio_manager>().slider = &holder;
  // One frame carries the slider's 0.25 both to this source and to the static value that later
  // screens read.
  frames(1);
  EXPECT_FLOAT_EQ(s.volume, 0.25f);
  EXPECT_FLOAT_EQ(game::audio_manager::value_volume, 0.25f);
  cb::Object& later = make("LaterMusic", false);
  cb::AudioSource& t = sound(later);
  later.addComponent<game::audio_volume>();
  // Activation alone must apply the stored 0.25, with no slider in reach and no frame in between.
  later.setActive(true);
  EXPECT_FLOAT_EQ(t.volume, 0.25f);
}

TEST_F(ArcadeSounds, BeforeAnySliderHasRunTheMusicStartsAtTheSlidersOwnValue) {
  cb::Object& music = make("Music", false);
  cb::AudioSource& s = sound(music);
  // A value other than the expected one, so the check proves that the behaviour overwrote it.
  s.volume = 0.6f;
  music.addComponent<game::audio_volume>();
  music.setActive(true);
  EXPECT_FLOAT_EQ(s.volume, game::audio_manager::kSliderStart);
  EXPECT_GT(s.volume, 0) << "the arcade music does not start silent";
}

TEST_F(ArcadeSounds, AManagerWithoutItsSliderLeavesTheVolumeAlone) {
  cb::Object& music = make("Music");
  cb::AudioSource& s = sound(music);
  s.volume = 0.6f;
  // The slider field is left unset on purpose. The source must keep its 0.6 and the shared value
  // must stay at its start, so neither is written without a slider.
  music.addComponent<game::audio_manager>();
  frames(1);
  EXPECT_FLOAT_EQ(s.volume, 0.6f);
  EXPECT_FLOAT_EQ(game::audio_manager::value_volume, game::audio_manager::kSliderStart);
}

TEST_F(ArcadeTest, SlowMotionHalvesANormalSpeedAndLeavesAPausedGamePaused) {
  // Neither 1 nor 0.5, so the 0.5 read after one frame needs both steps: start writes 1, then the
  // same frame halves it.
  world.time().setTimeScale(0.3f);
  make("Slow").addComponent<game::slowmotiontest>();
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f) << "start sets 1, the frame halves it";
  world.time().setTimeScale(1);
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f);
  // Zero is not 1, so it has to survive several frames. Were it raised, a paused game would begin
  // to move.
  world.time().setTimeScale(0);
  frames(3);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0);
  world.time().setTimeScale(0.8f);
  frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.8f) << "only exactly 1 is halved";
}

TEST_F(ArcadeTest, TheTestAnimatorRunsSlowAndTheButtonSpinnerTurnsFast) {
  cb::Object& o = make("Spinner");
  auto& animator = o.addComponent<cb::Animator>();
  o.addComponent<game::testanimator>();
  o.addComponent<game::buttonRotate>();
  frames(1);
  EXPECT_FLOAT_EQ(animator.speed, 0.15f);
  // Taken after the first frame, so that the comparison covers exactly one frame of 0.01 s.
  // Multiplying the turn on the right applies the ten degrees about the object's own forward axis.
  const cb::Quat from = o.transform().localRotation();
  world.frame(0.01f);
  EXPECT_LT(
      cb::angle(o.transform().localRotation(), from * cb::Quat::angleAxis(10, cb::Vec3::forward())),
      0.01f);
}

TEST_F(ArcadeTest, TheBackButtonOpensTheFirstSceneOfTheBuild) {
  make("Back").addComponent<game::backbtn>().go_back();
  frames(1);
  EXPECT_EQ(world.scenes().activeBuildIndex(), 0);
}

/// A gate of the course the car drives through, and a hint shown until a fall.
struct CourseGate : ArcadeTest {
  // Members are initialised in the order they are declared, so the gate has to stay above the two
  // effects that take it as their parent.
  cb::Object& gate = make("Gate");
  cb::Object& p1 = make("JetL", false, &gate);
  cb::Object& p2 = make("JetR", false, &gate);
  cb::Object& hint = make("Hint");
  cb::Object& car = make("Car");

  CourseGate() {
    auto& box = gate.addComponent<cb::BoxCollider>();
    // A trigger reports the car without blocking it.
    box.isTrigger = true;
    box.size = {10, 4, 2};
    auto& marker = gate.addComponent<game::to_active>();
    marker.p1 = &p1;
    marker.p2 = &p2;
    hint.addComponent<game::if_Active>();
    // Without gravity the car stays at the height it is placed at and cannot drop out of the gate
    // between frames.
    car.addComponent<cb::Rigidbody>().useGravity = false;
    car.addComponent<cb::BoxCollider>();
    // Starts well clear of the gate, which reaches only one unit either side of its centre along
    // z.
    car.transform().setPosition({0, 0, -50});
  }
  // Places the car inside the gate, gives physics two frames to notice, then moves it out the far
  // side. Leaving matters because a second call must count as a new entry.
  void driveThrough() {
    car.transform().setPosition({0, 0, 0});
    frames(2);
    car.transform().setPosition({0, 0, 50});
    frames(2);
  }
};

TEST_F(CourseGate, ThePlayerPassingClearsTheResetFlagAndLightsBothEffects) {
  game::StuntFailScript::reset_position_after_counter = true;
  // The untagged pass goes first: it must change nothing, so whatever changes on the second pass
  // is due to the Player tag alone.
  car.setTag("Untagged");
  driveThrough();
  EXPECT_TRUE(game::StuntFailScript::reset_position_after_counter);
  EXPECT_FALSE(p1.activeSelf());
  car.setTag("Player");
  driveThrough();
  EXPECT_FALSE(game::StuntFailScript::reset_position_after_counter);
  EXPECT_TRUE(p1.activeSelf());
  EXPECT_TRUE(p2.activeSelf());
  gate.getComponent<game::to_active>()->off_particel();
  EXPECT_FALSE(p1.activeSelf());
  EXPECT_FALSE(p2.activeSelf());
}

TEST_F(CourseGate, AHintGoesOnceAFallHasPutTheCarBack) {
  // The hint has to outlast frames in which no fall is flagged, otherwise its later disappearance
  // would prove nothing.
  frames(2);
  EXPECT_TRUE(hint.activeSelf());
  game::StuntFailScript::reset_position_after_counter = true;
  frames(1);
  EXPECT_FALSE(hint.activeSelf());
}

}  // namespace

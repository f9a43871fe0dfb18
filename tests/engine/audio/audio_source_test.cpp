/*
 * Plays sources inside a real world and checks both what the source reports and what the world's
 * mixer holds, so the two cannot drift apart unnoticed. The fixture builds each source on a hidden
 * object, fills in its fields and then shows it; the tests go on to play, hide, disable or destroy
 * it and step frames. No device is attached, so the frames themselves move playback on, and times
 * and endings can be checked without a sound card.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "test_sounds.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Source : ::testing::Test {
  // The quiet flag is shared by the whole process, so it is put back here even when an ASSERT ends
  // a test early.
  ~Source() override { cb::Log::setQuiet(false); }
  cb::World world;
  cb::AudioMixer& mixer = world.service<cb::AudioMixer>();

  cb::AudioSource& make(const char* clip, bool playOnAwake, bool loop = false,
                        cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject("Speaker", parent);
    o.setActive(false);  // fields first, as a scene file sets them, then shown
    auto& s = o.addComponent<cb::AudioSource>();
    s.clip = clip;
    s.playOnAwake = playOnAwake;
    s.loop = loop;
    // Showing the object wakes the source, so with playOnAwake set the source returned is already
    // playing.
    o.setActive(true);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

TEST_F(Source, PlaysOnAwakeOnlyWhenAsked) {
  cb::AudioSource& music = make("loop", true, true);
  cb::AudioSource& click = make("blip", false);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(click.isPlaying());
  click.play();
  EXPECT_TRUE(click.isPlaying());
  EXPECT_TRUE(mixer.isPlaying("blip"));
}

TEST_F(Source, DisablingStopsAndEnablingWithPlayOnAwakeStartsAgain) {
  cb::AudioSource& music = make("loop", true, true);
  // 30 frames are about 0.5 s, half of the one-second loop, so the position is past 0.4 and has
  // not wrapped.
  frames(30);
  ASSERT_GT(music.time(), 0.4f);
  music.setEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(mixer.isPlaying("loop"));
  frames(2);
  EXPECT_FALSE(mixer.isPlaying("loop"));
  music.setEnabled(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_LT(music.time(), 0.01f);  // from the start
}

TEST_F(Source, HidingTheObjectOrAParentStopsAndShowingStartsAgain) {
  cb::Object& menu = world.scene().createObject("Menu");
  cb::AudioSource& sound = make("chime", true, false, &menu);
  ASSERT_TRUE(sound.isPlaying());
  // The arcade menus replay a click by hiding and showing its object.
  sound.object().setActive(false);
  EXPECT_FALSE(mixer.isPlaying("chime"));
  sound.object().setActive(true);
  EXPECT_TRUE(mixer.isPlaying("chime"));
  // Only the parent's flag changes here; the child's own stays true, so the source has to follow
  // the visibility it inherits.
  menu.setActive(false);
  EXPECT_FALSE(mixer.isPlaying("chime"));
  menu.setActive(true);
  EXPECT_TRUE(sound.isPlaying());
}

TEST_F(Source, ADisabledSourceWithoutPlayOnAwakeStaysSilentWhenEnabled) {
  cb::AudioSource& horn = make("chime", false);
  horn.setEnabled(false);
  horn.setEnabled(true);
  EXPECT_FALSE(horn.isPlaying());
}

TEST_F(Source, PlayRestartsAndAOneShotEndsByItself) {
  cb::AudioSource& horn = make("chime", false);
  horn.play();
  // The chime lasts 0.5 s: 20 frames reach about 0.33 s, so it is still sounding when play() comes
  // again, and the 60 frames after that outlast it.
  frames(20);
  const float before = horn.time();
  horn.play();
  EXPECT_LT(horn.time(), before);
  EXPECT_EQ(mixer.voices().size(), 1u);  // restarted, not doubled
  frames(60);
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_EQ(horn.time(), 0.0f);
}

TEST_F(Source, ClickListsReachPlayAndStop) {
  cb::AudioSource& click = make("blip", false);
  EXPECT_TRUE(click.call("Play"));
  EXPECT_TRUE(click.isPlaying());
  EXPECT_TRUE(click.call("Stop"));
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(Source, FieldChangesReachThePlayingSoundWithinTheFrame) {
  cb::AudioSource& hum = make("loop", true, true);
  hum.volume = 0.3f;
  hum.pitch = 1.5f;
  world.frame(kFrame);
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].settings, (cb::VoiceSettings{0.3f, 1.5f, true}));
  // Mute reaches the voice as volume 0 and leaves the voice in place, so its position keeps
  // moving.
  hum.mute = true;
  world.frame(kFrame);
  EXPECT_EQ(mixer.voices()[0].settings.volume, 0.0f);
  EXPECT_TRUE(hum.isPlaying());  // muted sounds run on
}

TEST_F(Source, AHiddenSourceRefusesToPlayWithAWarning) {
  cb::Log::setQuiet(true);
  // Recent lines outlive a test, so they are cleared to make sure a match below was logged by this
  // one.
  cb::Log::clearRecent();
  cb::AudioSource& click = make("blip", false);
  click.object().setActive(false);
  click.play();
  EXPECT_FALSE(click.isPlaying());
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Warning, "'Speaker' is disabled or hidden"));
}

TEST_F(Source, AnUnknownClipIsOneErrorAndSilence) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  // The clip is looked up when make() shows the object, so the log has to be cleared before this
  // call.
  cb::AudioSource& s = make("trumpet", true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no sound named 'trumpet'"));
  EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(Source, DestroyingTheObjectStopsItsSound) {
  cb::AudioSource& music = make("loop", true, true);
  world.destroy(music.object());
  // Destruction takes effect at the end of a frame, so one has to pass before the check.
  world.frame(kFrame);
  EXPECT_FALSE(mixer.isPlaying("loop"));
}

}  // namespace

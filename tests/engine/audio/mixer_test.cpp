/*
 * Checks the mixer through both ways of moving playback on: mix() called directly, as a device
 * would, and world frames, which advance the voices while no device is attached. Helpers measure
 * the loudest sample of some blocks and the seconds until a voice is gone, and the tests combine
 * them with start, update and stop. A fake device shows that attaching one takes playback away
 * from the frames, and the last test mixes on a second thread while the main one changes voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "test_sounds.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr std::size_t kBlock = 512;

struct Mixer : ::testing::Test {
  ~Mixer() override { cb::Log::setQuiet(false); }
  cb::World world;
  cb::AudioMixer& mixer = world.service<cb::AudioMixer>();
  // The result of find is dereferenced unchecked, so the name must be one that test_sounds.hpp
  // lists.
  const cb::AudioClip& clip(const char* name) { return *mixer.bank().find(name); }

  // Peak of `blocks` mixed blocks.
  float mixPeak(int blocks) {
    // mix() counts in frames, while the buffer needs one float per channel for each frame.
    std::vector<float> out(kBlock * cb::AudioMixer::kChannels);
    float peak = 0;
    for (int b = 0; b < blocks; ++b) {
      mixer.mix(out.data(), kBlock);
      for (float v : out) peak = std::max(peak, std::fabs(v));
    }
    return peak;
  }
  // Game seconds until the voice is gone, in whole frames.
  float secondsUntilGone(cb::VoiceId id) {
    float t = 0;
    // The 30 s limit makes a voice that never ends fail the caller's comparison instead of
    // hanging. The sum uses the frame time handed in, not scaled game time.
    while (mixer.state(id) != cb::VoiceState::Gone && t < 30) {
      world.frame(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(Mixer, MasterVolumeZeroSilencesTheMix) {
  // The whole test uses under a third of a second of this one-second clip, so the result does not
  // depend on looping.
  mixer.start(clip("loop"), {});
  ASSERT_GT(mixPeak(4), 0.05f);
  world.setMasterVolume(0);
  world.frame(kFrame);
  mixPeak(1);  // glides down over one block
  EXPECT_EQ(mixPeak(8), 0.0f);
  EXPECT_TRUE(mixer.isPlaying("loop"));  // silenced, not stopped
  world.setMasterVolume(1);
  world.frame(kFrame);
  EXPECT_GT(mixPeak(8), 0.05f);
}

TEST_F(Mixer, VolumeScalesTheMix) {
  const cb::VoiceId id = mixer.start(clip("loop"), {1, 1, true});
  const float full = mixPeak(40);
  mixer.update(id, {0.25f, 1, true});
  // This block is thrown away because the volume still glides down in it; its louder start would
  // otherwise be taken as the peak.
  mixPeak(1);
  // If full were 0.5, the peak would have to be 0.125, give or take 0.015.
  EXPECT_NEAR(mixPeak(40), full * 0.25f, full * 0.03f);
}

TEST_F(Mixer, ManyLoudVoicesNeverPassTheCeiling) {
  // Copies of one clip started together run in step, so their peaks add up instead of cancelling.
  for (int i = 0; i < cb::AudioMixer::kMaxVoices; ++i) mixer.start(clip("loop"), {1, 1, true});
  EXPECT_LE(mixPeak(100), cb::AudioMixer::kCeiling);
}

TEST_F(Mixer, AFullMixerWarnsAndRefusesAnotherVoice) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  // A handle converts to bool: true for a voice that was started, false for one that was refused.
  for (int i = 0; i < cb::AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.start(clip("chime"), {}));
  EXPECT_FALSE(mixer.start(clip("blip"), {}));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Warning, "'blip' is not played"));
}

TEST_F(Mixer, AClipWithoutSamplesIsRefusedWithAnError) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  const cb::AudioClip empty{"hollow", {}, true};
  EXPECT_FALSE(mixer.start(empty, {}));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'hollow' has no samples"));
  EXPECT_TRUE(mixer.voices().empty());
  EXPECT_EQ(mixPeak(2), 0.0f);
}

TEST_F(Mixer, AOneShotEndsByItselfInHeadlessTime) {
  const cb::AudioClip& jingle = clip("jingle");
  const cb::VoiceId id = mixer.start(jingle, {});
  EXPECT_TRUE(mixer.isPlaying("jingle"));
  const float t = secondsUntilGone(id);
  // The end is noticed only between frames, so the measured time may be off by a frame or so: 2 s
  // is about 120 frames.
  EXPECT_NEAR(t, jingle.seconds(), 2 * kFrame);
  EXPECT_FALSE(mixer.isPlaying("jingle"));
  EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(Mixer, HeadlessTimeIsRealTimeSoAFrozenGameStillEndsItsSounds) {
  world.time().setTimeScale(0);
  const cb::VoiceId id = mixer.start(clip("blip"), {});
  // The blip lasts 0.03 s, about two frames. If voices followed scaled time, it would never end
  // and the helper would run to its 30 s limit.
  EXPECT_LT(secondsUntilGone(id), 0.1f);
}

TEST_F(Mixer, ALoopKeepsPlayingPastItsLengthAndWrapsItsPosition) {
  const cb::AudioClip& loop = clip("loop");
  const cb::VoiceId id = mixer.start(loop, {1, 1, true});
  for (int i = 0; i < 200; ++i) world.frame(kFrame);  // over three lengths
  EXPECT_EQ(mixer.state(id), cb::VoiceState::Playing);
  EXPECT_LT(mixer.seconds(id), loop.seconds());
  // 200 frames are about 3.33 s, so in a one-second loop the position should be about 0.33 s.
  EXPECT_NEAR(mixer.seconds(id), std::fmod(200 * kFrame, loop.seconds()), 0.001);
}

class Pitch : public Mixer, public ::testing::WithParamInterface<float> {};

TEST_P(Pitch, ScalesHowLongAOneShotPlays) {
  const float pitch = GetParam();
  const cb::AudioClip& jingle = clip("jingle");
  const cb::VoiceId id = mixer.start(jingle, {1, pitch, false});
  // The 2 s jingle should take 4 s at pitch 0.5, 2 s at 1 and 1 s at 2.
  EXPECT_NEAR(secondsUntilGone(id), jingle.seconds() / pitch, 2 * kFrame);
}

TEST_P(Pitch, ScalesHowManyMixedFramesAOneShotLasts) {
  const float pitch = GetParam();
  const cb::AudioClip& jingle = clip("jingle");
  const cb::VoiceId id = mixer.start(jingle, {1, pitch, false});
  std::vector<float> out(kBlock * cb::AudioMixer::kChannels);
  std::size_t frames = 0;
  while (mixer.state(id) != cb::VoiceState::Gone) {
    mixer.mix(out.data(), kBlock);
    frames += kBlock;
  }
  // Only whole blocks are counted, hence a tolerance of one block. At pitch 2 the 88200 samples
  // need 44100 frames; 87 blocks give 44544, which is 444 over.
  EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(jingle.samples.size()) / pitch,
              kBlock);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Pitch, ::testing::Values(0.5f, 1.0f, 2.0f));

TEST_F(Mixer, StopIsImmediateForQueriesAndFadesInTheMix) {
  const cb::VoiceId id = mixer.start(clip("loop"), {1, 1, true});
  mixPeak(4);
  mixer.stop(id);
  // The handle is dead at once, although the mix still has one block of the sound to fade out.
  EXPECT_EQ(mixer.state(id), cb::VoiceState::Gone);
  EXPECT_FALSE(mixer.isPlaying("loop"));
  // The fade block ends at silence; after it nothing sounds.
  std::vector<float> out(kBlock * cb::AudioMixer::kChannels);
  mixer.mix(out.data(), kBlock);
  EXPECT_LT(std::fabs(out[out.size() - 2]), 0.01f);
  EXPECT_EQ(mixPeak(2), 0.0f);
}

TEST_F(Mixer, OutOfRangeSettingsAreClamped) {
  const cb::VoiceId id = mixer.start(clip("loop"), {7, -3, true});
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].settings.volume, 1.0f);
  EXPECT_GT(mixer.voices()[0].settings.pitch, 0.0f);
  // NaN fails every ordered comparison and would slip through a plain clamp, so it needs its own
  // fallback: silence for the volume, normal speed for the pitch.
  mixer.update(id, {NAN, NAN, true});
  EXPECT_EQ(mixer.voices()[0].settings.volume, 0.0f);
  EXPECT_EQ(mixer.voices()[0].settings.pitch, 1.0f);
}

TEST_F(Mixer, StaleHandlesDoNothing) {
  const cb::VoiceId first = mixer.start(clip("blip"), {});
  secondsUntilGone(first);
  const cb::VoiceId second = mixer.start(clip("chime"), {});
  // Without the reuse, the stop below would meet an empty slot and prove nothing.
  ASSERT_EQ(first.slot, second.slot);  // the slot is reused...
  mixer.stop(first);                   // ...but the old handle no longer reaches it
  EXPECT_EQ(mixer.state(second), cb::VoiceState::Playing);
}

// A device stand-in: it only records what the mixer asks of it.
struct FakeDevice : cb::AudioDevice {
  cb::AudioMixer* mixer = nullptr;
  int closed = 0;
  // Detaches itself on closing, so the mixer keeps no reference to a closed device. The mixer
  // pointer may be null, in which case the call is only counted.
  void close() override {
    ++closed;
    if (mixer) mixer->detach(*this);
  }
};

TEST_F(Mixer, WithADeviceAttachedOnlyTheDeviceMovesPlaybackOn) {
  FakeDevice device;
  device.mixer = &mixer;
  mixer.attach(device);
  const cb::VoiceId id = mixer.start(clip("loop"), {1, 1, true});
  for (int i = 0; i < 10; ++i) world.frame(kFrame);
  EXPECT_EQ(mixer.seconds(id), 0.0);
  mixPeak(2);
  // Two blocks are 1024 frames, about 0.023 s; the ten world frames before them must have added
  // nothing.
  EXPECT_NEAR(mixer.seconds(id), 2.0 * kBlock / cb::kAudioSampleRate, 1e-6);
  // The device is a local and dies before the fixture's world, so it has to be detached by then.
  mixer.detach(device);
  world.frame(kFrame);
  EXPECT_NEAR(mixer.seconds(id), 2.0 * kBlock / cb::kAudioSampleRate + kFrame, 1e-4);
}

TEST(MixerLifetime, AMixerClosesTheDeviceStillAttachedWhenItGoes) {
  // Declared outside the block so that it outlives the world, whose teardown calls close() on it.
  FakeDevice device;
  {
    cb::World world;
    cb::AudioMixer& mixer = world.service<cb::AudioMixer>();
    device.mixer = &mixer;
    mixer.attach(device);
  }
  EXPECT_EQ(device.closed, 1);
}

TEST_F(Mixer, ADeviceThreadMixesWhileTheGameStartsAndStopsVoices) {
  cb::Log::setQuiet(true);  // a busy mixer may refuse a voice now and then
  FakeDevice device;
  device.mixer = &mixer;
  mixer.attach(device);
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  // A plain float is enough: only the mixing thread writes it, and it is read here after join().
  float peak = 0;
  std::thread pull([&] {
    std::vector<float> out(kBlock * cb::AudioMixer::kChannels);
    while (!done) {
      mixer.mix(out.data(), kBlock);
      for (float v : out) peak = std::max(peak, std::fabs(v));
      ++blocks;
    }
  });
  std::vector<cb::VoiceId> ids;
  for (int i = 0; i < 2000; ++i) {
    // Clips alternate, pitches run from 1.0 to 1.8 and one voice in three loops, so voices end
    // both by themselves and by stop().
    ids.push_back(
        mixer.start(clip(i % 2 ? "chime" : "loop"), {1, 1.0f + (i % 5) * 0.2f, i % 3 == 0}));
    // At most eight handles are kept; the ninth pushes out the oldest, which may already have
    // ended or have been refused.
    if (ids.size() > 8) {
      mixer.stop(ids.front());
      ids.erase(ids.begin());
    }
    // Turns the newest voice into a loop, so the voices left after the last round cannot run out
    // before the blocks counted below.
    mixer.update(ids.back(), {0.5f, 1.5f, true});
    world.frame(kFrame);
  }
  // Blocks mixed from here on hear the voices left playing, however the threads took turns.
  blocks = 0;
  while (blocks < 10) std::this_thread::yield();
  // Must come before join(), since the mixing loop ends only on this flag.
  done = true;
  pull.join();
  mixer.detach(device);
  EXPECT_LE(peak, cb::AudioMixer::kCeiling);
  EXPECT_GT(peak, 0.0f);
}

}  // namespace

/*
 * Opens the SDL device on a world's mixer and checks who moves playback on: the frames while no
 * device is open, the device's thread while one is, and the frames again after it closes.
 * SDL_AUDIODRIVER picks either a driver that does not exist or SDL's dummy one, and has to be set
 * before open().
 */
#include "engine/audio/device/sdl_audio_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../test_sounds.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// rfind with position 0 can match only at the very start, so a line that merely mentions the word
// is not counted.
int soundLines() {
  int n = 0;
  for (const cb::LogLine& line : cb::Log::recent())
    if (line.text.rfind("Sound:", 0) == 0) ++n;
  return n;
}

struct Device : ::testing::Test {
  Device() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
  }
  ~Device() override {
    // The environment belongs to the process, so the choice of driver must not leak into later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
    cb::Log::setQuiet(false);
  }
  cb::World world;
  cb::AudioMixer& mixer = world.service<cb::AudioMixer>();
  cb::VoiceId playMusic() { return mixer.start(*mixer.bank().find("loop"), {1, 1, true}); }
};

TEST_F(Device, WithoutASoundCardItSaysSoOnceAndTheMixerPlaysOnSilently) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  cb::SdlAudioDevice device(mixer);
  EXPECT_FALSE(device.open());
  EXPECT_FALSE(device.isOpen());
  EXPECT_FALSE(mixer.hasDevice());
  EXPECT_EQ(soundLines(), 1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "playing silently"));
  const cb::VoiceId id = playMusic();
  world.frame(kFrame);
  EXPECT_NEAR(mixer.seconds(id), kFrame, 1e-4);
}

TEST_F(Device, AnOpenDeviceSetsThePaceOfPlayback) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's own device without sound card
  cb::SdlAudioDevice device(mixer);
  ASSERT_TRUE(device.open());
  EXPECT_TRUE(mixer.hasDevice());
  const cb::VoiceId id = playMusic();
  // Frames no longer move the sound on; the device's thread does, buffer by buffer.
  world.frame(kFrame);
  // The deadline only keeps a stuck device thread from hanging the run; normally the loop ends
  // soon after the first buffer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.seconds(id) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer.seconds(id), 0.0);
  device.close();
  EXPECT_FALSE(mixer.hasDevice());
  const double at = mixer.seconds(id);
  world.frame(kFrame);
  EXPECT_NEAR(mixer.seconds(id), at + kFrame, 1e-4);
}

TEST(DeviceLifetime, AWorldThatGoesFirstClosesItsDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto world = std::make_unique<cb::World>();
  // The device is destroyed after the world here, so it must have let go of the mixer by the time
  // the world is reset.
  cb::SdlAudioDevice device(world->service<cb::AudioMixer>());
  ASSERT_TRUE(device.open());
  world.reset();
  EXPECT_FALSE(device.isOpen());
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

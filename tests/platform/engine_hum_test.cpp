/*
 * Checks how the engine hum turns a speed from the store into the pitch and volume of a looping
 * sound. The fixture adds the component to an active object with no sound source, and the speed
 * tests read the result from the mixer's voices after one frame. The set-up tests build their
 * object inactive instead, so that the component finds its fields filled in when it starts.
 */
#include "platform/vehicle/engine_hum.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Hum : ::testing::Test {
  ~Hum() override { cb::Log::setQuiet(false); }
  cb::World world;
  cb::Object& bus = world.scene().createObject("Bus");
  cb::EngineHum& hum = bus.addComponent<cb::EngineHum>();

  // Reads what the mixer plays, not what the component asked for. If there is no voice it returns
  // default settings, so the test fails on its expectations instead of reading past an empty list.
  cb::VoiceSettings heardAt(float speed) {
    world.store().setFrameFloat("BusSpeed", speed);
    world.frame(kFrame);
    const auto voices = world.service<cb::AudioMixer>().voices();
    EXPECT_EQ(voices.size(), 1u);
    return voices.empty() ? cb::VoiceSettings{} : voices[0].settings;
  }
};

struct SpeedCase {
  float speed;
  float pitch;
  float volume;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << "speed " << c.speed; }

class HumSpeeds : public Hum, public ::testing::WithParamInterface<SpeedCase> {};

// The speed without its sign, divided by 30 and capped at 1, moves pitch from 0.6 to 1.8 and
// volume from 0.35 to 0.8. At 15 the share is 0.5: pitch 0.6 + 0.5 × 1.2 = 1.2 and volume 0.35 +
// 0.5 × 0.45 = 0.575. At 90 the cap holds both at their top.
TEST_P(HumSpeeds, PitchAndVolumeFollowTheSpeedInEitherDirection) {
  const SpeedCase c = GetParam();
  const cb::VoiceSettings s = heardAt(c.speed);
  EXPECT_NEAR(s.pitch, c.pitch, 1e-4);
  EXPECT_NEAR(s.volume, c.volume, 1e-4);
  EXPECT_TRUE(s.loop);
}

// maxSpeed 30: idle at 0, full at 30 and beyond, halfway at 15; reversing counts the same.
INSTANTIATE_TEST_SUITE_P(Speeds, HumSpeeds,
                         ::testing::Values(SpeedCase{0, 0.6f, 0.35f}, SpeedCase{15, 1.2f, 0.575f},
                                           SpeedCase{30, 1.8f, 0.8f}, SpeedCase{90, 1.8f, 0.8f},
                                           SpeedCase{-15, 1.2f, 0.575f}));

TEST_F(Hum, BringsItsOwnEngineLoopWhenTheObjectHasNoSource) {
  world.frame(kFrame);
  const cb::AudioSource* source = bus.getComponent<cb::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, "engine");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(world.service<cb::AudioMixer>().isPlaying("engine"));
}

TEST(HumSetUp, DrivesASourceTheSceneGaveItAndReadsTheKeyItIsGiven) {
  cb::World world;
  cb::Object& car = world.scene().createObject("Car");
  car.setActive(false);
  auto& hum = car.addComponent<cb::EngineHum>();  // listed before the source, as a file may
  hum.speedKey = "CarSpeed";
  hum.maxSpeed = 10;
  auto& source = car.addComponent<cb::AudioSource>();
  source.clip = "horn";
  source.loop = true;
  car.setActive(true);
  // The two keys are set to opposite ends so the pitch tells which was read: 10 of 10 gives 1.8,
  // while the bus's 0 would give 0.6.
  world.store().setFloat("CarSpeed", 10);
  world.store().setFrameFloat("BusSpeed", 0);
  world.frame(kFrame);
  // The same source must still be found, with its own clip playing, so the component did not put
  // the engine loop in its place.
  EXPECT_EQ(car.getComponent<cb::AudioSource>(), &source);
  EXPECT_FLOAT_EQ(source.pitch, 1.8f);
  EXPECT_TRUE(world.service<cb::AudioMixer>().isPlaying("horn"));
}

TEST(HumSetUp, AMaxSpeedNotAboveZeroIsOneErrorAndTheDefault) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::World world;
  cb::Object& car = world.scene().createObject("Car");
  // The bad value has to be in place before the component starts. Activation alone corrects it, as
  // no frame is run before the check.
  car.setActive(false);
  auto& hum = car.addComponent<cb::EngineHum>();
  hum.maxSpeed = 0;
  car.setActive(true);
  EXPECT_EQ(hum.maxSpeed, cb::EngineHum::kDefaultMaxSpeed);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "maxSpeed 0 is not above 0"));
  cb::Log::setQuiet(false);
}

}  // namespace

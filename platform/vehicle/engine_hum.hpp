#pragma once

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace cb {

/// The engine note of a vehicle: every frame it reads a speed from the progress store and
/// sets the pitch and volume of the audio source on its object, rising from idle at speed 0
/// to full at `maxSpeed` (either direction). Without a source it adds one playing "engine".
class EngineHum : public Behaviour {
 public:
  static constexpr float kDefaultMaxSpeed = 30;

  std::string speedKey = "BusSpeed";
  float maxSpeed = kDefaultMaxSpeed;  // scene units per second
  float idlePitch = 0.6f;
  float fullPitch = 1.8f;
  float idleVolume = 0.35f;
  float fullVolume = 0.8f;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void follow(AudioSource& source) const;

  Ref<AudioSource> source_;
};

}  // namespace cb

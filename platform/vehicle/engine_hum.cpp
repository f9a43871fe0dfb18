#include "platform/vehicle/engine_hum.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace cb {

CB_REGISTER(EngineHum) {
  CB_FIELD(c, speedKey);
  CB_FIELD(c, maxSpeed);
  CB_FIELD(c, idlePitch);
  CB_FIELD(c, fullPitch);
  CB_FIELD(c, idleVolume);
  CB_FIELD(c, fullVolume);
}

void EngineHum::awake() {
  if (!(maxSpeed > 0)) {
    logError("EngineHum on '", object().path(), "': maxSpeed ", maxSpeed, " is not above 0; using ",
             kDefaultMaxSpeed);
    maxSpeed = kDefaultMaxSpeed;
  }
}

void EngineHum::start() {
  // Here rather than in awake: a source listed after this component exists by now.
  AudioSource* source = object().getComponent<AudioSource>();
  if (!source) {
    source = &object().addComponent<AudioSource>();
    source->clip = "engine";
    source->loop = true;
    follow(*source);  // a source added now hands on its fields from next frame only
    source->play();
  }
  source_ = source;
}

void EngineHum::update() {
  if (AudioSource* source = source_.get()) follow(*source);
}

void EngineHum::follow(AudioSource& source) const {
  const float speed = std::fabs(world().store().getFloat(speedKey, 0.0f));
  const float t = std::clamp(speed / maxSpeed, 0.0f, 1.0f);
  source.pitch = idlePitch + (fullPitch - idlePitch) * t;
  source.volume = idleVolume + (fullVolume - idleVolume) * t;
}

}  // namespace cb

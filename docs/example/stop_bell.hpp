#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The bell a passenger presses for the next stop: it lights the STOP lamp for a while and
/// counts the rings in the store. A ring while the lamp is lit changes nothing.
class StopBell : public cb::Behaviour {
 public:
  enum class Light { Steady, Blinking };

  cb::Ref<cb::Object> lamp;
  float litSeconds = 3;  // scaled game time: a paused game keeps the lamp lit
  Light light = Light::Steady;
  std::string ringsKey = "BellRings";

  void start() override;
  void Ring();
  void Dim();

 private:
  CB_REGISTER_FRIEND(StopBell);
  cb::Routine blink();

  float blinkSeconds_ = 0.5f;
  bool lit_ = false;
};

}  // namespace game

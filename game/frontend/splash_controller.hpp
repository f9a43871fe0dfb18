#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

namespace game {

/// The splash: keeps the screen awake for the whole run and opens the main menu.
class SplashController : public cb::Behaviour {
 public:
  void start() override;

 private:
  cb::Routine wait();
};

}  // namespace game

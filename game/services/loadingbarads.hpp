#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// Hides its own object three seconds of real time after it is shown, paused game or not.
class Loadingbarads : public cb::Behaviour {
 public:
  static constexpr float kShownFor = 3;

  void onEnable() override;

 private:
  cb::Routine hideLater();
};

}  // namespace game

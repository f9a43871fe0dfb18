#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/components/lens_flare.hpp"

namespace game {

/// A police car's warning lights: a double flash of the blue light, then of the red one, over
/// and over, one second a cycle on the scaled clock (they freeze while the game is paused).
class LensFlayerHandlerScript : public cb::Behaviour {
 public:
  cb::Ref<cb::LensFlare> car1BL;
  cb::Ref<cb::LensFlare> car1RL;

  void start() override;

  cb::Routine blueLight();
  cb::Routine redLight();

 private:
  /// Flashes `light` twice, then starts `next`.
  cb::Routine doubleFlash(cb::Ref<cb::LensFlare> light,
                          cb::Routine (LensFlayerHandlerScript::*next)());
};

}  // namespace game

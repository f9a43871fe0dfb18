/*
 * Blinks two lens flares in turn through an endless chain of routines. start launches the blue
 * one, and each doubleFlash ends by starting the other light's routine.
 */
#include "game/missions/lens_flayer_handler_script.hpp"

#include "engine/core/register.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

namespace {
struct FlashStep {
  bool on;
  float wait;
};
// One pass lasts 0.1 + 0.1 + 0.1 + 0.2 = 0.5 seconds and ends with the light off.
constexpr FlashStep kDoubleFlash[] = {{true, 0.1f}, {false, 0.1f}, {true, 0.1f}, {false, 0.2f}};
}  // namespace

void LensFlayerHandlerScript::start() {
  reportUnwired(*this);
  startRoutine(blueLight());
}

cb::Routine LensFlayerHandlerScript::blueLight() {
  return doubleFlash(car1BL, &LensFlayerHandlerScript::redLight);
}

cb::Routine LensFlayerHandlerScript::redLight() {
  return doubleFlash(car1RL, &LensFlayerHandlerScript::blueLight);
}

// The light is taken by value because the routine outlives the call that creates it.
cb::Routine LensFlayerHandlerScript::doubleFlash(cb::Ref<cb::LensFlare> light,
                                                 cb::Routine (LensFlayerHandlerScript::*next)()) {
  for (const FlashStep& step : kDoubleFlash) {
    setSwitchedOn(light, step.on);
    co_await cb::waitSeconds(step.wait);
  }
  startRoutine((this->*next)());
}

CB_REGISTER(LensFlayerHandlerScript) {
  CB_FIELD(c, car1BL);
  CB_FIELD(c, car1RL);
}

}  // namespace game

#include "engine/core/time.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace cb {

void Time::setTimeScale(float scale) {
  // One NaN would spread through every clock and timer of the game.
  if (!std::isfinite(scale)) {
    logError("time scale ", scale, " refused; it stays ", timeScale_);
    return;
  }
  timeScale_ = scale < 0 ? 0 : scale;
}

void Time::beginFrame(float realSeconds) {
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  accumulator_ += deltaTime_;
  fixedStepsThisFrame_ = 0;
  ++frameCount_;
}

bool Time::beginFixedStep() {
  // A small tolerance keeps 1/60 s frames from drifting past a step boundary by rounding.
  if (accumulator_ + 1e-7 < kFixedStep) return false;
  if (fixedStepsThisFrame_ == kMaxFixedStepsPerFrame) {
    accumulator_ = 0;
    return false;
  }
  accumulator_ -= kFixedStep;
  fixedTime_ += kFixedStep;
  ++fixedStepsThisFrame_;
  inFixedStep_ = true;
  return true;
}

}  // namespace cb

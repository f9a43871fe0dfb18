#pragma once

namespace cb {

/// The game clock. Scaled time stops at time scale 0; real time never does.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  // A capped frame holds at most this many fixed steps, so a slow frame cannot snowball.
  static constexpr int kMaxFixedStepsPerFrame = 17;

  float timeScale() const { return timeScale_; }
  /// Below 0 reads as 0; a scale that is not a finite number is refused with an error line.
  void setTimeScale(float scale);

  /// Scaled seconds of this frame; inside fixed steps, the fixed step.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  /// Scaled seconds since start; inside fixed steps, the time of the step being run.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  long frameCount() const { return frameCount_; }

  // The main loop drives these.
  void beginFrame(float realSeconds);
  /// Whether another fixed step is due this frame; if so, enters it.
  bool beginFixedStep();
  void endFixedStep() { inFixedStep_ = false; }

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  int fixedStepsThisFrame_ = 0;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace cb

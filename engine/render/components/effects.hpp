#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class MeshRenderer;

/// A jet of flame along its object's +Y that flickers in length and colour while shown. Uses
/// the object's renderer, or makes a glowing cone when it has none.
class AfterburnerFlame : public Behaviour {
 public:
  /// Relative change of length at the strongest flicker.
  float flicker = 0.3f;
  /// Flickers per second.
  float rate = 18;
  Color coreColor{1.0f, 0.85f, 0.35f, 1};
  Color tipColor{1.0f, 0.35f, 0.08f, 1};

  void awake() override;
  void update() override;

 private:
  Ref<MeshRenderer> renderer_;
  Vec3 baseScale_{1, 1, 1};
  float clock_ = 0;
};

/// Draws the eye to a pick-up: spins about Y, bobs and pulses its glow. Uses the object's
/// renderer, or makes a glowing disc (a cylinder the object's scale flattens) when it has none.
class PickupGlow : public Behaviour {
 public:
  /// The colour of the disc it makes.
  Color color{0.2f, 1.0f, 0.45f, 1};
  /// Degrees per second.
  float spin = 90;
  /// Metres up and down.
  float bob = 0.15f;
  /// Pulses per second.
  float pulse = 1.2f;

  void awake() override;
  void update() override;

 private:
  Ref<MeshRenderer> renderer_;
  Vec3 basePosition_;
  float clock_ = 0;
};

}  // namespace cb

#pragma once

#include <string>

#include "engine/ui/graphic.hpp"

namespace cb {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

/// A picture or a plain colour filling its rectangle, or the part of it that a fill amount
/// shows.
///
/// `fillOrigin`: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
/// 1 right, 2 top, 3 left. Radial fills sweep clockwise unless `fillClockwise` is off.
class Image : public Graphic {
 public:
  /// A frame or a vector sprite (see sprites.hpp); empty draws a plain rectangle.
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;

  /// Always within 0..1: every write is clamped.
  float fillAmount() const { return clamp01(fillAmount_); }
  void setFillAmount(float amount);
  /// Whether it hides all that lies under its rectangle: a plain rectangle of an opaque colour,
  /// shown whole. Frames, sprites and pictures have rounded or open edges.
  bool opaque() const;

  void awake() override;

 private:
  CB_REGISTER_FRIEND(Image);

  float fillAmount_ = 1;
};

}  // namespace cb

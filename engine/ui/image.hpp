#pragma once

#include <string>

#include "engine/ui/graphic.hpp"

namespace cb {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

/// A picture or a plain colour filling its rectangle, or the part of it that a fill amount
/// shows.
///
/// `fillMethod` (scene field, int): 0 none, 1 horizontal, 2 vertical, 3 radial 360.
/// `fillOrigin`: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
/// 1 right, 2 top, 3 left. Radial fills sweep clockwise unless `fillClockwise` is off.
class Image : public Graphic {
 public:
  /// A frame or a vector sprite (see sprites.hpp); empty draws a plain rectangle.
  std::string sprite;
  int fillMethod = 0;
  int fillOrigin = 0;
  bool fillClockwise = true;

  /// Always within 0..1: every write is clamped.
  float fillAmount() const { return clamp01(fillAmount_); }
  void setFillAmount(float amount);
  /// The fill method; None for a value out of range.
  FillMethod method() const;

  void awake() override;
  static void describe(ClassBuilder<Image>& c);

 private:
  float fillAmount_ = 1;
};

}  // namespace cb

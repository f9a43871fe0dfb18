#pragma once

#include <array>
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/layout.hpp"

namespace cb {

/// A rectangle laid out in its parent's rectangle (the nearest widget or canvas above it).
///
/// Canvas space is y up: anchor (0, 0) is the parent's bottom-left corner, (1, 1) its top
/// right. The anchors give a point or an area of the parent; `sizeDelta` is what the widget
/// adds to the area's size, `anchoredPosition` moves its pivot from the pivot-weighted point
/// of that area. Rotation about Z (counter-clockwise as seen on screen) and scale come from
/// the object's own transform; its position there is not used.
class Widget final : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// Makes a fixed-size widget anchored at one point of its parent.
  void place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Makes a widget that spans an area of its parent, inset by nothing.
  void stretch(Vec2 anchorMin, Vec2 anchorMax);

  Frame frame() const;
  /// Bottom-left, top-left, top-right, bottom-right in screen pixels (top-left origin).
  std::array<Vec2, 4> corners() const { return frame().corners(); }
  Vec2 screenCenter() const { return frame().screenCenter(); }
  bool contains(Vec2 screenPoint) const { return frame().contains(screenPoint); }
  /// A screen point in the widget's own space (canvas units, y up, pivot at the origin).
  std::optional<Vec2> screenToLocal(Vec2 screenPoint) const;

  /// A scale on top of the transform's, for looks such as a pressed button's shrink.
  float lookScale() const { return lookScale_; }
  void setLookScale(float s) { lookScale_ = s; }

 private:
  float lookScale_ = 1;
};

}  // namespace cb

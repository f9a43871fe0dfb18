#pragma once

#include <array>

#include "engine/core/math.hpp"
#include "engine/ui/affine2.hpp"

namespace cb {

class Canvas;
class Object;
class Widget;

/// Where an object of a canvas lies: its rectangle in its own space (canvas units, y up, the
/// pivot at the origin) and the map from that space to screen pixels (top-left origin, y down).
struct Frame {
  Affine2 toScreen;
  Rect rect;

  Vec2 screenCenter() const { return toScreen.apply(rect.center()); }
  /// Bottom-left, top-left, top-right, bottom-right of the rectangle, in screen pixels.
  std::array<Vec2, 4> corners() const;
  /// Point in the rectangle, rotation and scale included; false for a squashed rectangle.
  bool contains(Vec2 screenPoint) const;
  /// Screen pixels per unit along the rectangle's x axis (sizes fonts and outlines).
  float pixelScale() const;
};

namespace layout {

/// The whole screen at scale 1, for objects on no canvas.
Frame screen(Vec2 screenSize);
/// A canvas's own frame: the screen, measured in canvas units.
Frame canvas(float scale, Vec2 screenSize);
/// A widget's frame inside its parent's.
Frame child(const Widget& widget, const Frame& parent);
/// The frame of any object: a canvas is the screen, a widget is laid out in its parent's
/// frame, any other object takes its parent's frame unchanged.
Frame of(const Object& object);

}  // namespace layout
}  // namespace cb

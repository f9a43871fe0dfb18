#pragma once

#include <string>

#include "engine/ui/graphic.hpp"

namespace cb {

/// Where text sits in its rectangle.
enum class TextAlign {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// A line or lines of text in DejaVu Sans. Not a raycast target unless set, so labels never
/// take pointers from what lies under them.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Canvas units; the drawing scales it with the canvas.
  int fontSize = 24;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  /// A soft dark copy drawn a little below, so that light text reads over any picture.
  bool shadow = false;

  /// 0 left, 1 centre, 2 right; and 0 top, 1 middle, 2 bottom.
  int column() const { return static_cast<int>(alignment) % 3; }
  int row() const { return static_cast<int>(alignment) / 3; }

  void awake() override;
};

}  // namespace cb

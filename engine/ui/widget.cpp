/*
 * Fills in a widget's layout fields and answers queries from the frame that layout gives for its
 * object, asked for on each call.
 */
#include "engine/ui/widget.hpp"

#include "engine/core/register.hpp"

namespace cb {

void Widget::place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void Widget::stretch(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  anchoredPosition = {};
  sizeDelta = {};
}

Frame Widget::frame() const { return layout::of(object()); }

std::optional<Vec2> Widget::screenToLocal(Vec2 screenPoint) const {
  const auto inv = frame().toScreen.inverse();
  // A transform that flattens the widget, such as a zero scale, has no inverse, so there is no
  // point to give.
  if (!inv) return std::nullopt;
  return inv->apply(screenPoint);
}

CB_REGISTER(Widget) {
  CB_FIELD(c, anchorMin);
  CB_FIELD(c, anchorMax);
  CB_FIELD(c, pivot);
  CB_FIELD(c, anchoredPosition);
  CB_FIELD(c, sizeDelta);
}

}  // namespace cb

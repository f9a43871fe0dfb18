/*
 * Places the shown children in two passes: the first sums their widths, the second walks from the
 * row's left edge. Children without a Widget take no room.
 */
#include "engine/ui/row_layout.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

namespace {

Widget* shownWidget(const Object* child) {
  return child->activeSelf() ? child->getComponent<Widget>() : nullptr;
}

}  // namespace

void RowLayout::arrange() {
  float total = 0;
  int shown = 0;
  for (const Object* child : object().children())
    if (const Widget* w = shownWidget(child)) total += w->sizeDelta.x, ++shown;
  if (shown == 0) return;
  // Widths 100 and 60 with spacing 24 start at -92, which puts the centres at -42 and 62.
  float left = -(total + spacing * static_cast<float>(shown - 1)) / 2;
  for (const Object* child : object().children()) {
    Widget* w = shownWidget(child);
    if (!w) continue;
    w->anchorMin.x = w->anchorMax.x = w->pivot.x = 0.5f;
    w->anchoredPosition.x = left + w->sizeDelta.x / 2;
    left += w->sizeDelta.x + spacing;
  }
}

CB_REGISTER(RowLayout) { CB_FIELD(c, spacing); }

}  // namespace cb

#include "game/services/feed_scroller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widget.hpp"

namespace game {

namespace {

// Screen pixels per canvas unit where the scroller is.
float pixelsPerUnit(const cb::Object& o) { return std::max(cb::layout::of(o).pixelScale(), 1e-3f); }

}  // namespace

float FeedScroller::reach() const {
  const cb::Object* list = content.get();
  if (!list) return 0;
  const float viewport = cb::layout::of(object()).rect.size().y;
  float lowest = 0;
  for (const cb::Object* item : list->children())
    if (const cb::Widget* w = item->getComponent<cb::Widget>(); w && item->activeSelf())
      lowest = std::min(lowest, w->anchoredPosition.y - w->sizeDelta.y * w->pivot.y);
  return std::max(0.0f, -lowest - viewport);
}

void FeedScroller::pointerDown(const cb::PointerData&) { held_ = true; }

void FeedScroller::drag(const cb::PointerData& e) {
  // Screen y grows downwards: a finger moving up scrolls the list on.
  offset_ = std::clamp(offset_ - e.delta.y / pixelsPerUnit(object()), 0.0f, reach());
}

void FeedScroller::pointerUp(const cb::PointerData&) {
  held_ = false;
  const float step = std::max(std::abs(itemStep), 1.0f);
  const float end = reach();
  const float whole = std::clamp(std::round(offset_ / step) * step, 0.0f, end);
  // The end of the list is a place to rest too, or its last item could never show whole.
  settleTo_ = std::abs(offset_ - end) < std::abs(offset_ - whole) ? end : whole;
}

void FeedScroller::lateUpdate() {
  if (!held_) {
    const float move = settleSpeed * world().time().unscaledDeltaTime();
    offset_ += std::clamp(settleTo_ - offset_, -move, move);
  }
  place();
}

void FeedScroller::place() {
  cb::Object* list = content.get();
  if (!list) return;
  if (cb::Widget* w = list->getComponent<cb::Widget>()) w->anchoredPosition.y = offset_;
  const cb::Frame frame = cb::layout::of(object());
  const auto toView = frame.toScreen.inverse();
  if (!toView) return;  // a squashed viewport shows nothing to scroll
  for (cb::Object* item : list->children()) {
    const cb::Frame f = cb::layout::of(*item);
    bool inside = true;
    for (cb::Vec2 corner : f.corners())
      inside = inside && frame.rect.contains(toView->apply(corner));
    graphics_.clear();
    item->getComponentsInChildren(graphics_, true);
    for (cb::Graphic* g : graphics_) g->setEnabled(inside);
  }
}

CB_REGISTER(FeedScroller) {
  CB_FIELD(c, content);
  CB_FIELD(c, itemStep);
  CB_FIELD(c, settleSpeed);
}

}  // namespace game

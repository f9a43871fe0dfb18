/*
 * Works out where objects lie on the screen. layout::of() climbs the parents until it meets a
 * canvas or the root, then applies each widget's layout on the way back down. Nothing is cached,
 * so each call reflects the current anchors, transforms and screen size.
 */
#include "engine/ui/layout.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

std::array<Vec2, 4> Frame::corners() const {
  return {toScreen.apply(rect.min), toScreen.apply({rect.min.x, rect.max.y}),
          toScreen.apply(rect.max), toScreen.apply({rect.max.x, rect.min.y})};
}

bool Frame::contains(Vec2 screenPoint) const {
  const auto inv = toScreen.inverse();
  return inv && rect.contains(inv->apply(screenPoint));
}

// The length of the mapped unit x vector, which rotation leaves unchanged.
float Frame::pixelScale() const { return Vec2{toScreen.a, toScreen.b}.length(); }

namespace layout {
namespace {
constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Rotation about Z as seen on the screen: where the transform turns its x axis.
float screenAngle(const Transform& t) {
  const Vec3 x = t.localRotation() * Vec3::right();
  return std::atan2(x.y, x.x) * kRadToDeg;
}
}  // namespace

Frame screen(Vec2 screenSize) { return canvas(1, screenSize); }

Frame canvas(float scale, Vec2 screenSize) {
  // Flips y: on a 720-pixel screen at scale 2, canvas y = 0 maps to pixel 720 and y = 360 to pixel
  // 0.
  return {Affine2{scale, 0, 0, -scale, 0, screenSize.y}, Rect{{}, screenSize / scale}};
}

Frame child(const Widget& w, const Frame& parent) {
  const Vec2 parentSize = parent.rect.size();
  const Vec2 lo = parent.rect.min + mul(w.anchorMin, parentSize);
  const Vec2 hi = parent.rect.min + mul(w.anchorMax, parentSize);
  // sizeDelta adds to the anchor span: with both anchors at 0.5 the span is 0 and it is the whole
  // size; with anchors 0 and 1, a delta of -40 leaves the widget 40 units smaller than its parent.
  const Vec2 size = hi - lo + w.sizeDelta;
  const Vec2 pivotAt = lo + mul(hi - lo, w.pivot) + w.anchoredPosition;
  const Transform& t = w.object().transform();
  const Vec3 s = t.localScale() * w.lookScale();
  // Scale acts first, then rotation, both about the pivot because it is the local origin; a
  // pressed button therefore shrinks towards its pivot.
  const Affine2 local = Affine2::translation(pivotAt) * Affine2::rotation(screenAngle(t)) *
                        Affine2::scaling({s.x, s.y});
  const Vec2 below = mul(w.pivot, size);
  return {parent.toScreen * local, Rect{below * -1.0f, size - below}};
}

Frame of(const Object& object) {
  // Tested before the parents, so a canvas ignores any frame above it and wins over a Widget on
  // the same object.
  if (const Canvas* c = object.getComponent<Canvas>()) return c->frame();
  const Frame parent = object.parent() ? of(*object.parent())
                                       : screen(object.world().service<UiSystem>().screenSize());
  if (const Widget* w = object.getComponent<Widget>()) return child(*w, parent);
  return parent;
}

}  // namespace layout
}  // namespace cb

#pragma once

#include "engine/core/math.hpp"

namespace cb {

/// One pointer's event as a widget receives it. Positions are screen pixels, top-left origin
/// (screen up is −y), like cb::PointerEvent.
struct PointerData {
  int pointerId = 0;
  Vec2 position;
  /// Movement since this pointer's previous event.
  Vec2 delta;
  /// Where this pointer went down.
  Vec2 pressPosition;
};

/// Mixed into a behaviour that takes pointers. A pointer that goes down on a raycast graphic
/// goes to the nearest object at or above it holding an enabled handler, and to every
/// enabled handler there: down, then a drag per move while it stays down (wherever it
/// moves), up, and a click when it comes up over the same receiver.
///
///   class Stick : public cb::Behaviour, public cb::PointerHandler { ... };
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void pointerDown(const PointerData&) {}
  virtual void drag(const PointerData&) {}
  virtual void pointerUp(const PointerData&) {}
  virtual void click(const PointerData&) {}
};

}  // namespace cb

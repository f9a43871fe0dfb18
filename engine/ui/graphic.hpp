#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

template <class C>
class ClassBuilder;

/// Something drawn in its object's rectangle. A graphic is drawn, and caught by pointers
/// when it is a raycast target, while it is enabled on an object active in the hierarchy;
/// its enabled switch is the drawing switch, apart from the object's active flag. A bare
/// Graphic draws nothing: an invisible touch area.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  /// `color` times the tint that a button gives it.
  Color drawColor() const;
  void setTint(Color tint) { tint_ = tint; }

 private:
  Color tint_ = Color::white();
};

}  // namespace cb

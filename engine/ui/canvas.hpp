#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/layout.hpp"

namespace cb {

/// The root of a user interface: its widgets are laid out in canvas units, a reference
/// resolution scaled to the screen. The scale follows the screen's width (match 0), its
/// height (match 1) or a mix of both in log space.
class Canvas final : public Behaviour {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order are drawn over and take pointers before lower ones; ties
  /// go by hierarchy order.
  int sortOrder = 0;

  /// Screen pixels per canvas unit.
  float scale() const;
  /// The screen in canvas units.
  Vec2 size() const;
  Frame frame() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace cb

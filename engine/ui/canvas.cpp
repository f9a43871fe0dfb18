/*
 * Derives the canvas scale from the current screen size at every call, and adds the canvas to the
 * UiSystem while it is enabled.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {

float Canvas::scale() const {
  const Vec2 screen = world().service<UiSystem>().screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float match = clamp01(matchWidthOrHeight);
  // Mixing in log space keeps a 2× wider and 2× shorter screen at scale 1.
  const float logW = std::log2(screen.x / referenceResolution.x);
  // For a 2560 × 720 screen and a 1280 × 720 reference, the logs are 1 and 0; match 0.5 mixes them
  // to 0.5, giving a scale of about 1.41.
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lerp(logW, logH, match));
}

Vec2 Canvas::size() const { return world().service<UiSystem>().screenSize() / scale(); }

Frame Canvas::frame() const {
  return layout::canvas(scale(), world().service<UiSystem>().screenSize());
}

void Canvas::onEnable() {
  // Only reported here: the canvas is still added, because scale() falls back to 1 for such a
  // resolution.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
    logError("'", object().path(), "': canvas reference resolution ", referenceResolution.x, "x",
             referenceResolution.y, " is not positive; drawing at scale 1");
  world().service<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
  // Looks the service up without requiring it, so disabling a canvas does nothing when there is no
  // UiSystem.
  if (UiSystem* ui = world().findService<UiSystem>()) ui->removeCanvas(*this);
}

CB_REGISTER(Canvas) {
  CB_FIELD(c, referenceResolution);
  CB_FIELD(c, matchWidthOrHeight);
  CB_FIELD(c, sortOrder);
}

}  // namespace cb

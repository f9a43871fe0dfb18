/*
 * Signs flares in to and out of the world's DrawList as they are enabled and disabled, and
 * registers their fields.
 */
#include "engine/render/components/lens_flare.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

void LensFlare::onEnable() { world().service<DrawList>().flares.add(this); }

void LensFlare::onDisable() {
  // Without a list there is nothing to leave.
  if (DrawList* list = world().findService<DrawList>()) list->flares.remove(this);
}

CB_REGISTER(LensFlare) {
  CB_FIELD(c, color);
  CB_FIELD(c, brightness);
  CB_FIELD(c, size);
  CB_FIELD(c, atNight);
}

}  // namespace cb

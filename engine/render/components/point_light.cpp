/*
 * Keeps enabled point lights in their world's DrawList: enabling adds the light, and disabling
 * removes it when there is still a list to remove it from.
 */
#include "engine/render/components/point_light.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

void PointLight::onEnable() { world().service<DrawList>().pointLights.add(this); }

void PointLight::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->pointLights.remove(this);
}

CB_REGISTER(PointLight) {
  CB_FIELD(c, color);
  CB_FIELD(c, intensity);
  CB_FIELD(c, range);
  CB_FIELD(c, spotAngle);
  CB_FIELD(c, atNight);
}

}  // namespace cb

/*
 * Signs lights and render settings in to the world's DrawList while they are enabled, and
 * registers their fields. The list takes the first of each as the sun and the environment, so the
 * order of enabling matters when there are several.
 */
#include "engine/render/components/light.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

void Light::onEnable() { world().service<DrawList>().lights.add(this); }

void Light::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->lights.remove(this);
}

void RenderSettings::onEnable() { world().service<DrawList>().settings.add(this); }

void RenderSettings::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->settings.remove(this);
}

CB_REGISTER(Light) {
  CB_FIELD(c, color);
  CB_FIELD(c, intensity);
  CB_FIELD(c, shadows);
  CB_FIELD(c, shadowStrength);
  CB_FIELD(c, shadowDistance);
}

// These fields are inherited from Environment; one added there needs its own line here to be
// registered.
CB_REGISTER(RenderSettings) {
  CB_FIELD(c, skyColor);
  CB_FIELD(c, ambientSky);
  CB_FIELD(c, ambientGround);
  CB_FIELD(c, ambientIntensity);
  CB_FIELD(c, fog);
  CB_FIELD(c, fogColor);
  CB_FIELD(c, fogStart);
  CB_FIELD(c, fogEnd);
  CB_FIELD(c, nightLights);
  CB_FIELD(c, wetness);
  CB_FIELD(c, rain);
}

}  // namespace cb

/*
 * Keeps the world's DrawList in step with which lights and render settings are enabled, and
 * registers the fields of both types by name. Each object adds a pointer to itself on enabling and
 * removes that same pointer on disabling, so the list holds entries without owning them.
 */
#include "engine/render/light.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/draw_list.hpp"

namespace cb {

void Light::onEnable() { world().service<DrawList>().lights.add(this); }

void Light::onDisable() {
  // The list is looked up with findService and may be null; then there is nothing to leave.
  if (DrawList* list = world().findService<DrawList>()) list->lights.remove(this);
}

void RenderSettings::onEnable() { world().service<DrawList>().settings.add(this); }

void RenderSettings::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->settings.remove(this);
}

CB_REGISTER(Light) {
  c.field("color", &Light::color);
  c.field("intensity", &Light::intensity);
  c.field("shadows", &Light::shadows);
  c.field("shadowStrength", &Light::shadowStrength);
  c.field("shadowDistance", &Light::shadowDistance);
}

CB_REGISTER(RenderSettings) {
  c.field("skyColor", &RenderSettings::skyColor);
  c.field("ambientSky", &RenderSettings::ambientSky);
  c.field("ambientGround", &RenderSettings::ambientGround);
  c.field("ambientIntensity", &RenderSettings::ambientIntensity);
  c.field("fog", &RenderSettings::fog);
  c.field("fogColor", &RenderSettings::fogColor);
  c.field("fogStart", &RenderSettings::fogStart);
  c.field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace cb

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
  c.field("color", &Light::color);
  c.field("intensity", &Light::intensity);
  c.field("shadows", &Light::shadows);
  c.field("shadowStrength", &Light::shadowStrength);
  c.field("shadowDistance", &Light::shadowDistance);
}

namespace {
// The environment's fields belong to its base; the component is what the scene sets them on.
template <class T>
void environmentField(ClassBuilder<RenderSettings>& c, const char* name, T Environment::*member) {
  c.field<T, RenderSettings>(name, member);
}
}  // namespace

CB_REGISTER(RenderSettings) {
  environmentField(c, "skyColor", &Environment::skyColor);
  environmentField(c, "ambientSky", &Environment::ambientSky);
  environmentField(c, "ambientGround", &Environment::ambientGround);
  environmentField(c, "ambientIntensity", &Environment::ambientIntensity);
  environmentField(c, "fog", &Environment::fog);
  environmentField(c, "fogColor", &Environment::fogColor);
  environmentField(c, "fogStart", &Environment::fogStart);
  environmentField(c, "fogEnd", &Environment::fogEnd);
}

}  // namespace cb

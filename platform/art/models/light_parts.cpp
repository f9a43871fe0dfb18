/*
 * Puts glow sprites and point lights into named slots of a model. Both functions first look for
 * the component on the slot's object and return that object untouched if it is there, so settings
 * made earlier win over the arguments and no second component is added.
 */
#include "platform/art/models/light_parts.hpp"

#include "engine/core/object.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/point_light.hpp"

namespace cb::light_parts {

Object& glow(Object& root, const char* name, Vec3 at, Color color, float size, bool atNight) {
  Object& o = kit::slot(root, name, at);
  if (o.getComponent<LensFlare>()) return o;
  auto& flare = o.addComponent<LensFlare>();
  flare.color = color;
  flare.size = size;
  flare.atNight = atNight;
  return o;
}

Object& light(Object& root, const char* name, Vec3 at, Vec3 euler, Color color, float intensity,
              float range, float spotAngle) {
  Object& o = kit::slot(root, name, at, euler);
  if (o.getComponent<PointLight>()) return o;
  auto& l = o.addComponent<PointLight>();
  l.color = color;
  l.intensity = intensity;
  l.range = range;
  l.spotAngle = spotAngle;
  return o;
}

}  // namespace cb::light_parts

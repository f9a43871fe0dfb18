/*
 * Provides the steps from which models are put together: style values with their fallbacks,
 * materials, and child objects placed under a parent. pivot creates and places a child, part adds
 * a renderer to one, and bevel is a turned box part; slot first looks for an existing child and
 * falls back to pivot.
 */
#include "engine/render/meshes/model_kit.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/components/mesh_renderer.hpp"

namespace cb {

Vec3 ModelStyle::sizeOr(Vec3 fallback) const {
  return {size.x > 0 ? size.x : fallback.x, size.y > 0 ? size.y : fallback.y,
          size.z > 0 ? size.z : fallback.z};
}

int ModelStyle::pick(int count, int shift) const {
  // An empty list also gives 0, so the caller must not index it with the result.
  if (count <= 0) return 0;
  // Adding in 64 bits avoids overflow. % keeps the sign, so -1 of 5 stays -1 and is then moved to
  // 4.
  const std::int64_t n = count, i = (std::int64_t{variant} + shift) % n;
  return static_cast<int>(i < 0 ? i + n : i);
}

namespace kit {

Material paint(Color color, float emission) {
  Material m;
  m.color = color;
  m.emission = emission;
  return m;
}

Material textured(Color color, std::string_view texture, Vec2 tiling, bool worldUV) {
  Material m;
  m.color = color;
  m.texture = std::string(texture);
  m.textureTiling = tiling;
  m.worldUV = worldUV;
  return m;
}

Object& pivot(Object& parent, std::string name, Vec3 position, Vec3 euler) {
  Object& o = parent.scene().createObject(std::move(name), &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  return o;
}

Object& slot(Object& parent, std::string name, Vec3 position, Vec3 euler) {
  // Only direct children are searched, and the first match wins. Its scale and components stay as
  // they are.
  for (Object* c : parent.children())
    if (c->name() == name) {
      c->transform().setLocalPosition(position);
      c->transform().setLocalEulerAngles(euler);
      return *c;
    }
  return pivot(parent, std::move(name), position, euler);
}

Object& part(Object& parent, std::string name, std::string_view mesh, Vec3 position, Vec3 scale,
             const Material& material, Vec3 euler) {
  Object& o = pivot(parent, std::move(name), position, euler);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::string(mesh);
  r.material() = material;
  // Glowing parts are lights, not solids.
  r.castShadows = material.emission < 0.5f;
  return o;
}

Object& bevel(Object& parent, std::string name, Vec3 corner, int axis, float length, float depth,
              const Material& material) {
  // A square bar turned by 45° reaches half its diagonal along each face, so the side is depth ×
  // √2: depth 0.1 needs about 0.141.
  const float side = depth * std::numbers::sqrt2_v<float>;
  Vec3 scale{side, side, side}, euler;
  if (axis == 0) scale.x = length, euler.x = 45;
  if (axis == 1) scale.y = length, euler.y = 45;
  if (axis == 2) scale.z = length, euler.z = 45;
  return part(parent, std::move(name), "box", corner, scale, material, euler);
}

}  // namespace kit
}  // namespace cb

#pragma once

// The kit that model builders share: the look a model is asked for, and parts made of the
// built-in meshes.

#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/meshes/material.hpp"

namespace cb {

class Object;

/// What a model is asked to look like. A colour with alpha 0 means the model's own choice.
struct ModelStyle {
  /// The most storeys a building model takes; more are refused.
  static constexpr int kMaxFloors = 60;

  Color color = Color::clear();
  /// Any int: models pick from their own lists by it, wrapping round.
  int variant = 0;
  /// Metres; zero parts take the model's default.
  Vec3 size;
  int floors = 0;

  /// `color`, or `fallback` when none was asked for.
  Color colorOr(Color fallback) const { return color.a > 0 ? color : fallback; }
  /// `size`, with each zero part taken from `fallback`.
  Vec3 sizeOr(Vec3 fallback) const;
  /// `floors` when within 1..kMaxFloors, else `fallback`.
  int floorsOr(int fallback) const {
    return floors > 0 && floors <= kMaxFloors ? floors : fallback;
  }
  /// `variant` plus `shift`, wrapped into 0..count-1 without overflowing.
  int pick(int count, int shift = 0) const;
};

/// Builds a model as children of `root`, standing on the ground (y = 0) at the root's origin,
/// facing +Z with +X on its right.
using ModelBuilder = void (*)(Object& root, const ModelStyle& style);

namespace kit {

Material paint(Color color, float emission = 0);
Material textured(Color color, std::string_view texture, Vec2 tiling, bool worldUV = false);

/// A child with a renderer: the mesh at a local position and Euler angles (degrees), scaled.
Object& part(Object& parent, std::string name, std::string_view mesh, Vec3 position, Vec3 scale,
             const Material& material, Vec3 euler = {});
/// A child with nothing drawn: a joint that animations and vehicle code turn.
Object& pivot(Object& parent, std::string name, Vec3 position, Vec3 euler = {});
/// A named joint that game code and scene fields reach by path ("WheelFL", "LightBlue"): the
/// child of that name the scene already holds, moved into place, else a new pivot. Scene
/// fields are resolved before models build, so a scene names such a part by writing it.
Object& slot(Object& parent, std::string name, Vec3 position, Vec3 euler = {});
/// A bar rotated 45° about `axis` (0 x, 1 y, 2 z), centred on an inner corner, that turns
/// the sharp edge of two boxes into a bevel `depth` deep on each face.
Object& bevel(Object& parent, std::string name, Vec3 corner, int axis, float length, float depth,
              const Material& material);

}  // namespace kit
}  // namespace cb

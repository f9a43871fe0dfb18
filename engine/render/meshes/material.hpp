#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace cb {

/// How a surface looks: a colour, a procedural texture by name (textures.hpp) placed by
/// tiling and offset (uv × tiling + offset; game code scrolls the offset), and how much it
/// glows by itself.
struct Material {
  Color color = Color::white();
  std::string texture;
  Vec2 textureOffset;
  Vec2 textureTiling{1, 1};
  /// Texture coordinates in metres of the object's own size (tiling then counts repeats per
  /// metre), so walls and roads of any size keep their texel size.
  bool worldUV = false;
  /// 0: lit by the scene; 1: its colour at full brightness, unlit and unfogged by shadow.
  float emission = 0;
  /// The share of the windows of a "windows" texture that are lit at night, 0 to 1.
  float litWindows = 0;
};

}  // namespace cb

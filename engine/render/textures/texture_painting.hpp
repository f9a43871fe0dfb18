#pragma once

// Helpers shared by the texture generators: tileable noise and per-texel painting in texture
// coordinates (u right, v up, both 0..1 over the picture).

#include <cstdint>

#include "engine/render/textures/pixmap.hpp"

namespace cb::paint {

/// A repeatable pseudo-random value in 0..1 for a lattice point.
float hash(int x, int y, int seed);
/// Smooth value noise in 0..1 that repeats every `period` cells across the unit square.
float noise(float u, float v, int period, int seed);

/// Calls `shade(u, v)` for every texel, which returns the texel's colour.
template <class F>
void shade(Pixmap& p, F&& shade) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(p.width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(p.height);
      p.set(x, y, shade(u, v));
    }
}

/// Grey level `g` as a colour with tint mask `tint`.
inline Color grey(float g, float tint = 1) { return {g, g, g, tint}; }
/// Distance of `x` from the nearest multiple of `period`.
float fromGrid(float x, float period);

}  // namespace cb::paint

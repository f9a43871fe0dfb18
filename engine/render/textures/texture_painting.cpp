/*
 * Computes repeatable lattice values, smooth noise blended from them, and distances to evenly
 * spaced grid lines, without any stored state.
 */
#include "engine/render/textures/texture_painting.hpp"

#include <algorithm>
#include <cmath>

namespace cb::paint {

float hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

float noise(float u, float v, int period, int seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // Wrapping the lattice indices joins opposite edges: with period 8, index 8 reads 0 and index -1
  // reads 7.
  auto at = [&](int i, int j) {
    const int wrap = period > 0 ? period : 1;
    return hash(((i % wrap) + wrap) % wrap, ((j % wrap) + wrap) % wrap, seed);
  };
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float top = lerp(at(x0, y0), at(x0 + 1, y0), sx);
  const float bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return lerp(top, bottom, sy);
}

// fmod keeps the sign of x, so negatives move up one period: -0.05 with period 0.25 gives 0.2,
// then 0.05.
float fromGrid(float x, float period) {
  const float r = std::fmod(x, period);
  const float m = r < 0 ? r + period : r;
  return std::min(m, period - m);
}

}  // namespace cb::paint

/*
 * Converts between float colours and the bytes of a picture; both fills go through set(), which
 * needs coordinates inside the picture.
 */
#include "engine/render/textures/pixmap.hpp"

#include <algorithm>

namespace cb {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, stored as
// 255.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void Pixmap::set(int x, int y, Color c) {
  std::uint8_t* p = at(x, y);
  p[0] = byte(c.r);
  p[1] = byte(c.g);
  p[2] = byte(c.b);
  p[3] = byte(c.a);
}

Color Pixmap::get(int x, int y) const {
  const std::uint8_t* p = at(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Pixmap::fill(Color c) { fillRect(0, 0, width, height, c); }

void Pixmap::fillRect(int x0, int y0, int x1, int y1, Color c) {
  // A rectangle wholly outside the picture ends up with an empty range and paints nothing.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, width), y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) set(x, y, c);
}

}  // namespace cb

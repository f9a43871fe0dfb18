#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

/// An RGBA8 picture made on the CPU, rows from the top.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Pixmap() = default;
  Pixmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 255) {}

  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  /// Colour channels 0..1; alpha is the tint mask (see textures.hpp).
  void set(int x, int y, Color c);
  Color get(int x, int y) const;
  void fill(Color c);
  /// Fills the rectangle [x0, x1) × [y0, y1), clipped to the picture.
  void fillRect(int x0, int y0, int x1, int y1, Color c);
};

}  // namespace cb

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace cb::gl {

/// Square cells of a square depth map, each marked or not: where the frame's shadow map may
/// differ from the map kept between frames, because something that moves cast there.
class ShadowCells {
 public:
  static constexpr int kCell = 16;  // texels

  explicit ShadowCells(int mapSize);

  void clear();
  /// Every cell: the whole map may differ.
  void fill();
  /// The cells under the square that holds a disc of `radius` round `centre`, both in
  /// normalised device coordinates of the map; what lies off the map marks nothing.
  void mark(Vec2 centre, float radius);
  /// The marked cells as runs along each row: x0, y0, x1, y1 in normalised device coordinates.
  void runs(std::vector<Vec4>& out) const;
  bool marked(int column, int row) const {
    return cells_[static_cast<std::size_t>(row * side_ + column)] != 0;
  }
  int side() const { return side_; }

 private:
  int side_;
  std::vector<std::uint8_t> cells_;
};

}  // namespace cb::gl

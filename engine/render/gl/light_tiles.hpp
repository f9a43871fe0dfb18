#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace cb::gl {

/// Which of a picture's point lights may reach each square tile of it: a bit per light, set
/// where the light's sphere can cover a pixel of the tile. The mesh shader asks only those
/// lights, so a pixel far from every lamp pays for none of them.
class LightTiles {
 public:
  static constexpr int kTile = 32;  // pixels; a multiple of the blocks a rasteriser shades

  /// Clears every tile of a `width` × `height` picture.
  void reset(int width, int height);
  /// Sets bit `light` in every tile that the sphere may cover, seen through `viewProjection`.
  void addSphere(int light, Vec3 centre, float range, const Mat4& viewProjection);
  /// The same for a spot: what lies within `range` of `apex` and `halfAngle` of `axis` (unit).
  void addCone(int light, Vec3 apex, Vec3 axis, float range, float halfAngle,
               const Mat4& viewProjection);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// Row by row from the picture's bottom, as the window's pixel rows run.
  const std::vector<std::uint32_t>& masks() const { return masks_; }
  std::uint32_t at(int column, int row) const {
    return masks_[static_cast<std::size_t>(row * columns_ + column)];
  }

 private:
  /// Sets the bit in the tiles under the points' outline, or in all where one is behind the eye.
  void addHull(int light, const Vec3* points, int count, const Mat4& viewProjection);

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> masks_;
};

}  // namespace cb::gl

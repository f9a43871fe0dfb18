#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace cb::gl {

/// A coarse picture of how far away the big boxes in view (buildings, the bus) leave nothing to
/// be seen, so that parts wholly behind them are not drawn. It only ever errs towards drawing:
/// a cell holds a depth only where one face of a box covers all of it, and the farthest depth
/// that face has in the cell.
class OcclusionGrid {
 public:
  static constexpr int kCell = 8;  // pixels

  /// Empties the grid of a `width` × `height` picture seen through `viewProjection` from `eye`.
  void reset(int width, int height, const Mat4& viewProjection, Vec3 eye);
  /// Adds the box that `model` makes of the cube of half side `half` round the origin, as far
  /// as it lies beyond the near plane. A box reaching past the far plane adds nothing.
  void addBox(const Mat4& model, float half);
  /// Whether all of the box that `model` makes of the one of half sides `half` round the
  /// origin lies behind what the grid holds.
  bool hides(const Mat4& model, Vec3 half) const;

 private:
  /// A convex polygon of up to five points in normalised device coordinates, with the inverse
  /// of their distance along the view in z.
  void addFace(const Vec3* corners, int count);

  Mat4 viewProjection_;
  Vec3 eye_;
  int columns_ = 0, rows_ = 0;
  float cellWidth_ = 1, cellHeight_ = 1;  // in normalised device coordinates
  // Per cell, the inverse of the distance along the view beyond which nothing shows; 0 where
  // nothing is held.
  std::vector<float> depth_;
};

}  // namespace cb::gl

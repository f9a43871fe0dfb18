#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

/// A flat shape for sprites, known by its signed distance (negative inside) at every point of
/// the square from (-1, -1) to (1, 1), y up. Built from primitives, moved, turned, grown and
/// combined: `a | b` is both, `a - b` is a with b cut out, `a & b` is where they overlap.
/// Shapes are small immutable trees, cheap to copy.
class VectorShape {
 public:
  /// The empty shape: everywhere outside.
  VectorShape() = default;

  static VectorShape circle(Vec2 centre, float radius);
  /// `half` is half the size; corners rounded by `cornerRadius`.
  static VectorShape box(Vec2 centre, Vec2 half, float cornerRadius = 0);
  /// A line from `a` to `b`, `width` thick, with round ends.
  static VectorShape line(Vec2 a, Vec2 b, float width);
  /// The area inside a closed outline (any winding, no self-crossings).
  static VectorShape polygon(std::vector<Vec2> points);
  /// A band `width` thick along a circle, from `fromDegrees` counter-clockwise to `toDegrees`
  /// (0 points along +x), with round ends.
  static VectorShape arc(Vec2 centre, float radius, float width, float fromDegrees,
                         float toDegrees);

  VectorShape moved(Vec2 by) const;
  /// Turned counter-clockwise about the origin.
  VectorShape rotated(float degrees) const;
  /// Grown outward by `by` (rounding its corners); a negative value shrinks it.
  VectorShape grown(float by) const;
  /// A band `width` thick centred on the edge.
  VectorShape outline(float width) const;

  friend VectorShape operator|(const VectorShape& a, const VectorShape& b);
  friend VectorShape operator-(const VectorShape& a, const VectorShape& b);
  friend VectorShape operator&(const VectorShape& a, const VectorShape& b);

  /// Signed distance from `p` to the edge, in the square's units.
  float distance(Vec2 p) const;

 private:
  struct Node;
  explicit VectorShape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  static VectorShape make(Node node);

  std::shared_ptr<const Node> node_;
};

}  // namespace cb

/*
 * Builds shapes as trees of immutable nodes and answers how far a point lies from the edge,
 * negative inside and positive outside. The factories make leaves; the operators and modifiers
 * wrap existing nodes, which are shared rather than copied. distance() walks the tree afresh for
 * each point, so its cost grows with the number of nodes. An empty shape has no node and counts as
 * infinitely far away in practice.
 */
#include "engine/ui/vector_shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cb {

namespace {

constexpr float kFar = std::numeric_limits<float>::max();

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float span = dot(ba, ba);
  // h is the nearest point's place along the segment, held within its ends. A segment of no length
  // is treated as the point a.
  const float h = span > 0 ? std::clamp(dot(pa, ba) / span, 0.0f, 1.0f) : 0;
  return (pa - ba * h).length();
}

// Turns counterclockwise about the origin, with y up.
Vec2 turn(Vec2 p, float degrees) {
  const float r = degrees * kTwoPi / 360, c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Distance to the nearest edge, negative where a ray to +x crosses the outline an odd number
// of times.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float nearest = kFar;
  bool inside = false;
  // j trails i by one and starts at the last vertex, so the first edge closes the outline.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    nearest = std::min(nearest, segmentDistance(p, v[j], v[i]));
    // Counting only one end as above the ray makes a crossing at a shared vertex count once. It
    // also skips horizontal edges, which would divide by zero below.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < v[j].x + (p.y - v[j].y) * (v[i].x - v[j].x) / (v[i].y - v[j].y))
      inside = !inside;
  }
  return inside ? -nearest : nearest;
}

float arcDistance(Vec2 p, Vec2 centre, float radius, float width, float from, float to) {
  const Vec2 q = p - centre;
  // Wraps into 0 up to 360, as fmod keeps the sign: from 350 to 20 is -330, which becomes a sweep
  // of 30.
  const float sweep = std::fmod(std::fmod(to - from, 360.0f) + 360.0f, 360.0f);
  const float angle = std::atan2(q.y, q.x) * 360 / kTwoPi;
  const float along = std::fmod(std::fmod(angle - from, 360.0f) + 360.0f, 360.0f);
  // Within the sweep the nearest point lies on the ring itself; beyond it, one of the two end
  // points is nearest, which gives round ends.
  if (along <= sweep) return std::abs(q.length() - radius) - width / 2;
  const Vec2 start = turn({radius, 0}, from), end = turn({radius, 0}, from + sweep);
  return std::min((q - start).length(), (q - end).length()) - width / 2;
}

}  // namespace

// One tree node; kind decides which fields mean something. The factories use designated
// initialisers, so their order must match the order of the members here.
struct VectorShape::Node {
  enum class Kind { Circle, Box, Line, Polygon, Arc, Both, Cut, Overlap, Move, Turn, Grow, Band };
  Kind kind = Kind::Circle;
  // a is a centre, a line's start or a move's offset; b is a box's half size or a line's end.
  Vec2 a{}, b{};
  // r is a radius, a corner radius, a turn in degrees or an amount of growth.
  float r = 0, width = 0, from = 0, to = 0;
  std::vector<Vec2> points{};
  std::shared_ptr<const Node> first{}, second{};

  float distance(Vec2 p) const {
    switch (kind) {
      case Kind::Circle: return (p - a).length() - r;
      case Kind::Box: {
        // Measures from an inner box shrunk by the corner radius, which the last step adds back.
        // With half size (1, 0.5) and radius 0.2, the point (1.3, 0) gives q = (0.5, -0.3) and a
        // distance of 0.5 - 0.2 = 0.3.
        const Vec2 q{std::abs(p.x - a.x) - (b.x - r), std::abs(p.y - a.y) - (b.y - r)};
        const Vec2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return out.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
      }
      case Kind::Line: return segmentDistance(p, a, b) - width / 2;
      case Kind::Polygon: return polygonDistance(p, points);
      case Kind::Arc: return arcDistance(p, a, r, width, from, to);
      case Kind::Both: return std::min(first->distance(p), second->distance(p));
      // Negating the second distance swaps its inside and outside, so only points outside it
      // remain.
      case Kind::Cut: return std::max(first->distance(p), -second->distance(p));
      case Kind::Overlap: return std::max(first->distance(p), second->distance(p));
      // Moves the sample point the opposite way instead of the shape; Turn does likewise with the
      // angle.
      case Kind::Move: return first->distance(p - a);
      case Kind::Turn: return first->distance(turn(p, -r));
      case Kind::Grow: return first->distance(p) - r;
      // The band is centred on the edge, half its width on either side.
      case Kind::Band: return std::abs(first->distance(p)) - width / 2;
    }
    return kFar;
  }
};

VectorShape VectorShape::circle(Vec2 centre, float radius) {
  return make(Node{.kind = Node::Kind::Circle, .a = centre, .r = radius});
}

VectorShape VectorShape::box(Vec2 centre, Vec2 half, float cornerRadius) {
  // A radius above the shorter half side would make the inner box negative in size.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  return make(Node{.kind = Node::Kind::Box, .a = centre, .b = half, .r = r});
}

VectorShape VectorShape::line(Vec2 a, Vec2 b, float width) {
  return make(Node{.kind = Node::Kind::Line, .a = a, .b = b, .width = width});
}

VectorShape VectorShape::polygon(std::vector<Vec2> points) {
  // Fewer than three points enclose no area and give the empty shape.
  if (points.size() < 3) return {};
  return make(Node{.kind = Node::Kind::Polygon, .points = std::move(points)});
}

VectorShape VectorShape::arc(Vec2 centre, float radius, float width, float fromDegrees,
                             float toDegrees) {
  return make(Node{.kind = Node::Kind::Arc,
                   .a = centre,
                   .r = radius,
                   .width = width,
                   .from = fromDegrees,
                   .to = toDegrees});
}

VectorShape VectorShape::make(Node node) {
  return VectorShape(std::make_shared<const Node>(std::move(node)));
}

VectorShape VectorShape::moved(Vec2 by) const {
  if (!node_) return *this;
  return make(Node{.kind = Node::Kind::Move, .a = by, .first = node_});
}

VectorShape VectorShape::rotated(float degrees) const {
  if (!node_) return *this;
  return make(Node{.kind = Node::Kind::Turn, .r = degrees, .first = node_});
}

VectorShape VectorShape::grown(float by) const {
  if (!node_) return *this;
  return make(Node{.kind = Node::Kind::Grow, .r = by, .first = node_});
}

VectorShape VectorShape::outline(float width) const {
  if (!node_) return *this;
  return make(Node{.kind = Node::Kind::Band, .width = width, .first = node_});
}

VectorShape operator|(const VectorShape& a, const VectorShape& b) {
  using Node = VectorShape::Node;
  // An empty side adds nothing to a union, so the other is returned without a new node.
  if (!a.node_) return b;
  if (!b.node_) return a;
  return VectorShape::make(Node{.kind = Node::Kind::Both, .first = a.node_, .second = b.node_});
}

VectorShape operator-(const VectorShape& a, const VectorShape& b) {
  using Node = VectorShape::Node;
  // Cutting with an empty shape, or from one, leaves a as it is.
  if (!a.node_ || !b.node_) return a;
  return VectorShape::make(Node{.kind = Node::Kind::Cut, .first = a.node_, .second = b.node_});
}

VectorShape operator&(const VectorShape& a, const VectorShape& b) {
  using Node = VectorShape::Node;
  // Nothing can overlap an empty shape, so the result is empty.
  if (!a.node_ || !b.node_) return {};
  return VectorShape::make(Node{.kind = Node::Kind::Overlap, .first = a.node_, .second = b.node_});
}

float VectorShape::distance(Vec2 p) const { return node_ ? node_->distance(p) : kFar; }

}  // namespace cb

#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.hpp"

namespace cb {

/// A static triangle mesh: roads, kerbs, ramps, level geometry. Triangles come from
/// `vertices` (three per triangle, object space) or, when `shape` names one, from a helper
/// built to `size`: "box", "ramp" (a wedge rising along +z to size.y), or "road" (a flat strip
/// size.x wide and size.z long with a kerb size.y high along each side). It is always static,
/// even under a Rigidbody.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::string shape;
  Vec3 size{10, 0.15f, 10};

  /// Triangle lists of the helper shapes, centred on the origin in x and z, base at y = 0
  /// (the box is centred in y too).
  static std::vector<Vec3> boxTriangles(Vec3 size);
  static std::vector<Vec3> rampTriangles(Vec3 size);
  static std::vector<Vec3> roadTriangles(Vec3 size);

  /// Width of the kerbs of a road.
  static constexpr float kKerbWidth = 0.3f;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool staticOnly() const override { return true; }

 private:
  // The shape keeps pointers into its mesh; each built shape owns its own copy.
  class Shape;
};

}  // namespace cb

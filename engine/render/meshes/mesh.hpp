#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

/// Triangles with one normal per face (the flat-shaded look). Each triangle a, b, c has the
/// outward normal cross(b - a, c - a).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
  /// Adds a triangle with its own vertices and face normal.
  void addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc);
  /// Adds a planar quad a-b-c-d, in the same turning order, as two triangles.
  void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);
};

/// The shapes every renderer draws, all centred on the origin and one unit across:
/// box 1×1×1; cylinder and cone along Y, height 1, diameter 1; sphere of diameter 1; capsule
/// along Y, height 2, diameter 1; plane 1×1 in XZ facing up; quad 1×1 in XY facing -Z (seen by
/// a camera looking along +Z); wedge: a 1×1 base rising to height 1 at +Z (a ramp).
enum class MeshKind : std::uint8_t {
  Box,
  Cylinder,
  Sphere,
  Capsule,
  Plane,
  Quad,
  Wedge,
  Cone,
  Count
};

inline constexpr std::size_t kMeshKindCount = static_cast<std::size_t>(MeshKind::Count);

/// "box", "cylinder", "sphere", "capsule", "plane", "quad", "wedge", "cone".
std::optional<MeshKind> meshKindFromName(std::string_view name);
std::string_view meshKindName(MeshKind kind);

namespace mesh {
MeshData box();
MeshData cylinder(int segments);
MeshData cone(int segments);
MeshData sphere(int rings, int segments);
MeshData capsule(int rings, int segments);
MeshData plane();
MeshData quad();
MeshData wedge();
}  // namespace mesh

/// The shared low-poly mesh of a kind, built on first use; `coarse`, the same shape with fewer
/// facets, for where it is drawn small.
const MeshData& builtinMesh(MeshKind kind, bool coarse = false);

}  // namespace cb

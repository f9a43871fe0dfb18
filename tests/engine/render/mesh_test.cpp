#include "engine/render/meshes/mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <tuple>

namespace {

using cb::MeshData;
using cb::MeshKind;
using cb::Vec3;

// Signed volume by the divergence theorem: positive only for a closed mesh wound outward.
float volume(const MeshData& m) {
  float v = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    v += cb::dot(a, cb::cross(b, c)) / 6;
  }
  return v;
}

struct Shape {
  MeshKind kind;
  const char* name;
  Vec3 extent;   // half size along each axis
  float volume;  // 0 for open surfaces
  float volumeTolerance;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shape& c, std::ostream* out) { *out << c.name; }

// Polygons fall a little short of their round shapes; the tolerances allow for that only.
const float kPi = std::numbers::pi_v<float>;
const Shape kShapes[] = {
    {MeshKind::Box, "box", {0.5f, 0.5f, 0.5f}, 1.0f, 1e-4f},
    {MeshKind::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}, kPi / 4, 0.04f},
    {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, kPi / 6, 0.08f},
    {MeshKind::Capsule, "capsule", {0.5f, 1.0f, 0.5f}, kPi / 4 + kPi / 6, 0.1f},
    {MeshKind::Wedge, "wedge", {0.5f, 0.5f, 0.5f}, 0.5f, 1e-4f},
    {MeshKind::Cone, "cone", {0.5f, 0.5f, 0.5f}, kPi / 12, 0.02f},
    {MeshKind::Plane, "plane", {0.5f, 0, 0.5f}, 0, 0},  // open surfaces
    {MeshKind::Quad, "quad", {0.5f, 0.5f, 0}, 0, 0},
};

// Each shape in its full detail and its coarse one.
class BuiltinMesh : public ::testing::TestWithParam<std::tuple<Shape, bool>> {
 protected:
  const Shape& shape() const { return std::get<0>(GetParam()); }
  bool coarse() const { return std::get<1>(GetParam()); }
  const MeshData& mesh() const { return cb::builtinMesh(shape().kind, coarse()); }
  // Fewer facets sag further inside the round shape they stand for.
  float sag() const { return coarse() ? 0.08f : 0.02f; }
};

TEST_P(BuiltinMesh, IsIndexedTrianglesWithFaceNormals) {
  const MeshData& m = mesh();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = cb::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(face.length(), 1e-6f) << "degenerate triangle " << i / 3;
    const Vec3 n = face.normalized();
    // Flat shading: every corner carries the face's own normal.
    for (const auto* v : {&a, &b, &c}) {
      EXPECT_NEAR(v->normal.length(), 1, 1e-4f);
      EXPECT_GT(cb::dot(v->normal, n), 0.9999f) << "triangle " << i / 3;
    }
  }
}

TEST_P(BuiltinMesh, FillsItsUnitBoundsAndNoMore) {
  const Shape& s = shape();
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto& v : mesh().vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_GE(v.uv.x, -1e-5f);
    EXPECT_LE(v.uv.x, 1 + 1e-5f);
    EXPECT_GE(v.uv.y, -1e-5f);
    EXPECT_LE(v.uv.y, 1 + 1e-5f);
  }
  // Round shapes touch their extent along Y exactly, along X and Z within a facet's sag.
  EXPECT_NEAR(hi.y, s.extent.y, 1e-5f);
  EXPECT_NEAR(lo.y, -s.extent.y, 1e-5f);
  for (float v : {hi.x, -lo.x, hi.z, -lo.z}) EXPECT_LE(v, 0.5f + 1e-5f);
  EXPECT_NEAR(hi.x, s.extent.x, sag());
  EXPECT_NEAR(hi.z, s.extent.z, sag());
}

// Solids are closed and wound outward; flat surfaces through the origin enclose nothing.
TEST_P(BuiltinMesh, EnclosesItsVolume) {
  const Shape& s = shape();
  const MeshData& m = mesh();
  EXPECT_NEAR(volume(m), s.volume, (coarse() ? 4 : 1) * s.volumeTolerance + 1e-6f);
  EXPECT_LE(volume(m), s.volume + 1e-4f);
}

TEST_P(BuiltinMesh, TheCoarseMeshHasFewerFacetsWhereTheShapeIsRound) {
  const Shape& s = shape();
  const std::size_t full = cb::builtinMesh(s.kind).triangleCount();
  const std::size_t coarse = cb::builtinMesh(s.kind, true).triangleCount();
  const bool round = s.kind == MeshKind::Cylinder || s.kind == MeshKind::Sphere ||
                     s.kind == MeshKind::Capsule || s.kind == MeshKind::Cone;
  if (round) {
    EXPECT_LE(coarse * 2, full);
  } else {
    EXPECT_EQ(coarse, full);
  }
}

TEST_P(BuiltinMesh, NameRoundTrips) {
  const Shape& s = shape();
  EXPECT_EQ(cb::meshKindFromName(s.name), s.kind);
  EXPECT_EQ(cb::meshKindName(s.kind), s.name);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BuiltinMesh,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Coarse" : "");
                         });

TEST(MeshNames, UnknownNamesGiveNothing) {
  for (const char* name : {"", "Box", "cube", "boxes", " box"})
    EXPECT_FALSE(cb::meshKindFromName(name).has_value()) << name;
}

TEST(FlatSurfaces, PlaneFacesUpAndQuadFacesMinusZ) {
  for (const auto& v : cb::builtinMesh(MeshKind::Plane).vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    EXPECT_EQ(v.position.y, 0);
  }
  for (const auto& v : cb::builtinMesh(MeshKind::Quad).vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
    // Seen along +Z, +X is on the right: u grows with x, v with y, so pictures read unmirrored.
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
  }
}

TEST(Wedge, RisesTowardsPlusZ) {
  for (const auto& v : cb::builtinMesh(MeshKind::Wedge).vertices)
    if (v.position.y > 0) {
      EXPECT_FLOAT_EQ(v.position.z, 0.5f);
    }
}

TEST(RoundShapes, MoreSegmentsComeCloserToTheCircle) {
  const float exact = kPi / 4;
  const float coarse = volume(cb::mesh::cylinder(6)), fine = volume(cb::mesh::cylinder(48));
  EXPECT_LT(coarse, fine);
  EXPECT_LT(exact - fine, 0.005f);
  EXPECT_EQ(cb::mesh::cylinder(6).triangleCount(), 6u * 4);  // top fan, two per side, bottom fan
}

TEST(BoxFaces, EachFaceMapsTheWholeTextureUnmirroredFromOutside) {
  const MeshData& m = cb::builtinMesh(MeshKind::Box);
  ASSERT_EQ(m.triangleCount(), 12u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // The texture's u and v directions on the face, from the uv gradient.
    const cb::Vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
    const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    const float det = d1.x * d2.y - d2.x * d1.y;
    ASSERT_NE(det, 0);
    const Vec3 du = (e1 * d2.y - e2 * d1.y) / det, dv = (e2 * d1.x - e1 * d2.x) / det;
    // Unmirrored as drawn (+X right of +Z): u × v points into the face, against its normal.
    EXPECT_LT(cb::dot(cb::cross(du, dv), a.normal), 0) << "triangle " << i / 3;
  }
}

}  // namespace

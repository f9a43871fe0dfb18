/*
 * Builds the built-in shapes as flat-shaded triangles and maps mesh kinds to and from their names.
 * Round shapes are a profile of radius and height that lathe turns about the Y axis; the others
 * write out their corners by hand. Both ways end in addTriangle and addQuad, which take the normal
 * from the order of the corners, so that order decides which side is the outside. builtinMesh
 * keeps one fine and one coarse copy of each shape and hands out references to them.
 */
#include "engine/render/meshes/mesh.hpp"

#include <array>
#include <cmath>

#include "engine/render/meshes/kind_names.hpp"

namespace cb {

namespace {

// The order must follow MeshKind, since a name's index is its enum value. Too many names fail to
// compile, but a missing one would leave an empty name at the end.
constexpr std::array<std::string_view, kMeshKindCount> kNames = {
    "box", "cylinder", "sphere", "capsule", "plane", "quad", "wedge", "cone"};

struct ProfilePoint {
  float radius;
  float y;
};

// Angle 0 points along +Z and a quarter turn along +X: radius 0.5 at 90° gives (0.5, y, 0).
Vec3 onRing(ProfilePoint p, float angle) {
  return {p.radius * std::sin(angle), p.y, p.radius * std::cos(angle)};
}

// Turns a profile (top to bottom) about the Y axis into flat facets. The shapes are convex
// around the origin, so a facet whose normal points at the origin is flipped.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData m;
  // v follows the length travelled along the profile rather than the height, so flat lids get
  // their share of the texture too. The cylinder's steps of 0.5, 1 and 0.5 add up to 2, which
  // gives v = 1, 0.75, 0.25, 0.
  std::vector<float> v(profile.size(), 1.0f);
  float total = 0;
  for (std::size_t i = 1; i < profile.size(); ++i)
    total += std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
  float run = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    run += std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
    v[i] = 1 - run / total;
  }
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint top = profile[i], bottom = profile[i + 1];
    for (int j = 0; j < segments; ++j) {
      const float a0 = step * static_cast<float>(j), a1 = step * static_cast<float>(j + 1);
      const float u0 = static_cast<float>(j) / static_cast<float>(segments);
      const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
      // Ring order; a pole collapses one edge, leaving a triangle.
      Vec3 p[4];
      Vec2 t[4];
      // Counts the corners put so far: 4 for a facet between two rings, 3 where one ring is a
      // pole.
      int n = 0;
      auto put = [&](Vec3 pos, Vec2 uv) { p[n] = pos, t[n] = uv, ++n; };
      put(onRing(top, a0), {u0, v[i]});
      put(onRing(bottom, a0), {u0, v[i + 1]});
      if (bottom.radius > 0) put(onRing(bottom, a1), {u1, v[i + 1]});
      if (top.radius > 0) put(onRing(top, a1), {u1, v[i]});
      // A quad uses its two diagonals, a triangle two of its edges. Only the sign matters here, as
      // the add functions work out the final normal again.
      const Vec3 normal =
          n == 4 ? cross(p[2] - p[0], p[3] - p[1]) : cross(p[1] - p[0], p[2] - p[0]);
      Vec3 centre;
      for (int k = 0; k < n; ++k) centre += p[k] / static_cast<float>(n);
      // Swapping the second corner with the last reverses the turning order and keeps the first in
      // place: 0, 1, 2, 3 becomes 0, 3, 2, 1. The texture coordinates must move with their
      // corners.
      if (dot(normal, centre) < 0) {
        std::swap(p[1], p[n - 1]);
        std::swap(t[1], t[n - 1]);
      }
      if (n == 4)
        m.addQuad(p[0], p[1], p[2], p[3], t[0], t[1], t[2], t[3]);
      else
        m.addTriangle(p[0], p[1], p[2], t[0], t[1], t[2]);
    }
  }
  return m;
}

// Quarter circle from the pole down to the equator, centred at height `centreY`.
void addCap(std::vector<ProfilePoint>& out, int rings, float centreY, bool top) {
  // The lower cap counts its angle backwards, from the equator to the pole, so that both caps join
  // into one top-to-bottom profile. With 2 rings the top runs 0°, 45°, 90° and the bottom 90°,
  // 45°, 0°.
  for (int r = 0; r <= rings; ++r) {
    const float a = std::numbers::pi_v<float> * 0.5f * static_cast<float>(top ? r : rings - r) /
                    static_cast<float>(rings);
    out.push_back({0.5f * std::sin(a), centreY + (top ? 0.5f : -0.5f) * std::cos(a)});
  }
}

}  // namespace

void MeshData::addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
  // Vertices are not shared between faces, because each carries the normal of its own face.
  const Vec3 n = cross(b - a, c - a).normalized();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, ua});
  vertices.push_back({b, n, ub});
  vertices.push_back({c, n, uc});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
  // The normal comes from a, b and c alone, so d must lie in their plane. The quad is split along
  // a-c: added after 4 vertices, its indices are 4, 5, 6 and 4, 6, 7.
  const Vec3 n = cross(b - a, c - a).normalized();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, ua});
  vertices.push_back({b, n, ub});
  vertices.push_back({c, n, uc});
  vertices.push_back({d, n, ud});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::optional<MeshKind> meshKindFromName(std::string_view name) {
  return kindFromName<MeshKind>(kNames, name);
}

std::string_view meshKindName(MeshKind kind) { return nameOfKind(kNames, kind); }

namespace mesh {

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  // One texture covers each whole face, with (0, 0) at the first corner listed; the coordinates
  // are reordered together with the corners when a face is reversed.
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Each face: bottom-left, bottom-right, top-right, top-left as seen from outside.
  const Vec3 faces[6][4] = {
      {{-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}},  // -X
      {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}},      // +X
      {{-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}},  // -Y
      {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}},      // +Y
      {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}},  // -Z
      {{h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}},      // +Z
  };
  // The drawing shows +X to the right of +Z, a mirror of the numbers' right-handed sense, so
  // a face listed anticlockwise as seen is clockwise in the numbers: add it reversed.
  for (const auto& f : faces) m.addQuad(f[0], f[3], f[2], f[1], uv[0], uv[3], uv[2], uv[1]);
  return m;
}

// The four profile points give lid, wall and base. With 14 segments that is 14 + 28 + 14 = 56
// triangles.
MeshData cylinder(int segments) {
  return lathe({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, segments);
}

MeshData cone(int segments) { return lathe({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, segments); }

// Points at equal angles from pole to pole; both counts must be above 0, as they are divided by. 7
// rings of 12 segments give two bands of 12 triangles and five of 24, 144 in all.
MeshData sphere(int rings, int segments) {
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
  }
  return lathe(profile, segments);
}

// The straight wall needs no points of its own: lathe joins the upper cap's last point, at y =
// 0.5, to the lower cap's first, at y = -0.5.
MeshData capsule(int rings, int segments) {
  std::vector<ProfilePoint> profile;
  addCap(profile, rings, 0.5f, true);
  addCap(profile, rings, -0.5f, false);
  return lathe(profile, segments);
}

// The corners turn so that the normal is +Y; u grows towards +X and v towards +Z.
MeshData plane() {
  MeshData m;
  m.addQuad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1}, {1, 1},
            {1, 0}, {0, 0});
  return m;
}

MeshData quad() {
  MeshData m;
  m.addQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0}, {0, 1},
            {1, 1}, {1, 0});
  return m;
}

MeshData wedge() {
  MeshData m;
  // Nothing flips a wrong face here as lathe does, so each corner order below must itself give an
  // outward normal; the slope's, for instance, points along (0, 1, -1).
  const float h = 0.5f;
  const Vec3 lf{-h, -h, -h}, rf{h, -h, -h}, lb{-h, -h, h}, rb{h, -h, h};  // base corners
  const Vec3 lt{-h, h, h}, rt{h, h, h};                                   // top edge at +Z
  m.addQuad(lf, rf, rb, lb, {0, 0}, {1, 0}, {1, 1}, {0, 1});              // base
  m.addQuad(lf, lt, rt, rf, {0, 0}, {0, 1}, {1, 1}, {1, 0});              // slope
  m.addQuad(rb, rt, lt, lb, {0, 0}, {0, 1}, {1, 1}, {1, 0});              // back
  m.addTriangle(lf, lb, lt, {0, 0}, {1, 0}, {1, 1});                      // -X side
  m.addTriangle(rf, rt, rb, {1, 0}, {0, 1}, {0, 0});                      // +X side
  return m;
}

}  // namespace mesh

// The first call builds both sets, whichever is asked for, and the references stay valid until the
// program ends. Both lists must follow the order of MeshKind. A kind past the table, such as
// Count, gets the box.
const MeshData& builtinMesh(MeshKind kind, bool coarse) {
  static const std::array<MeshData, kMeshKindCount> meshes = {
      mesh::box(),   mesh::cylinder(14), mesh::sphere(7, 12), mesh::capsule(4, 12),
      mesh::plane(), mesh::quad(),       mesh::wedge(),       mesh::cone(12)};
  static const std::array<MeshData, kMeshKindCount> coarseMeshes = {
      mesh::box(),   mesh::cylinder(7), mesh::sphere(4, 6), mesh::capsule(2, 6),
      mesh::plane(), mesh::quad(),      mesh::wedge(),      mesh::cone(6)};
  const auto i = static_cast<std::size_t>(kind);
  return (coarse ? coarseMeshes : meshes)[i < meshes.size() ? i : 0];
}

}  // namespace cb

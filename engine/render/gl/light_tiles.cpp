#include "engine/render/gl/light_tiles.hpp"

#include <algorithm>
#include <cmath>

namespace cb::gl {

void LightTiles::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  masks_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
}

void LightTiles::addSphere(int light, Vec3 centre, float range, const Mat4& viewProjection) {
  // The sphere lies within its box.
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] =
        centre + Vec3{i & 1 ? range : -range, i & 2 ? range : -range, i & 4 ? range : -range};
  addHull(light, corners, 8, viewProjection);
}

void LightTiles::addCone(int light, Vec3 apex, Vec3 axis, float range, float halfAngle,
                         const Mat4& viewProjection) {
  // The cone's end, a cap of the sphere, lies within a square slab from where the cone's side
  // meets the sphere out to the sphere itself.
  const float angle = std::clamp(halfAngle, 0.0f, 89.0f) * kDegToRad;
  const float across = range * std::sin(angle);
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
  const Vec3 u = cross(axis, helper).normalized() * across;
  const Vec3 v = cross(axis, u).normalized() * across;
  Vec3 points[9] = {apex};
  int n = 1;
  for (float along : {range * std::cos(angle), range})
    for (float su : {-1.0f, 1.0f})
      for (float sv : {-1.0f, 1.0f}) points[n++] = apex + axis * along + u * su + v * sv;
  addHull(light, points, n, viewProjection);
}

void LightTiles::addHull(int light, const Vec3* points, int count, const Mat4& viewProjection) {
  if (masks_.empty()) return;
  // Where every point is in front of the eye, their outline on screen holds the shape's; where
  // only some are, the shape may reach anywhere; where none are, nowhere.
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
  int behind = 0;
  for (int i = 0; i < count; ++i) {
    const Vec4 c = viewProjection * Vec4{points[i].x, points[i].y, points[i].z, 1};
    if (c.w <= 1e-4f) {
      ++behind;
      continue;
    }
    x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
    y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
  }
  if (behind == count) return;
  if (behind > 0) x0 = y0 = -1, x1 = y1 = 1;
  if (x1 < -1 || y1 < -1 || x0 > 1 || y0 > 1) return;
  auto tile = [](float ndc, int pixels, int tiles) {
    const float pixel = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(pixels);
    return std::clamp(static_cast<int>(pixel) / kTile, 0, tiles - 1);
  };
  const int c0 = tile(x0, width_, columns_), c1 = tile(x1, width_, columns_);
  const int r0 = tile(y0, height_, rows_), r1 = tile(y1, height_, rows_);
  const std::uint32_t bit = 1u << light;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) masks_[static_cast<std::size_t>(r * columns_ + c)] |= bit;
}

}  // namespace cb::gl

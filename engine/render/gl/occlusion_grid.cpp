#include "engine/render/gl/occlusion_grid.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace cb::gl {

namespace {

// The corners of a cube by their bits (x 1, y 2, z 4), and its faces as corners in turn.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// A point seen through the view: x and y in normalised device coordinates, and in z the
// inverse of its distance along the view, which runs evenly across a flat face as seen.
struct Seen {
  Vec3 point;
  bool inView;  // between the near and the far plane
};

Seen see(const Mat4& viewProjection, Vec3 p) {
  const Vec4 c = viewProjection * Vec4{p.x, p.y, p.z, 1};
  if (!(c.w > 0) || c.z < -c.w || c.z > c.w) return {{}, false};
  return {{c.x / c.w, c.y / c.w, 1 / c.w}, true};
}

// A depth held in a cell hides a part only if the part is nearer by less than this share.
constexpr float kMargin = 1e-4f;

}  // namespace

void OcclusionGrid::reset(int width, int height, const Mat4& viewProjection, Vec3 eye) {
  viewProjection_ = viewProjection;
  eye_ = eye;
  columns_ = (std::max(width, 1) + kCell - 1) / kCell;
  rows_ = (std::max(height, 1) + kCell - 1) / kCell;
  cellWidth_ = 2.0f * kCell / static_cast<float>(std::max(width, 1));
  cellHeight_ = 2.0f * kCell / static_cast<float>(std::max(height, 1));
  depth_.assign(static_cast<std::size_t>(columns_ * rows_), 0.0f);
}

void OcclusionGrid::addBox(const Mat4& model, float half) {
  std::array<Vec4, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p =
        model.transformPoint({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    const Vec4 c = viewProjection_ * Vec4{p.x, p.y, p.z, 1};
    if (c.z > c.w) return;  // past the far plane, which leaves it out of the picture
    corners[static_cast<std::size_t>(i)] = c;
  }
  const Vec3 centre = model.translation();
  for (int f = 0; f < 6; ++f) {
    // Only the faces towards the eye: together they cover all the box covers, and nearer.
    const int axis = f / 2;
    const Vec3 outward = Vec3{model.m[axis * 4], model.m[axis * 4 + 1], model.m[axis * 4 + 2]} *
                         (f % 2 ? half : -half);
    if (dot(outward, eye_ - (centre + outward)) <= 0) continue;
    // What lies before the near plane is not drawn, so hides nothing: the face is cut there.
    Vec3 seen[5];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
      const Vec4 p = corners[static_cast<std::size_t>(kFaces[f][k])];
      const Vec4 q = corners[static_cast<std::size_t>(kFaces[f][(k + 1) % 4])];
      const float dp = p.z + p.w, dq = q.z + q.w;
      if (dp >= 0) seen[count++] = {p.x / p.w, p.y / p.w, 1 / p.w};
      if ((dp >= 0) != (dq >= 0)) {
        const float t = dp / (dp - dq);
        const Vec4 r{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0, p.w + (q.w - p.w) * t};
        seen[count++] = {r.x / r.w, r.y / r.w, 1 / r.w};
      }
    }
    if (count >= 3) addFace(seen, count);
  }
}

void OcclusionGrid::addFace(const Vec3* q, int count) {
  // The inverse depth across the face, z = a x + b y + c, from its normal summed edge by edge,
  // which a short edge left by the cut does not throw off.
  Vec3 n, middle;
  for (int k = 0; k < count; ++k) {
    n += cross(q[k], q[(k + 1) % count]);
    middle += q[k] / static_cast<float>(count);
  }
  if (std::abs(n.z) < 1e-12f) return;  // seen edge on
  const float a = -n.x / n.z, b = -n.y / n.z, c = middle.z - a * middle.x - b * middle.y;
  const float turn = n.z > 0 ? 1.0f : -1.0f;  // which side of each edge is inside
  // Each edge as e(x, y) = ex x + ey y + e0, positive inside.
  float ex[5], ey[5], e0[5];
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (int k = 0; k < count; ++k) {
    const Vec3 p = q[k], r = q[(k + 1) % count];
    ex[k] = -turn * (r.y - p.y);
    ey[k] = turn * (r.x - p.x);
    e0[k] = -(ex[k] * p.x + ey[k] * p.y);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const int firstColumn = std::max(0, static_cast<int>(std::floor((minX + 1) / cellWidth_)));
  const int lastColumn =
      std::min(columns_ - 1, static_cast<int>(std::floor((maxX + 1) / cellWidth_)));
  const int r0 = std::max(0, static_cast<int>(std::floor((minY + 1) / cellHeight_)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((maxY + 1) / cellHeight_)));
  for (int row = r0; row <= r1; ++row) {
    const float y0 = static_cast<float>(row) * cellHeight_ - 1, y1 = y0 + cellHeight_;
    // The cells of the row that lie wholly inside every edge: for each edge, its corner
    // farthest out, which bounds the row's cells from one side.
    int c0 = firstColumn, c1 = lastColumn;
    for (int k = 0; k < count && c0 <= c1; ++k) {
      const float rest = ey[k] * (ey[k] > 0 ? y0 : y1) + e0[k];
      if (ex[k] == 0) {
        if (rest < 0) c1 = -1;
        continue;
      }
      // In cells, where the edge crosses the row; kept within the grid to stay an int.
      const float bound =
          std::clamp((-rest / ex[k] + 1) / cellWidth_, -1.0f, static_cast<float>(columns_ + 1));
      if (ex[k] > 0)
        c0 = std::max(c0, static_cast<int>(std::ceil(bound)));
      else
        c1 = std::min(c1, static_cast<int>(std::floor(bound)) - 1);
    }
    // The face's farthest point in a cell is at one of its corners.
    const float rowDepth = b * (b > 0 ? y0 : y1) + c + a * (a > 0 ? 0 : cellWidth_) - a;
    float* cells = &depth_[static_cast<std::size_t>(row * columns_)];
    for (int column = c0; column <= c1; ++column)
      cells[column] =
          std::max(cells[column], rowDepth + a * static_cast<float>(column) * cellWidth_);
  }
}

bool OcclusionGrid::hides(const Mat4& model, Vec3 half) const {
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearest = 0;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = model.transformPoint(
        {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    const Seen s = see(viewProjection_, corner);
    if (!s.inView) return false;
    minX = std::min(minX, s.point.x), maxX = std::max(maxX, s.point.x);
    minY = std::min(minY, s.point.y), maxY = std::max(maxY, s.point.y);
    nearest = std::max(nearest, s.point.z);
  }
  const int c0 = std::max(0, static_cast<int>(std::floor((minX + 1) / cellWidth_)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((maxX + 1) / cellWidth_)));
  const int r0 = std::max(0, static_cast<int>(std::floor((minY + 1) / cellHeight_)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((maxY + 1) / cellHeight_)));
  if (c0 > c1 || r0 > r1) return false;
  const float needed = nearest * (1 + kMargin);
  for (int row = r0; row <= r1; ++row) {
    const float* cells = &depth_[static_cast<std::size_t>(row * columns_)];
    for (int column = c0; column <= c1; ++column)
      if (!(cells[column] > needed)) return false;
  }
  return true;
}

}  // namespace cb::gl

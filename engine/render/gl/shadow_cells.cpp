/*
 * Keeps one byte per cell of a square grid laid over the map, from -1 to 1 on both axes. Marks
 * build up through mark or fill until clear, and runs turns them into rectangles without changing
 * them.
 */
#include "engine/render/gl/shadow_cells.hpp"

#include <algorithm>
#include <cmath>

namespace cb::gl {

ShadowCells::ShadowCells(int mapSize)
    : side_((mapSize + kCell - 1) / kCell), cells_(static_cast<std::size_t>(side_ * side_)) {}

void ShadowCells::clear() { std::fill(cells_.begin(), cells_.end(), std::uint8_t{0}); }

void ShadowCells::fill() { std::fill(cells_.begin(), cells_.end(), std::uint8_t{1}); }

void ShadowCells::mark(Vec2 centre, float radius) {
  // In cells; a texel more on each side for where the rasteriser rounds an edge.
  const float scale = 0.5f * static_cast<float>(side_);
  const float margin = 1.0f / kCell;
  // With 128 cells a side, centre 0 and radius 0.1 give 57.54 to 70.46, so columns 57 to 70 are
  // marked.
  const float x0 = (centre.x - radius + 1) * scale - margin,
              x1 = (centre.x + radius + 1) * scale + margin;
  const float y0 = (centre.y - radius + 1) * scale - margin,
              y1 = (centre.y + radius + 1) * scale + margin;
  const float last = static_cast<float>(side_ - 1);
  // Written as a negated test so that NaN, which fails every comparison, also returns before the
  // casts to int.
  if (!(x1 >= 0 && y1 >= 0 && x0 <= static_cast<float>(side_) && y0 <= static_cast<float>(side_)))
    return;
  // Clamped before the cast, so a huge radius cannot overflow an int.
  const int c0 = static_cast<int>(std::clamp(std::floor(x0), 0.0f, last));
  const int c1 = static_cast<int>(std::clamp(std::floor(x1), 0.0f, last));
  const int r0 = static_cast<int>(std::clamp(std::floor(y0), 0.0f, last));
  const int r1 = static_cast<int>(std::clamp(std::floor(y1), 0.0f, last));
  for (int r = r0; r <= r1; ++r)
    std::fill_n(cells_.begin() + r * side_ + c0, c1 - c0 + 1, std::uint8_t{1});
}

void ShadowCells::runs(std::vector<Vec4>& out) const {
  out.clear();
  const float step = 2.0f / static_cast<float>(side_);
  for (int r = 0; r < side_; ++r) {
    const std::uint8_t* row = &cells_[static_cast<std::size_t>(r * side_)];
    for (int c = 0; c < side_;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      // Neighbours merge within a row only: cells 3 to 5 of 128 become one rectangle from 3/64 - 1
      // to 6/64 - 1.
      const int start = c;
      while (c < side_ && row[c]) ++c;
      out.push_back({static_cast<float>(start) * step - 1, static_cast<float>(r) * step - 1,
                     std::min(static_cast<float>(c) * step - 1, 1.0f),
                     std::min(static_cast<float>(r + 1) * step - 1, 1.0f)});
    }
  }
}

}  // namespace cb::gl

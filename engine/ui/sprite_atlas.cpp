/*
 * Lays out one cell per sprite layer, in catalogue order, and computes a cell's texels separately
 * on request. A cell number indexes both shapes_ and layers_, and gives the cell's place in the
 * picture through cellX() and cellY(). Each entry records which run of layers_ belongs to its
 * sprite, so find() can return a span without copying.
 */
#include "engine/ui/sprite_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace cb {

SpriteAtlas::SpriteAtlas(const Catalogue<Sprite>& catalogue) {
  std::size_t cells = 0;
  for (const auto& [name, sprite] : catalogue.entries()) cells += sprite.layers.size();
  // Rounds up to whole rows: 17 cells take 2. An empty catalogue still gets one row, so the height
  // is never zero.
  const int rows = std::max(1, static_cast<int>((cells + kColumns - 1) / kColumns));
  width_ = kColumns * kCell;
  height_ = rows * kCell;
  for (const auto& [name, sprite] : catalogue.entries()) {
    // Must come before this sprite's layers are added, as layers_.size() is the index of its first
    // one.
    entries_.push_back({name, layers_.size(), sprite.layers.size(), sprite.aspect});
    for (const SpriteLayer& layer : sprite.layers) {
      const std::size_t cell = shapes_.size();
      shapes_.push_back(layer.shape);
      const float u = float(cellX(cell)) / float(width_);
      const float v = float(cellY(cell)) / float(height_);
      const Rect uv{{u, v}, {u + float(kCell) / float(width_), v + float(kCell) / float(height_)}};
      layers_.push_back({uv, layer.color, layer.tinted, cell});
    }
  }
}

std::vector<std::uint8_t> SpriteAtlas::cellTexels(std::size_t cell) const {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kCell) * kCell);
  const VectorShape& shape = shapes_[cell];
  const float square = kCell - 2 * kMargin;  // texels across the sprite's -1..1
  // One shape unit is (128 - 32) / 2 = 48 texels.
  const float perUnit = square / 2;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      // Texel centres; the picture's rows run down, the shape's y up.
      const Vec2 p{(x + 0.5f - kCell / 2.0f) / perUnit, (kCell / 2.0f - y - 0.5f) / perUnit};
      const float texelsInside = -shape.distance(p) * perUnit;
      // 8 texels outside the edge gives 0.5 - 8 / 32 = 0.25, stored as 64. From 16 texels on, the
      // value saturates at 0 or 1.
      const float value = std::clamp(0.5f + texelsInside / (2 * kSpread), 0.0f, 1.0f);
      texels[static_cast<std::size_t>(y) * kCell + x] =
          static_cast<std::uint8_t>(std::lround(value * 255));
    }
  return texels;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::current() {
  static std::shared_ptr<const SpriteAtlas> atlas;
  static std::size_t baked = 0;
  const Catalogue<Sprite>& catalogue = sprites();
  // Growth is noticed by the entry count. Holders of the previous atlas keep it alive through
  // their own pointer.
  if (!atlas || baked != catalogue.entries().size()) {
    atlas = std::make_shared<const SpriteAtlas>(catalogue);
    baked = catalogue.entries().size();
  }
  return atlas;
}

SpriteAtlas::Drawing SpriteAtlas::find(std::string_view sprite) const {
  // The binary search needs entries_ in name order, which the constructor takes over from the
  // catalogue.
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), sprite,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
  if (at == entries_.end() || at->name != sprite) return {};
  return {std::span(layers_).subspan(at->first, at->count), at->aspect};
}

}  // namespace cb

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/affine2.hpp"
#include "engine/ui/sprites.hpp"

namespace cb {

/// The vector sprites of the catalogue as distance fields, one square cell per layer, packed
/// in one single-channel picture for the drawing backend. A texel holds 0.5 on the edge of its
/// layer's shape, more inside and less outside, `kSpread` texels of distance per 0.5. The
/// cells' places are fixed at once; a cell's texels, slow to make, are made when asked for.
class SpriteAtlas {
 public:
  static constexpr int kCell = 128;   // texels along a cell's side
  static constexpr int kMargin = 16;  // texels of each cell outside the sprite's square
  static constexpr float kSpread = 16;
  static constexpr int kColumns = 16;

  struct Layer {
    Rect uv;  // the cell, margin included, in 0..1 of the picture (v down)
    Color color;
    bool tinted;
    std::size_t cell;
  };

  explicit SpriteAtlas(const Catalogue<Sprite>& catalogue);

  /// Shared by every drawing pass: made on first use, and again once the catalogue has grown.
  static std::shared_ptr<const SpriteAtlas> current();

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t cellCount() const { return shapes_.size(); }
  /// Where a cell lies in the picture, in texels from its top-left corner.
  int cellX(std::size_t cell) const { return static_cast<int>(cell % kColumns) * kCell; }
  int cellY(std::size_t cell) const { return static_cast<int>(cell / kColumns) * kCell; }
  /// The cell's distance field, kCell × kCell texels, rows top first.
  std::vector<std::uint8_t> cellTexels(std::size_t cell) const;
  struct Drawing {
    std::span<const Layer> layers;  // bottom first
    float aspect = 1;
  };
  /// How to draw a sprite: no layers for a name that is not in the catalogue.
  Drawing find(std::string_view sprite) const;
  /// How far a cell reaches past its sprite's square, as a part of the square's side.
  static constexpr float marginPart() { return float(kMargin) / float(kCell - 2 * kMargin); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<VectorShape> shapes_;  // by cell, copied: the catalogue may grow and move
  std::vector<Layer> layers_;
  struct Entry {
    std::string name;
    std::size_t first, count;  // of layers_
    float aspect;
  };
  std::vector<Entry> entries_;  // name order
};

}  // namespace cb

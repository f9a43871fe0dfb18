/*
 * Fills one texture with sprite cells on demand. find queues cells not seen before, startCells
 * sets them going and upload copies the results in, so drawing comes after all three.
 */
#include "engine/render/gl/sprite_texture.hpp"

namespace cb::gl {

SpriteTexture::SpriteTexture()
    : atlas_(SpriteAtlas::current()),
      asked_(atlas_->cellCount(), false),
      cells_([this](const std::size_t& cell) { return atlas_->cellTexels(cell); }) {}

// GL ignores name 0, so a texture that was never made needs no test.
SpriteTexture::~SpriteTexture() { glDeleteTextures(1, &texture_); }

SpriteAtlas::Drawing SpriteTexture::find(std::string_view sprite) {
  const SpriteAtlas::Drawing drawing = atlas_->find(sprite);
  for (const SpriteAtlas::Layer& layer : drawing.layers)
    if (!asked_[layer.cell]) {
      // Never reset, so a cell shared by layers or drawn again later is queued once.
      asked_[layer.cell] = true;
      cells_.ask(layer.cell);
    }
  return drawing;
}

void SpriteTexture::startCells() { cells_.start(); }

void SpriteTexture::upload() {
  const bool put =
      cells_.finish([this](std::size_t cell, const std::vector<unsigned char>& texels) {
        // Made with the first cell: a screen without sprites goes without it.
        if (!texture_) texture_ = makeFieldTexture(atlas_->width(), atlas_->height(), true);
        putField(texture_, atlas_->cellX(cell), atlas_->cellY(cell), SpriteAtlas::kCell,
                 SpriteAtlas::kCell, texels.data());
      });
  if (put) glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace cb::gl

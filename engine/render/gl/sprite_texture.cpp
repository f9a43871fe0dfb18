#include "engine/render/gl/sprite_texture.hpp"

namespace cb::gl {

SpriteTexture::SpriteTexture()
    : atlas_(SpriteAtlas::current()),
      asked_(atlas_->cellCount(), false),
      texture_(makeFieldTexture(atlas_->width(), atlas_->height(), true)) {
  glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteTexture::~SpriteTexture() { glDeleteTextures(1, &texture_); }

SpriteAtlas::Drawing SpriteTexture::find(std::string_view sprite) {
  const SpriteAtlas::Drawing drawing = atlas_->find(sprite);
  for (const SpriteAtlas::Layer& layer : drawing.layers)
    if (!asked_[layer.cell]) {
      asked_[layer.cell] = true;
      wanted_.push_back(layer.cell);
    }
  return drawing;
}

void SpriteTexture::startCells() {
  if (!inMaking_.empty() || wanted_.empty()) return;
  inMaking_.swap(wanted_);
  making_.start(inMaking_.size(),
                [this](std::size_t i) { return atlas_->cellTexels(inMaking_[i]); });
}

void SpriteTexture::upload() {
  if (inMaking_.empty() && wanted_.empty()) return;
  // Cells asked for while others were being made go in a second round.
  while (!inMaking_.empty() || !wanted_.empty()) {
    startCells();
    const std::vector<FieldsInMaking::Texels> cells = making_.take();
    for (std::size_t i = 0; i < inMaking_.size(); ++i)
      putField(texture_, atlas_->cellX(inMaking_[i]), atlas_->cellY(inMaking_[i]),
               SpriteAtlas::kCell, SpriteAtlas::kCell, cells[i].data());
    inMaking_.clear();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace cb::gl

#include "engine/render/gl/sprite_texture.hpp"

#include "engine/core/parallel.hpp"
#include "engine/render/gl/field_texture.hpp"

namespace cb::gl {

SpriteTexture::SpriteTexture()
    : atlas_(SpriteAtlas::current()),
      asked_(atlas_->cellCount(), false),
      texture_(makeFieldTexture(atlas_->width(), atlas_->height())) {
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

void SpriteTexture::upload() {
  if (wanted_.empty()) return;
  fields_.resize(wanted_.size());
  parallelFor(wanted_.size(), [&](std::size_t i) { fields_[i] = atlas_->cellTexels(wanted_[i]); });
  for (std::size_t i = 0; i < wanted_.size(); ++i)
    putField(texture_, atlas_->cellX(wanted_[i]), atlas_->cellY(wanted_[i]), SpriteAtlas::kCell,
             SpriteAtlas::kCell, fields_[i].data());
  wanted_.clear();
  fields_.clear();
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace cb::gl

#include "engine/render/gl/sprite_texture.hpp"

#include "engine/render/gl/gl_program.hpp"

namespace cb::gl {

SpriteTexture::SpriteTexture() : atlas_(SpriteAtlas::current()) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->width(), atlas_->height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas_->texels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  filterSmoothAndClamp();
  glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteTexture::~SpriteTexture() { glDeleteTextures(1, &texture_); }

}  // namespace cb::gl

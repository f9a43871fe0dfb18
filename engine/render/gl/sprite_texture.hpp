#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/ui/sprite_atlas.hpp"

namespace cb::gl {

/// The distance fields of every vector sprite, in one texture.
class SpriteTexture {
 public:
  SpriteTexture();
  ~SpriteTexture();
  SpriteTexture(const SpriteTexture&) = delete;
  SpriteTexture& operator=(const SpriteTexture&) = delete;

  const SpriteAtlas& atlas() const { return *atlas_; }
  GLuint texture() const { return texture_; }

 private:
  std::shared_ptr<const SpriteAtlas> atlas_;
  GLuint texture_ = 0;
};

}  // namespace cb::gl

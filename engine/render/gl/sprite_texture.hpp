#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gl/field_texture.hpp"
#include "engine/ui/sprite_atlas.hpp"

namespace cb::gl {

/// The distance fields of the vector sprites, in one texture; each cell put in the first time
/// a sprite of it is drawn.
class SpriteTexture {
 public:
  SpriteTexture();
  ~SpriteTexture();
  SpriteTexture(const SpriteTexture&) = delete;
  SpriteTexture& operator=(const SpriteTexture&) = delete;

  /// The sprite's layers, whose cells the next upload() puts in the texture if need be.
  SpriteAtlas::Drawing find(std::string_view sprite);
  /// Starts making the cells first asked for on other threads, so that they are made while
  /// the caller draws something else.
  void startCells();
  /// Puts every cell asked for in the texture, once made; to be called before drawing with it.
  void upload();
  /// 0 until the first cell is put in.
  GLuint texture() const { return texture_; }

 private:
  std::shared_ptr<const SpriteAtlas> atlas_;
  std::vector<bool> asked_;  // by cell
  GLuint texture_ = 0;
  FieldsInMaking<std::size_t> cells_;  // by cell; last: waited for before what it reads goes
};

}  // namespace cb::gl

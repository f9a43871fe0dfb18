#pragma once

#include <epoxy/gl.h>

#include <array>

#include "engine/render/textures/textures.hpp"

namespace cb::gl {

/// The procedural textures on the GPU, each made on first use; None is a white texel.
class TextureBank {
 public:
  TextureBank() = default;
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  GLuint texture(TextureKind kind);

 private:
  std::array<GLuint, kTextureKindCount> textures_{};
};

}  // namespace cb::gl

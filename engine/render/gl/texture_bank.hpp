#pragma once

#include <epoxy/gl.h>

#include <array>

#include "engine/render/textures/textures.hpp"

namespace cb::gl {

/// The procedural textures on the GPU, all made on the first use of any; None is a white
/// texel.
class TextureBank {
 public:
  TextureBank() = default;
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  GLuint texture(TextureKind kind);
  /// Where the texture glows at night (makeGlowMask); a black texel for a kind without.
  GLuint glow(TextureKind kind);

 private:
  void makeAll();

  std::array<GLuint, kTextureKindCount> textures_{};
  std::array<GLuint, kTextureKindCount> glows_{};
};

}  // namespace cb::gl

#pragma once

#include <epoxy/gl.h>

#include <array>
#include <future>
#include <memory>

#include "engine/render/textures/textures.hpp"

namespace cb::gl {

/// The procedural textures on the GPU; None is a white texel. They are painted on other
/// threads from the moment the bank is made, and each is put on the GPU the first time it is
/// asked for.
class TextureBank {
 public:
  TextureBank();
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  GLuint texture(TextureKind kind);
  /// Where the texture glows at night (makeGlowMask); a black texel for a kind without.
  GLuint glow(TextureKind kind);

 private:
  struct Painted;
  /// The picture (or glow mask) of kind `i`, uploaded the first time it is asked for.
  GLuint made(bool glow, std::size_t i);

  std::future<std::unique_ptr<Painted>> painting_;
  std::unique_ptr<Painted> painted_;  // what is not yet uploaded, once painting_ is done
  std::array<GLuint, kTextureKindCount> textures_{};
  std::array<GLuint, kTextureKindCount> glows_{};
};

}  // namespace cb::gl

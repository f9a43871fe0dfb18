#include "engine/render/gl/texture_bank.hpp"

#include <algorithm>
#include <vector>

namespace cb::gl {

namespace {

constexpr int kTextureSize = 256;

// A repeating, mipmapped texture of the picture.
GLuint upload(const Pixmap& p) {
  // Pixmaps run from the top row; GL textures from v = 0, the bottom.
  std::vector<std::uint8_t> rows(p.rgba.size());
  const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y)
    std::copy_n(p.at(0, p.height - 1 - y), stride,
                rows.data() + static_cast<std::size_t>(y) * stride);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rows.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mip level a look: trilinear filtering costs a software renderer dearly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

}  // namespace

TextureBank::~TextureBank() {
  for (const auto* bank : {&textures_, &glows_})
    for (GLuint t : *bank)
      if (t) glDeleteTextures(1, &t);
}

GLuint TextureBank::texture(TextureKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= textures_.size()) return texture(TextureKind::None);
  if (!textures_[i])
    textures_[i] = upload(makeTexture(kind, kind == TextureKind::None ? 8 : kTextureSize));
  return textures_[i];
}

GLuint TextureBank::glow(TextureKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= glows_.size()) return glow(TextureKind::None);
  if (!glows_[i]) {
    Pixmap mask = makeGlowMask(kind, kTextureSize);
    if (mask.width == 0) {
      mask = Pixmap(1, 1);
      mask.fill({0, 0, 0, 1});
    }
    glows_[i] = upload(mask);
  }
  return glows_[i];
}

}  // namespace cb::gl

#include "engine/render/gl/texture_bank.hpp"

#include <algorithm>
#include <vector>

namespace cb::gl {

namespace {
constexpr int kTextureSize = 256;
}  // namespace

TextureBank::~TextureBank() {
  for (GLuint t : textures_)
    if (t) glDeleteTextures(1, &t);
}

GLuint TextureBank::texture(TextureKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= textures_.size()) return texture(TextureKind::None);
  if (textures_[i]) return textures_[i];
  const Pixmap p = makeTexture(kind, kind == TextureKind::None ? 8 : kTextureSize);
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_[i] = t;
  return t;
}

}  // namespace cb::gl

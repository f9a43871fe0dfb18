#include "engine/render/gl/texture_bank.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/parallel.hpp"

namespace cb::gl {

namespace {

constexpr int kTextureSize = 256;

struct Level {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The picture and its smaller copies down to one texel, rows from the bottom as GL has them;
// each texel of a level the mean of four of the one above. Made here, not by
// glGenerateMipmap, which costs a software renderer a drawing pass per level.
std::vector<Level> mipChain(const Pixmap& p) {
  std::vector<Level> chain(1);
  Level& top = chain[0];
  top = {p.width, p.height, std::vector<std::uint8_t>(p.rgba.size())};
  const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y)
    std::copy_n(p.at(0, p.height - 1 - y), stride,
                top.rgba.data() + static_cast<std::size_t>(y) * stride);
  while (chain.back().width > 1 || chain.back().height > 1) {
    const Level& big = chain.back();
    Level small{std::max(1, big.width / 2), std::max(1, big.height / 2), {}};
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    const auto at = [&](int x, int y, int c) {
      return big.rgba[(static_cast<std::size_t>(std::min(y, big.height - 1)) * big.width +
                       std::min(x, big.width - 1)) *
                          4 +
                      c];
    };
    for (int y = 0; y < small.height; ++y)
      for (int x = 0; x < small.width; ++x)
        for (int c = 0; c < 4; ++c) {
          const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
          small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + c] =
              static_cast<std::uint8_t>((sum + 2) / 4);
        }
    chain.push_back(std::move(small));
  }
  return chain;
}

// A repeating, mipmapped texture.
GLuint upload(const std::vector<Level>& chain) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  for (std::size_t lod = 0; lod < chain.size(); ++lod)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(lod), GL_RGBA8, chain[lod].width,
                 chain[lod].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain[lod].rgba.data());
  // One mip level a look: trilinear filtering costs a software renderer dearly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

}  // namespace

struct TextureBank::Painted {
  std::array<std::vector<Level>, kTextureKindCount> pictures, masks;  // by kind
};

// Painting takes a while and needs no context: it runs while the context and the first scene
// are being made, on every core.
TextureBank::TextureBank()
    : painting_(std::async(std::launch::async, [] {
        auto painted = std::make_unique<Painted>();
        parallelFor(kTextureKindCount, [&](std::size_t i) {
          const auto kind = static_cast<TextureKind>(i);
          painted->pictures[i] =
              mipChain(makeTexture(kind, kind == TextureKind::None ? 8 : kTextureSize));
          Pixmap mask = makeGlowMask(kind, kTextureSize);
          if (mask.width == 0) {
            mask = Pixmap(1, 1);
            mask.fill({0, 0, 0, 1});
          }
          painted->masks[i] = mipChain(mask);
        });
        return painted;
      })) {}

TextureBank::~TextureBank() {
  for (const auto* bank : {&textures_, &glows_})
    for (GLuint t : *bank)
      if (t) glDeleteTextures(1, &t);
}

GLuint TextureBank::texture(TextureKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return made(false, i < kTextureKindCount ? i : 0);
}

GLuint TextureBank::glow(TextureKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return made(true, i < kTextureKindCount ? i : 0);
}

// Each is uploaded as it is first drawn: a picture of the city wants half of them.
GLuint TextureBank::made(bool glow, std::size_t i) {
  GLuint& texture = (glow ? glows_ : textures_)[i];
  if (texture) return texture;
  if (!painted_) painted_ = painting_.get();
  std::vector<Level>& chain = (glow ? painted_->masks : painted_->pictures)[i];
  texture = upload(chain);
  chain = {};  // the GPU holds it now
  return texture;
}

}  // namespace cb::gl

#include "engine/render/gl/font_atlas.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/parallel.hpp"
#include "engine/render/gl/gl_program.hpp"

namespace cb::gl {

namespace {

// Latin-1 and the punctuation that texts use beyond it.
std::vector<char32_t> coveredCodePoints() {
  std::vector<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7f; ++c) codes.push_back(c);
  for (char32_t c = 0xa0; c <= 0xff; ++c) codes.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2026, 0x20ac, 0x2190,
                     0x2192, 0x2605, 0xfffd})
    codes.push_back(c);
  return codes;
}

}  // namespace

FontAtlas::FontAtlas() {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize, 0);
  if (regular_.load(kRegularFontPath)) bake(regular_, regularGlyphs_, pixels);
  if (bold_.load(kBoldFontPath)) bake(bold_, boldGlyphs_, pixels);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  filterSmoothAndClamp();
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void FontAtlas::bake(const FontFace& face, std::vector<Entry>& into,
                     std::vector<unsigned char>& pixels) {
  // Each glyph's distance field takes long and needs no other: they are made on every core,
  // then packed in order.
  const std::vector<char32_t> codes = coveredCodePoints();
  std::vector<FontFace::Bitmap> fields(codes.size());
  parallelFor(codes.size(), [&](std::size_t i) {
    if (face.has(codes[i])) fields[i] = face.distanceField(codes[i], kPadding);
  });
  bool full = false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    Entry e{codes[i], {}};
    const FontFace::Bitmap& b = fields[i];
    if (b.width > 0 && b.height > 0) {
      if (penX_ + b.width + 1 > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
      }
      if (penY_ + b.height + 1 > kSize) {
        full = true;
      } else {
        for (int y = 0; y < b.height; ++y)
          std::copy_n(&b.pixels[static_cast<std::size_t>(y) * b.width], b.width,
                      &pixels[static_cast<std::size_t>(penY_ + y) * kSize + penX_]);
        const float s = 1.0f / kSize;
        e.glyph = {penX_ * s,
                   penY_ * s,
                   (penX_ + b.width) * s,
                   (penY_ + b.height) * s,
                   static_cast<float>(b.left),
                   static_cast<float>(b.top),
                   static_cast<float>(b.left + b.width),
                   static_cast<float>(b.top + b.height),
                   true};
        penX_ += b.width + 1;
        rowHeight_ = std::max(rowHeight_, b.height);
      }
    }
    into.push_back(e);
  }
  if (full) logError("the font atlas is full; some glyphs are not drawn");
}

const FontAtlas::Glyph& FontAtlas::glyph(bool bold, char32_t code) const {
  static const Glyph kBlank;
  const std::vector<Entry>& glyphs = bold ? boldGlyphs_ : regularGlyphs_;
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                   [](const Entry& e, char32_t c) { return e.code < c; });
  if (it != glyphs.end() && it->code == code) return it->glyph;
  if (code != 0xfffd) return glyph(bold, 0xfffd);
  return kBlank;
}

}  // namespace cb::gl

#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/gl/font_face.hpp"

namespace cb::gl {

/// The two faces' glyphs as distance fields packed in one texture, so text of any size and
/// rotation draws crisply from the same pictures.
class FontAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kPadding = 5;

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float left = 0, top = 0, right = 0, bottom = 0;  // base pixels from the pen, y down
    bool drawn = false;                              // false for blanks and missing glyphs
  };

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const FontFace& face(bool bold) const { return bold ? bold_ : regular_; }
  const Glyph& glyph(bool bold, char32_t code) const;
  GLuint texture() const { return texture_; }

 private:
  struct Entry {
    char32_t code;
    Glyph glyph;
  };
  void bake(const FontFace& face, std::vector<Entry>& into, std::vector<unsigned char>& pixels);

  FontFace regular_, bold_;
  std::vector<Entry> regularGlyphs_, boldGlyphs_;  // sorted by code point
  GLuint texture_ = 0;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace cb::gl

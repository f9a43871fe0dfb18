#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/gl/field_texture.hpp"
#include "engine/render/gl/font_face.hpp"

namespace cb::gl {

/// The two faces' glyphs as distance fields packed in one texture, so text of any size and
/// rotation draws crisply from the same pictures. Every glyph's place is fixed up front, but
/// its field, slow to make, is made only once a text asks for it.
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

  /// Reads the faces and fixes every glyph's place, which are the same for every atlas: made
  /// once per process by the first caller, on any thread, without a context. The window's
  /// start calls it on another thread while the driver makes the context.
  static void prepare();

  const FontFace& face(bool bold) const;
  /// Where the glyph lies in the texture; a glyph asked for the first time has its field put
  /// there by the next upload().
  const Glyph& glyph(bool bold, char32_t code);
  /// Starts making the fields of the glyphs first asked for on other threads, so that they
  /// are made while the caller draws something else.
  void startFields();
  /// Puts the fields of every glyph asked for in the texture, once made; to be called before
  /// drawing with it.
  void upload();
  GLuint texture() const { return texture_; }
  /// The code points the atlas holds, in order.
  static const std::vector<char32_t>& coveredCodePoints();

 private:
  struct Entry {
    char32_t code;
    Glyph glyph;
    FontFace::Box box;  // of the field, in texels of the texture from its top-left
    int x = 0, y = 0;
  };
  struct Layout;
  static const Layout& layout();

  const Layout& layout_;
  std::vector<bool> askedRegular_, askedBold_;  // by entry of the layout
  struct Wanted {
    const FontFace* face;
    const Entry* entry;
  };
  GLuint texture_ = 0;
  FieldsInMaking<Wanted> fields_;  // last: waited for before what it reads goes
};

}  // namespace cb::gl

#include "engine/render/gl/font_face.hpp"

#include <gtest/gtest.h>

#include "engine/render/gl/font_atlas.hpp"

namespace {

using cb::gl::FontAtlas;
using cb::gl::FontFace;

// The atlas reserves each glyph's place from its box alone and puts the field there later: a
// field of another size would spill into its neighbours or leave part of itself out.
TEST(FontFields, EveryCoveredGlyphFitsTheBoxReservedForIt) {
  for (const char* path : {cb::gl::kRegularFontPath, cb::gl::kBoldFontPath}) {
    FontFace face;
    ASSERT_TRUE(face.load(path));
    int drawn = 0;
    for (const char32_t code : FontAtlas::coveredCodePoints()) {
      const FontFace::Box box = face.fieldBox(code, FontAtlas::kPadding);
      const FontFace::Bitmap field = face.distanceField(code, FontAtlas::kPadding);
      EXPECT_EQ(field.box, box) << path << " U+" << std::hex << static_cast<int>(code);
      EXPECT_EQ(field.pixels.size(), static_cast<std::size_t>(box.width) * box.height);
      drawn += box.width > 0;
    }
    EXPECT_GT(drawn, 180) << path << ": all but the blanks have a field";
  }
}

}  // namespace

#include "engine/render/gl/font_atlas.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "gl_fixture.hpp"

namespace {

using cb::gl::FontAtlas;

// A context to make the atlas in.
using FontAtlasTexture = cbtest::GlTest;

// The texels of the atlas where the glyph lies.
std::vector<unsigned char> texelsOf(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
  std::vector<unsigned char> all(static_cast<std::size_t>(FontAtlas::kSize) * FontAtlas::kSize);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, all.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  const int x0 = static_cast<int>(g.u0 * FontAtlas::kSize + 0.5f);
  const int y0 = static_cast<int>(g.v0 * FontAtlas::kSize + 0.5f);
  const int width = static_cast<int>(g.right - g.left), height = static_cast<int>(g.bottom - g.top);
  std::vector<unsigned char> texels;
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x)
      texels.push_back(all[static_cast<std::size_t>(y) * FontAtlas::kSize + x]);
  return texels;
}

// Fields are made on other threads between startFields() and upload(): a glyph asked for in
// between, or with no start at all, must still be in the texture once upload() returns.
TEST_F(FontAtlasTexture, TheFontAtlasPutsEveryGlyphAskedForBeforeItsUpload) {
  struct Case {
    bool bold;
    char32_t code;
    bool startedBefore;  // asked for before startFields(), else after it
  };
  const Case cases[] = {
      {false, U'A', true}, {false, U'g', false}, {true, U'A', false}, {true, U'\u20ac', true}};
  FontAtlas atlas;
  for (const Case& c : cases)
    if (c.startedBefore) atlas.glyph(c.bold, c.code);
  atlas.startFields();
  for (const Case& c : cases)
    if (!c.startedBefore) atlas.glyph(c.bold, c.code);
  atlas.upload();
  for (const Case& c : cases) {
    const FontAtlas::Glyph& g = atlas.glyph(c.bold, c.code);
    ASSERT_TRUE(g.drawn);
    EXPECT_EQ(texelsOf(atlas, g),
              atlas.face(c.bold).distanceField(c.code, FontAtlas::kPadding).pixels)
        << "U+" << std::hex << static_cast<int>(c.code) << (c.bold ? " bold" : "");
  }
}

}  // namespace

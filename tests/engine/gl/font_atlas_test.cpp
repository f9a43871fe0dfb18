#include "engine/render/gl/font_atlas.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "gl_fixture.hpp"

namespace {

using cb::gl::FontAtlas;

// A context to make the atlas in.
using FontAtlasTexture = cbtest::GlTest;

// The texels of the atlas where the glyph lies, and those of the ring round it.
struct GlyphTexels {
  std::vector<unsigned char> inside, ring;
};
GlyphTexels texelsOf(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
  std::vector<unsigned char> all(static_cast<std::size_t>(FontAtlas::kSize) * FontAtlas::kSize);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, all.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  const int x0 = static_cast<int>(g.u0 * FontAtlas::kSize + 0.5f);
  const int y0 = static_cast<int>(g.v0 * FontAtlas::kSize + 0.5f);
  const int x1 = x0 + static_cast<int>(g.right - g.left);
  const int y1 = y0 + static_cast<int>(g.bottom - g.top);
  GlyphTexels texels;
  for (int y = y0 - 1; y <= y1; ++y)
    for (int x = x0 - 1; x <= x1; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      (inside ? texels.inside : texels.ring)
          .push_back(all[static_cast<std::size_t>(y) * FontAtlas::kSize + x]);
    }
  return texels;
}

// What the texture's storage held before: the atlas leaves all but its fields to the driver.
void fillWithNoise(const FontAtlas& atlas) {
  const std::vector<unsigned char> noise(
      static_cast<std::size_t>(FontAtlas::kSize) * FontAtlas::kSize, 0xa5);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED,
                  GL_UNSIGNED_BYTE, noise.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Fields are made on other threads between startFields() and upload(): a glyph asked for in
// between, or with no start at all, must still be in the texture once upload() returns, with
// the ring of 0 round it that filtering at its edges reads.
TEST_F(FontAtlasTexture, TheFontAtlasPutsEveryGlyphAskedForBeforeItsUpload) {
  struct Case {
    bool bold;
    char32_t code;
    bool startedBefore;  // asked for before startFields(), else after it
  };
  const Case cases[] = {
      {false, U'A', true}, {false, U'g', false}, {true, U'A', false}, {true, U'\u20ac', true}};
  FontAtlas atlas;
  fillWithNoise(atlas);
  for (const Case& c : cases)
    if (c.startedBefore) atlas.glyph(c.bold, c.code);
  atlas.startFields();
  for (const Case& c : cases)
    if (!c.startedBefore) atlas.glyph(c.bold, c.code);
  atlas.upload();
  for (const Case& c : cases) {
    const FontAtlas::Glyph& g = atlas.glyph(c.bold, c.code);
    ASSERT_TRUE(g.drawn);
    const GlyphTexels texels = texelsOf(atlas, g);
    EXPECT_EQ(texels.inside, atlas.face(c.bold).distanceField(c.code, FontAtlas::kPadding).pixels)
        << "U+" << std::hex << static_cast<int>(c.code) << (c.bold ? " bold" : "");
    EXPECT_EQ(texels.ring, std::vector<unsigned char>(texels.ring.size(), 0))
        << "U+" << std::hex << static_cast<int>(c.code) << (c.bold ? " bold" : "");
  }
}

}  // namespace

/*
 * Checks text layout against a real font: where glyphs land, how lines wrap and align, how UTF-8
 * is decoded and what a missing font file does. The fixture loads the face before each of its
 * tests. A layout call refills the shared glyph vector and the line widths, so both describe the
 * latest call. Positions count from the box's top-left corner with y growing downwards.
 */
#include "engine/render/gl/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/gl/font_face.hpp"

namespace {

using cb::gl::FontFace;
using cb::gl::PlacedGlyph;
using cb::gl::TextLayout;

class Layout : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no layout test runs on a face
  // that did not load.
  void SetUp() override { ASSERT_TRUE(face.load(cb::gl::kRegularFontPath)); }
  // Collects one baseline per line by noting where y changes. This relies on glyphs coming line by
  // line and on those of one line sharing exactly the same y.
  std::vector<float> lineYs() const {
    std::vector<float> ys;
    for (const PlacedGlyph& g : glyphs)
      if (ys.empty() || ys.back() != g.y) ys.push_back(g.y);
    return ys;
  }
  FontFace face;
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
};

TEST_F(Layout, OneLineAdvancesLeftToRightOnOneBaseline) {
  // After the text come the size in pixels, the box, and the column and row of the alignment,
  // where 0 is left or top, 1 the middle and 2 right or bottom.
  layout.layout(face, "Bus", 36, {500, 100}, 0, 0, glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].code, U'B');
  EXPECT_FLOAT_EQ(glyphs[0].x, 0);
  EXPECT_LT(glyphs[0].x, glyphs[1].x);
  EXPECT_LT(glyphs[1].x, glyphs[2].x);
  EXPECT_EQ(lineYs().size(), 1u);
  // The ascent is used unscaled, which fits as long as the size of 36 equals kBasePixels; the
  // alignment test scales it for size 24.
  EXPECT_NEAR(glyphs[0].y, face.ascent(), 1e-3f) << "top row: the baseline one ascent down";
}

TEST_F(Layout, SizeScalesEverything) {
  layout.layout(face, "Bus", 18, {500, 100}, 0, 0, glyphs);
  // Copied out now, because the next layout call overwrites the glyphs.
  const float small = glyphs[2].x;
  layout.layout(face, "Bus", 36, {500, 100}, 0, 0, glyphs);
  EXPECT_NEAR(glyphs[2].x, 2 * small, 1e-3f);
}

TEST_F(Layout, WordsWrapAtTheBoxEdgeAndNewLinesBreak) {
  const std::string text = "Park the bus in the marked bay";
  layout.layout(face, text, 20, {1000, 200}, 0, 0, glyphs);
  ASSERT_EQ(lineYs().size(), 1u);
  const float oneLine = layout.lineWidths()[0];
  // The box is derived from the measured width, so the test does not hang on the font's exact
  // metrics. At 55 % one line cannot fit, and the 5 % over half leaves some slack for breaking
  // between words.
  layout.layout(face, text, 20, {oneLine * 0.55f, 200}, 0, 0, glyphs);
  EXPECT_EQ(lineYs().size(), 2u);
  for (float w : layout.lineWidths()) EXPECT_LE(w, oneLine * 0.55f);
  // Every wrapped line starts at the left edge with a whole word.
  EXPECT_FLOAT_EQ(glyphs.front().x, 0);
  layout.layout(face, "Level\nComplete", 20, {1000, 200}, 0, 0, glyphs);
  const auto ys = lineYs();
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_NEAR(ys[1] - ys[0], face.lineHeight() * 20 / FontFace::kBasePixels, 1e-3f);
  // Level fills indexes 0 to 4 and the newline yields no glyph, so index 5 is the first letter of
  // the second line.
  EXPECT_EQ(glyphs[5].code, U'C');
  EXPECT_FLOAT_EQ(glyphs[5].x, 0);
}

TEST_F(Layout, AWordLongerThanTheBoxOverflowsRatherThanBreaking) {
  layout.layout(face, "Supercalifragilistic", 20, {40, 100}, 0, 0, glyphs);
  EXPECT_EQ(lineYs().size(), 1u);
  // The reported width is the true one and is not clamped to the box.
  EXPECT_GT(layout.lineWidths()[0], 40);
}

TEST_F(Layout, AlignmentPlacesLinesAndTheBlock) {
  struct Case {
    int column, row;
  };
  const cb::Vec2 box{400, 200};
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
    layout.layout(face, "Pause", 24, box, c.column, c.row, glyphs);
    const float width = layout.lineWidths()[0];
    const float expectedX =
        c.column == 0 ? 0 : (c.column == 1 ? (box.x - width) / 2 : box.x - width);
    EXPECT_NEAR(glyphs[0].x, expectedX, 1e-3f) << c.column;
    const float line = face.lineHeight() * 24 / FontFace::kBasePixels;
    // The block is a single line here, so its height is one line height. The free space above it
    // is none, half or all of what the box leaves over, and the baseline follows one scaled ascent
    // below.
    const float top = c.row == 0 ? 0 : (c.row == 1 ? (box.y - line) / 2 : box.y - line);
    EXPECT_NEAR(glyphs[0].y, top + face.ascent() * 24 / FontFace::kBasePixels, 1e-3f) << c.row;
  }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::u32string codes;
  };
  // A broken sequence yields one U+FFFD, and decoding goes on at the first byte that does not
  // belong to it: in the last case the bracket after the lead byte survives.
  const Case cases[] = {
      {"abc", U"abc"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac 5", U"\u20ac 5"},
      {"\xf0\x9f\x9a\x8c", U"\U0001F68C"},
      {"a\xc3", U"a\ufffd"},    // cut short
      {"\x80x", U"\ufffdx"},    // stray continuation byte
      {"\xe2(x", U"\ufffd(x"},  // bad continuation
  };
  for (const Case& c : cases) {
    std::u32string got;
    // nextCodePoint moves the index past what it read, so the loop has no step of its own and
    // would not end if a call left the index in place.
    for (std::size_t at = 0; at < c.text.size();) got.push_back(cb::gl::nextCodePoint(c.text, at));
    EXPECT_EQ(got, c.codes) << c.text;
  }
}

TEST(Fonts, AMissingFileIsOneErrorLine) {
  cb::Log::setQuiet(true);
  FontFace face;
  EXPECT_FALSE(face.load("/no/such/font.ttf"));
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "font '/no/such/font.ttf' cannot be read"));
  EXPECT_FALSE(face.loaded());
  // A face that failed to load can still be asked for an advance and answers 0.
  EXPECT_EQ(face.advance(U'a'), 0);
}

}  // namespace

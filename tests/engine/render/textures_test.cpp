/*
 * Checks the generated textures by reading their pixels: size, repeatability, seamless tiling and
 * the features that make a road, a crossing or a window wall. Brightness is judged through luma
 * and seams through the column and row distances, so most pictures may change in detail while the
 * thresholds hold. Alpha has a meaning of its own: 1 where the material colour tints the picture,
 * 0 where the picture keeps its own colour. The glow mask test relies on that to tell glass from
 * wall.
 */
#include "engine/render/textures/textures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/render/textures/texture_painting.hpp"

namespace cb {
// Names the texture in test listings instead of dumping its byte.
void PrintTo(TextureKind kind, std::ostream* out) { *out << textureKindName(kind); }
}  // namespace cb

namespace {

using cb::Color;
using cb::Pixmap;
using cb::TextureKind;

// The weights add up to 1, so white gives 1 and black 0, and the thresholds below read as
// fractions of full brightness.
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Mean colour difference between two columns (or rows) of a picture.
float columnDistance(const Pixmap& p, int a, int b) {
  // The three channel differences are added, not averaged, so a black column against a white one
  // gives 3. Alpha is left out.
  float sum = 0;
  for (int y = 0; y < p.height; ++y) {
    const Color ca = p.get(a, y), cb = p.get(b, y);
    sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
  }
  return sum / static_cast<float>(p.height);
}
float rowDistance(const Pixmap& p, int a, int b) {
  float sum = 0;
  for (int x = 0; x < p.width; ++x) {
    const Color ca = p.get(x, a), cb = p.get(x, b);
    sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
  }
  return sum / static_cast<float>(p.width);
}

class EveryTexture : public ::testing::TestWithParam<TextureKind> {};

TEST_P(EveryTexture, IsSquareDeterministicAndNamed) {
  const Pixmap a = cb::makeTexture(GetParam(), 64), b = cb::makeTexture(GetParam(), 64);
  EXPECT_EQ(a.width, 64);
  EXPECT_EQ(a.height, 64);
  EXPECT_EQ(a.rgba.size(), 64u * 64 * 4);
  // Two separate calls must agree byte for byte, so nothing in a picture may vary from call to
  // call.
  EXPECT_EQ(a.rgba, b.rgba);
  EXPECT_EQ(cb::textureKindFromName(cb::textureKindName(GetParam())), GetParam());
}

TEST_P(EveryTexture, TilesWithoutASeam) {
  // Across the wrap the picture changes no more than between its most different neighbouring
  // columns (rows) inside: an edge there is one the pattern has anyway.
  const Pixmap p = cb::makeTexture(GetParam(), 128);
  // The loop covers the 127 pairs 0-1 to 126-127. The wrap pair 127-0 is left out, since it is the
  // one measured against the worst of them.
  float worstColumn = 0, worstRow = 0;
  for (int i = 0; i + 1 < 128; ++i) {
    worstColumn = std::max(worstColumn, columnDistance(p, i, i + 1));
    worstRow = std::max(worstRow, rowDistance(p, i, i + 1));
  }
  EXPECT_LE(columnDistance(p, 127, 0), worstColumn + 1e-3f);
  EXPECT_LE(rowDistance(p, 127, 0), worstRow + 1e-3f);
}

// A new kind must be added here by hand to be covered. None is left out because it has a test of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryTexture,
    ::testing::Values(TextureKind::Road, TextureKind::Crossing, TextureKind::Pavement,
                      TextureKind::Asphalt, TextureKind::Brick, TextureKind::Windows,
                      TextureKind::Grass, TextureKind::Roof, TextureKind::Arrow,
                      TextureKind::Stripes, TextureKind::Checker, TextureKind::Glazing,
                      TextureKind::Shutter),
    [](const auto& info) { return std::string(cb::textureKindName(info.param)); });

TEST(Noise, RepeatsEveryUnitAndStaysInRange) {
  for (int period : {1, 4, 16, 256})
    for (float u = -0.5f; u < 1; u += 0.173f)
      for (float v = 0; v < 1; v += 0.091f) {
        // u starts at -0.5, so negative coordinates are covered too. The range is half open: 0 may
        // occur, 1 may not.
        const float n = cb::paint::noise(u, v, period, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 1);
        EXPECT_NEAR(n, cb::paint::noise(u + 1, v, period, 3), 1e-4f) << period;
        EXPECT_NEAR(n, cb::paint::noise(u, v + 1, period, 3), 1e-4f) << period;
      }
  // Only the last argument differs between the two calls, and the value must differ with it.
  EXPECT_NE(cb::paint::noise(0.3f, 0.3f, 8, 1), cb::paint::noise(0.3f, 0.3f, 8, 2));
}

TEST(TextureNames, EmptyIsNoneAndUnknownIsNothing) {
  EXPECT_EQ(cb::textureKindFromName(""), TextureKind::None);
  EXPECT_FALSE(cb::textureKindFromName("Road").has_value());
  EXPECT_FALSE(cb::textureKindFromName("marble").has_value());
}

TEST(TextureSize, NoneIsWhiteAndTinySizesAreRaised) {
  // The requested size 1 comes back as 8. Every byte is 255, alpha included, so the picture is
  // white and fully open to the material's tint.
  const Pixmap p = cb::makeTexture(TextureKind::None, 1);
  EXPECT_EQ(p.width, 8);
  for (std::uint8_t byte : p.rgba) EXPECT_EQ(byte, 255);
}

TEST(Road, DarkAsphaltWithWhiteEdgeLinesAndADashedCentreLine) {
  const int n = 256;
  const Pixmap p = cb::makeTexture(TextureKind::Road, n);
  // With n = 256 the samples are column 10 for the left edge line, 245 for the right one, 128 for
  // the centre line and 64 for bare asphalt.
  const int edge = static_cast<int>(0.04f * n), centre = n / 2, lane = n / 4;
  int whiteCentre = 0;
  for (int y = 0; y < n; ++y) {
    EXPECT_GT(luma(p.get(edge, y)), 0.75f) << y;
    EXPECT_GT(luma(p.get(n - 1 - edge, y)), 0.75f) << y;
    const Color asphalt = p.get(lane, y);
    EXPECT_LT(luma(asphalt), 0.4f) << y;
    EXPECT_EQ(asphalt.a, 1) << "asphalt takes the material colour";
    EXPECT_EQ(p.get(edge, y).a, 0) << "lines stay white whatever the material colour";
    // Counted rather than expected on each row, because the line is dashed: about 128 of the 256
    // rows should be bright.
    if (luma(p.get(centre, y)) > 0.75f) ++whiteCentre;
  }
  // Dashes: half of the length painted.
  EXPECT_NEAR(whiteCentre, n / 2, 2);
}

TEST(Windows, GlassKeepsItsOwnColourWhileTheWallIsTinted) {
  const Pixmap p = cb::makeTexture(TextureKind::Windows, 128);
  // Both points are tied to the window layout at size 128; a change to the layout or the size can
  // move them off the glass or the wall.
  const Color glass = p.get(40, 50), wall = p.get(4, 64);
  EXPECT_EQ(glass.a, 0);
  EXPECT_GT(glass.b, glass.r) << "glass is bluish";
  EXPECT_LT(luma(glass), 0.7f);
  EXPECT_EQ(wall.a, 1);
  EXPECT_GT(luma(wall), 0.85f) << "walls are near white before tinting";
}

TEST(Crossing, BarsAlternateAcrossTheRoad) {
  const Pixmap p = cb::makeTexture(TextureKind::Crossing, 100);
  int changes = 0;
  // Ten bands have nine borders inside the picture. The tenth lies at the wrap and is not counted,
  // since x starts at 1.
  for (int x = 1; x < 100; ++x)
    if ((luma(p.get(x, 50)) > 0.6f) != (luma(p.get(x - 1, 50)) > 0.6f)) ++changes;
  EXPECT_EQ(changes, 9);  // five white bars and five gaps
}

// Lit windows glow where there is glass, and nowhere on the wall around it.
TEST(GlowMask, LightsTheGlassOfTheKindsWithRoomsAndNothingElse) {
  for (int k = 0; k < static_cast<int>(TextureKind::Count); ++k) {
    const auto kind = static_cast<TextureKind>(k);
    SCOPED_TRACE(cb::textureKindName(kind));
    const Pixmap mask = cb::makeGlowMask(kind, 64);
    const bool rooms = kind == TextureKind::Windows || kind == TextureKind::Glazing;
    // A kind without rooms has an empty mask of width 0, not a black one. ASSERT ends the test
    // here, before pixels of a mask of the wrong size are read.
    ASSERT_EQ(mask.width, rooms ? 64 : 0);
    if (!rooms) continue;
    const Pixmap picture = cb::makeTexture(kind, 64);
    int glowing = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float glow = mask.get(x, y).r;
        glowing += glow > 0.5f;
        // Lamps light only what the wall's tint leaves alone: the glass.
        if (kind == TextureKind::Windows) {
          // Any glow counts here, even one too weak for the 0.5 limit above, and it needs alpha 0
          // at the same pixel of the picture.
          EXPECT_TRUE(glow == 0 || picture.get(x, y).a == 0) << x << ", " << y;
        }
      }
    // Of the 4096 pixels, more than 819 and fewer than 3686 must glow.
    EXPECT_GT(glowing, 64 * 64 / 5) << "a good share of the picture is glass";
    EXPECT_LT(glowing, 64 * 64 * 9 / 10) << "but not all of it";
  }
}

}  // namespace

/*
 * Checks vector shapes, the sprite names an image may use, and the atlas that stores shapes as
 * distance fields. Shape distances are compared with hand-worked values, negative inside and
 * positive outside. The atlas test builds a small catalogue, then reads texels back and compares
 * them with the distance expected at that point, where the sign is the other way round: values
 * above 0.5 are inside.
 */
#include "engine/ui/sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/sprite_atlas.hpp"
#include "engine/ui/vector_shape.hpp"

namespace {

using cb::Vec2;
using S = cb::VectorShape;

struct DistanceCase {
  const char* what;
  S shape;
  Vec2 at;
  float distance;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its label
// instead of dumping its bytes.
void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.what; }

class ShapeDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistance, IsSignedAndMeasuredToTheNearestEdge) {
  EXPECT_NEAR(GetParam().shape.distance(GetParam().at), GetParam().distance, 1e-4f);
}

// The second argument of box is half the size, so this square runs from -0.5 to 0.5 on both axes.
const S kSquare = S::box({0, 0}, {0.5f, 0.5f});
const S kTriangle = S::polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});

// Most values can be worked out by hand. Past the square's corner, {0.8, 0.9} is 0.3 and 0.4 away,
// so the distance is 0.5. A line of width 0.2 reaches 0.1 to either side, so 0.4 away leaves 0.3.
// In the arc's gap the nearest point of the centre line is its end at {0.5, 0}, sqrt(0.5) away,
// less half the band. Combined shapes take the smaller distance for a union and the larger for an
// overlap: -0.2 and 0.3 give 0.3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDistance,
    ::testing::Values(
        DistanceCase{"circle inside", S::circle({0.2f, 0}, 0.5f), {0.2f, 0}, -0.5f},
        DistanceCase{"circle outside", S::circle({0.2f, 0}, 0.5f), {0.2f, 1}, 0.5f},
        DistanceCase{"box beside an edge", kSquare, {0.8f, 0.1f}, 0.3f},
        DistanceCase{"box past a corner", kSquare, {0.8f, 0.9f}, 0.5f},
        DistanceCase{"box inside", kSquare, {0.3f, 0}, -0.2f},
        DistanceCase{"rounded box past its corner",
                     S::box({0, 0}, {0.5f, 0.5f}, 0.2f),
                     {0.8f, 0.8f},
                     std::sqrt(0.5f * 0.5f * 2) - 0.2f},
        DistanceCase{"line beside it", S::line({-0.5f, 0}, {0.5f, 0}, 0.2f), {0, 0.4f}, 0.3f},
        DistanceCase{
            "line past its round end", S::line({-0.5f, 0}, {0.5f, 0}, 0.2f), {0.9f, 0}, 0.3f},
        DistanceCase{"polygon inside", kTriangle, {0, -0.3f}, -0.2f},
        DistanceCase{"polygon below", kTriangle, {0, -0.8f}, 0.3f},
        DistanceCase{"polygon wound the other way",
                     S::polygon({{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}),
                     {0, -0.3f},
                     -0.2f},
        DistanceCase{"arc on its band", S::arc({0, 0}, 0.5f, 0.2f, 0, 90), {0, 0.5f}, -0.1f},
        DistanceCase{"arc across its gap",
                     S::arc({0, 0}, 0.5f, 0.2f, 0, 90),
                     {0, -0.5f},
                     std::sqrt(0.5f) - 0.1f},
        DistanceCase{
            "arc that wraps past 360", S::arc({0, 0}, 0.5f, 0.2f, 270, 450), {0.5f, 0}, -0.1f},
        DistanceCase{"cut out: inside the hole", kSquare - S::circle({0, 0}, 0.2f), {0, 0}, 0.2f},
        DistanceCase{"both: the nearer one", kSquare | S::circle({2, 0}, 0.5f), {1.2f, 0}, 0.3f},
        DistanceCase{
            "overlap: the farther one", kSquare& S::circle({0.5f, 0}, 0.5f), {-0.3f, 0}, 0.3f},
        DistanceCase{"moved", kSquare.moved({1, 0}), {1, 0}, -0.5f},
        DistanceCase{
            "turned a quarter", S::box({0.5f, 0}, {0.2f, 0.1f}).rotated(90), {0, 0.5f}, -0.1f},
        DistanceCase{"grown", kSquare.grown(0.1f), {0.6f, 0}, 0},
        DistanceCase{
            "outline: on the edge is inside the band", kSquare.outline(0.1f), {0.5f, 0}, -0.05f},
        DistanceCase{"empty: far outside", S(), {0, 0}, std::numeric_limits<float>::max()}));

TEST(Sprites, FramesAndCatalogueSpritesAreNamesAnImageMayUse) {
  // Count is the end marker, so a frame shape added before it is covered here without changing the
  // test.
  for (int i = 0; i < static_cast<int>(cb::FrameShape::Count); ++i) {
    const auto frame = static_cast<cb::FrameShape>(i);
    EXPECT_EQ(cb::frameShapeFromName(cb::frameShapeName(frame)), frame);
    EXPECT_TRUE(cb::isSpriteName(cb::frameShapeName(frame)));
  }
  EXPECT_EQ(cb::frameShapeFromName(""), cb::FrameShape::Rect);
  EXPECT_FALSE(cb::frameShapeFromName("Panel"));
  EXPECT_FALSE(cb::isSpriteName("no such sprite"));
  // Static, so the sprite is put into the shared catalogue once, even if the test body is run
  // again in the same process. It stays listed after the test ends.
  static const cb::Listed<cb::Sprite> kListed{
      cb::sprites(), "listed_in_a_test", {{{S::circle({0, 0}, 1)}}}};
  EXPECT_TRUE(cb::isSpriteName("listed_in_a_test"));
}

TEST(Atlas, HoldsEachLayerOfEachSpriteAsADistanceField) {
  // A catalogue of its own, so that the test does not depend on the game's icons.
  cb::Catalogue<cb::Sprite> catalogue("sprite");
  const cb::Color shade{0.5f, 0.5f, 0.5f, 1};
  // The first layer leaves its colour and tint flag at their defaults and is expected to be
  // tinted; the second sets both. The aspect is left out too and must read as 1, whereas the bar
  // gives 2.
  catalogue.add("hoop", {{{S::circle({0, 0}, 0.8f) - S::circle({0, 0}, 0.4f)},
                          {S::circle({0, 0}, 0.2f), shade, false}}});
  catalogue.add("bar", {{{S::box({0, 0}, {1, 0.5f})}}, 2});
  const cb::SpriteAtlas atlas(catalogue);
  ASSERT_EQ(atlas.width(), cb::SpriteAtlas::kColumns * cb::SpriteAtlas::kCell);
  // Two layers of the hoop and one of the bar make three cells, which fit in one row.
  ASSERT_EQ(atlas.height(), cb::SpriteAtlas::kCell);

  const auto hoop = atlas.find("hoop");
  ASSERT_EQ(hoop.layers.size(), 2u);
  EXPECT_EQ(hoop.aspect, 1);
  EXPECT_TRUE(hoop.layers[0].tinted);
  EXPECT_FALSE(hoop.layers[1].tinted);
  EXPECT_EQ(hoop.layers[1].color, shade);
  EXPECT_EQ(atlas.find("bar").aspect, 2);
  EXPECT_TRUE(atlas.find("nothing").layers.empty());
  // Each layer is drawn from its own cell, where its texels are put.
  EXPECT_NE(hoop.layers[0].cell, hoop.layers[1].cell);
  for (const auto& layer : hoop.layers) {
    EXPECT_FLOAT_EQ(layer.uv.min.x * atlas.width(), atlas.cellX(layer.cell));
    EXPECT_FLOAT_EQ(layer.uv.min.y * atlas.height(), atlas.cellY(layer.cell));
  }

  // A texel of a layer's cell at a point of the sprite's square (y up).
  const auto texel = [&](const cb::SpriteAtlas::Layer& layer, Vec2 p) {
    // The sprite's square from -1 to 1 fills the cell without its margins: x = 1 lands at kCell -
    // kMargin. y is subtracted because texel rows run downwards. A point may lie a little outside
    // the square, but no further than the margin, or the index would leave the cell.
    constexpr float kSquare = cb::SpriteAtlas::kCell - 2 * cb::SpriteAtlas::kMargin;
    const int x = static_cast<int>(cb::SpriteAtlas::kCell / 2.0f + p.x * kSquare / 2);
    const int y = static_cast<int>(cb::SpriteAtlas::kCell / 2.0f - p.y * kSquare / 2);
    return atlas.cellTexels(layer.cell)[static_cast<std::size_t>(y) * cb::SpriteAtlas::kCell + x] /
           255.0f;
  };
  // 0.5 on the edge, and kSpread texels of distance per 0.5 on either side; read to a texel.
  constexpr float kTexel = 0.5f / cb::SpriteAtlas::kSpread;
  // Expected texel value for a point this many sprite units inside the edge, negative when
  // outside. Units become texels first; a depth of kSpread texels gives 1, and anything deeper is
  // clamped, as is the far outside at 0.
  const auto inside = [](float units) {
    constexpr float kTexelsPerUnit = (cb::SpriteAtlas::kCell - 2 * cb::SpriteAtlas::kMargin) / 2.0f;
    return std::clamp(0.5f + units * kTexelsPerUnit / (2 * cb::SpriteAtlas::kSpread), 0.0f, 1.0f);
  };
  // The hoop's band runs from radius 0.4 to 0.8, so 0.6 is its middle, 0.2 from either edge. The
  // hole's centre is 0.4 from the band.
  EXPECT_NEAR(texel(hoop.layers[0], {0.6f, 0}), inside(0.2f), kTexel) << "in the band";
  EXPECT_NEAR(texel(hoop.layers[0], {0, 0}), inside(-0.4f), kTexel) << "in the hole";
  EXPECT_NEAR(texel(hoop.layers[0], {0.8f, 0}), 0.5f, kTexel) << "on the edge";
  EXPECT_NEAR(texel(hoop.layers[1], {0, 0}), inside(0.2f), kTexel)
      << "the second layer has a cell of its own";
  // Both points are outside the hoop, by 0.3 and 0.1. The strict comparison also requires the
  // nearer one to be above zero, so the spread must reach past the edge that far.
  EXPECT_LT(texel(hoop.layers[0], {1.1f, 0}), texel(hoop.layers[0], {0.9f, 0}))
      << "the field falls off into the margin";
}

}  // namespace

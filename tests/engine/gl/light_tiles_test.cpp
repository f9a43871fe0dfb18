#include "engine/render/gl/light_tiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"

namespace {

using cb::Vec3;
using cb::gl::LightTiles;

// 320 × 240 pixels: 10 × 8 tiles. The eye at the origin looks along +Z.
constexpr int kWidth = 320, kHeight = 240;

// As the renderer sees through a camera of the game's own.
cb::Mat4 viewProjection() {
  cb::World world;
  const auto& camera = world.scene().createObject("Eye").addComponent<cb::Camera>();
  return camera.projectionMatrix(float(kWidth) / kHeight) * camera.viewMatrix();
}

struct Probe {
  int column, row;  // row 0 is the picture's bottom
  bool lit;
};

struct Case {
  std::string name;
  bool spot;
  Vec3 at;
  Vec3 axis;  // a spot's
  float range;
  std::vector<Probe> probes;
};

TEST(LightTiles, ALightMarksTheTilesItMayReachAndNoOthers) {
  const Case cases[] = {
      {"a lamp ahead lights the middle only",
       false,
       {0, 0, 20},
       {},
       2,
       {{4, 3, true}, {5, 4, true}, {0, 0, false}, {9, 7, false}, {0, 7, false}}},
      // Off to the lower left: a picture counted from the top would put it top left.
      {"a lamp low and to the left",
       false,
       {-9, -6, 20},
       {},
       2,
       {{1, 1, true}, {1, 6, false}, {8, 1, false}, {8, 6, false}}},
      {"a lamp round the eye reaches every tile",
       false,
       {1, 0, 1},
       {},
       5,
       {{0, 0, true}, {9, 7, true}, {0, 7, true}, {9, 0, true}}},
      {"a lamp behind the eye reaches none",
       false,
       {0, 0, -30},
       {},
       5,
       {{0, 0, false}, {5, 4, false}, {9, 7, false}}},
      {"a lamp past the right edge still reaches it",
       false,
       {16, 0, 20},
       {},
       6,
       {{9, 4, true}, {0, 4, false}}},
      // A spot on the left shining right: the sphere round it would cover the left too.
      {"a spot lights the tiles of its cone",
       true,
       {-6, 0, 20},
       {1, 0, 0},
       12,
       {{4, 4, true}, {6, 3, true}, {5, 2, true}, {1, 4, false}, {9, 7, false}}},
  };
  LightTiles tiles;
  for (const Case& c : cases) {
    tiles.reset(kWidth, kHeight);
    ASSERT_EQ(tiles.columns(), 10);
    ASSERT_EQ(tiles.rows(), 8);
    if (c.spot)
      tiles.addCone(3, c.at, c.axis, c.range, 25, viewProjection());
    else
      tiles.addSphere(3, c.at, c.range, viewProjection());
    for (const Probe& p : c.probes)
      EXPECT_EQ(tiles.at(p.column, p.row), p.lit ? 1u << 3 : 0u)
          << c.name << ": tile " << p.column << ", " << p.row;
  }
}

TEST(LightTiles, LightsKeepTheirOwnBitsAndAResetClearsThem) {
  LightTiles tiles;
  tiles.reset(kWidth, kHeight);
  tiles.addSphere(0, {-9, -6, 20}, 2, viewProjection());
  tiles.addSphere(5, {1, 0, 1}, 5, viewProjection());
  EXPECT_EQ(tiles.at(1, 1), 0b100001u);
  EXPECT_EQ(tiles.at(8, 6), 0b100000u);
  tiles.reset(kWidth, kHeight);
  EXPECT_EQ(tiles.at(1, 1), 0u);
}

}  // namespace

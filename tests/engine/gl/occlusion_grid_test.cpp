#include "engine/render/gl/occlusion_grid.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"

namespace {

using cb::Vec3;
using cb::gl::OcclusionGrid;

constexpr int kWidth = 320, kHeight = 240;

// The eye at `eye` looking along +Z, as the renderer sees through a camera of the game's own.
cb::Mat4 viewProjection(Vec3 eye = {}) {
  cb::World world;
  auto& camera = world.scene().createObject("Eye").addComponent<cb::Camera>();
  camera.transform().setPosition(eye);
  return camera.projectionMatrix(float(kWidth) / kHeight) * camera.viewMatrix();
}

struct Wall {
  Vec3 centre, size;
  float turn = 0;  // degrees about Y
};

cb::Mat4 modelOf(const Wall& w) {
  return cb::Mat4::trs(w.centre, cb::Quat::euler({0, w.turn, 0}), w.size);
}

// A cube of half side `half` round `centre`, as the grid is asked about a part's box.
bool hides(const OcclusionGrid& grid, Vec3 centre, float half) {
  return grid.hides(cb::Mat4::trs(centre, {}, {2 * half, 2 * half, 2 * half}), {0.5f, 0.5f, 0.5f});
}

// Walls across the view 10 m ahead, 4 m wide and 3 m high; the eye at the origin looks along +Z.
const Wall kWall{{0, 0, 10}, {4, 3, 0.5f}};

TEST(OcclusionGrid, HidesOnlyWhatLiesWhollyBehindTheBoxes) {
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    Vec3 centre;
    float half;  // of the side of the cube asked about
    bool hidden;
    Vec3 eye{};
  };
  const Case cases[] = {
      {"behind the wall", {kWall}, {0, 0, 20}, 1, true},
      {"in front of it", {kWall}, {0, 0, 6}, 1, false},
      {"reaching into it from in front", {kWall}, {0, 0, 9.5f}, 0.8f, false},
      {"peeking past its side", {kWall}, {3.5f, 0, 20}, 1, false},
      {"over its top", {kWall}, {0, 3.2f, 20}, 1, false},
      {"behind it, but wider than it as seen", {kWall}, {0, 0, 30}, 4, false},
      {"behind it, turned", {{{0, 0, 10}, {4, 3, 0.5f}, 35}}, {0, 0, 25}, 1, true},
      // Seen nearly edge on, the wall's depth changes by a metre across a cell.
      {"just in front of a wall seen edge on",
       {{{0, 0, 10}, {4, 3, 0.1f}, 75}},
       {0.1f, 0, 9.3f},
       0.02f,
       false},
      {"behind a wall seen edge on", {{{0, 0, 10}, {4, 3, 0.1f}, 75}}, {0, 0, 14}, 0.3f, true},
      {"behind the gap between two walls",
       {{{-2.1f, 0, 10}, {4, 3, 0.5f}}, {{2.1f, 0, 10}, {4, 3, 0.5f}}},
       {0, 0, 20},
       0.3f,
       false},
      {"behind one of two walls, away from the gap",
       {{{-2.1f, 0, 10}, {4, 3, 0.5f}}, {{2.1f, 0, 10}, {4, 3, 0.5f}}},
       {-4, 0, 20},
       0.3f,
       true},
      // The near plane cuts a wall reaching behind the eye: what it leaves still hides.
      {"behind a wall reaching behind the eye",
       {{{3, 0, 10}, {0.5f, 6, 40}}},
       {8, 0, 20},
       0.5f,
       true},
      {"in front of a wall reaching behind the eye",
       {{{3, 0, 10}, {0.5f, 6, 40}}},
       {2, 0, 6},
       0.5f,
       false},
      {"behind a box the eye stands in", {{{0, 0, 0}, {4, 3, 4}}}, {0, 0, 20}, 1, false},
      {"behind the eye", {kWall}, {0, 0, -20}, 1, false},
      {"behind the wall, seen from further back", {kWall}, {0, 0, 20}, 1, true, {0, 0, -15}},
  };
  OcclusionGrid grid;
  for (const Case& c : cases) {
    grid.reset(kWidth, kHeight, viewProjection(c.eye), c.eye);
    for (const Wall& w : c.walls) grid.addBox(modelOf(w), 0.5f);
    EXPECT_EQ(hides(grid, c.centre, c.half), c.hidden) << c.name;
  }
}

TEST(OcclusionGrid, AResetForgetsTheBoxes) {
  OcclusionGrid grid;
  grid.reset(kWidth, kHeight, viewProjection(), {});
  grid.addBox(modelOf(kWall), 0.5f);
  ASSERT_TRUE(hides(grid, {0, 0, 20}, 1));
  grid.reset(kWidth, kHeight, viewProjection(), {});
  EXPECT_FALSE(hides(grid, {0, 0, 20}, 1));
}

}  // namespace

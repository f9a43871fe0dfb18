/*
 * Projects world points to screen pixels and checks which camera gets chosen for the view or as
 * the main one. Cameras are real components in a world, so their pose comes from their object, and
 * the draw list sees them come and go as they are enabled, hidden or shown. Screen x grows to the
 * right and y grows downwards from the top edge.
 */
#include "engine/render/components/camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace {

using cb::Camera;
using cb::Vec2;
using cb::Vec3;

constexpr Vec2 kScreen{1280, 720};

class CameraTest : public ::testing::Test {
 protected:
  Camera& addCamera(const char* name, float depth = 0) {
    auto& c = world.scene().createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  cb::DrawList& list() { return world.service<cb::DrawList>(); }
  cb::World world;
};

TEST_F(CameraTest, ProjectsLikeALeftHandedViewAlongPlusZ) {
  Camera& cam = addCamera("Cam");
  struct Case {
    Vec3 point;
    int side;  // -1 left of centre, 0 centre, 1 right (x); same for up (y)
    int up;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0, 0}, {{2, 0, 10}, 1, 0},   {{-2, 0, 10}, -1, 0},
      {{0, 2, 10}, 0, 1}, {{0, -2, 10}, 0, -1}, {{3, 3, 20}, 1, 1},
  };
  for (const Case& c : cases) {
    const auto p = cam.worldToScreenPoint(c.point, kScreen);
    ASSERT_TRUE(p.has_value());
    // Differences within half a pixel count as centred, which absorbs rounding.
    auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
    EXPECT_EQ(sign(p->x - kScreen.x / 2), c.side) << c.point.x;
    // Subtracted the other way round than x, because a higher point has a smaller y.
    EXPECT_EQ(sign(kScreen.y / 2 - p->y), c.up) << c.point.y;
    // The third value is the distance ahead of the camera, not a scaled depth.
    EXPECT_NEAR(p->z, c.point.z, 1e-4f);
  }
  // A point behind the camera has no place on the screen, so the result is empty.
  EXPECT_FALSE(cam.worldToScreenPoint({0, 0, -1}, kScreen).has_value());
}

TEST_F(CameraTest, FieldOfViewSetsTheScaleOfThePicture) {
  Camera& cam = addCamera("Cam");
  // At 90° a point as far up as it is ahead lands on the top edge.
  cam.fieldOfView = 90;
  // The angle is measured from bottom to top: 10 up at 10 ahead is 45°, half of 90, so the point
  // lies 360 pixels above the centre at y = 360.
  EXPECT_NEAR(cam.worldToScreenPoint({0, 10, 10}, kScreen)->y, 0, 0.01f);
  const float narrow = cam.worldToScreenPoint({1, 0, 10}, kScreen)->x;
  cam.fieldOfView = 120;
  EXPECT_LT(cam.worldToScreenPoint({1, 0, 10}, kScreen)->x, narrow) << "wider view, smaller things";
  // The tangent of half of 0° is 0, so an unclamped angle would mean dividing by zero.
  cam.fieldOfView = 0;  // out of range: clamped, still a picture
  EXPECT_TRUE(cam.worldToScreenPoint({0, 0, 10}, kScreen).has_value());
}

TEST_F(CameraTest, FollowsItsObjectsPose) {
  Camera& cam = addCamera("Cam");
  cam.transform().setPosition({10, 2, 0});
  cam.transform().setEulerAngles({0, 90, 0});  // now looking along +X, +Z on the left
  const auto ahead = cam.worldToScreenPoint({20, 2, 0}, kScreen);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, kScreen.x / 2, 0.01f);
  EXPECT_NEAR(ahead->y, kScreen.y / 2, 0.01f);
  // Facing +X with y up, the right-hand side is -Z.
  EXPECT_LT(cam.worldToScreenPoint({20, 2, 3}, kScreen)->x, kScreen.x / 2);
}

TEST_F(CameraTest, TheViewCameraIsTheDeepestThenTheMainThenTheLatest) {
  Camera& a = addCamera("A");
  EXPECT_EQ(list().viewCamera(), &a);
  Camera& b = addCamera("B");
  EXPECT_EQ(list().viewCamera(), &b) << "equal depth: the later";
  a.main = true;
  EXPECT_EQ(list().viewCamera(), &a) << "equal depth: a main camera first";
  Camera& c = addCamera("C", 5);
  // Depth is compared before the main flag, so C at 5 beats A although A is main.
  EXPECT_EQ(list().viewCamera(), &c);
  c.object().setActive(false);
  EXPECT_EQ(list().viewCamera(), &a) << "a hidden camera signs out";
  a.setEnabled(false);
  // C is hidden and A disabled, which leaves B without any flag or greater depth.
  EXPECT_EQ(list().viewCamera(), &b);
  b.object().setActive(false);
  EXPECT_EQ(list().viewCamera(), nullptr);
}

TEST_F(CameraTest, MainCameraByFlagOrTag) {
  EXPECT_EQ(Camera::findMain(world), nullptr);
  Camera& plain = addCamera("Plain");
  // Unlike the view camera, the main camera is never just whichever one exists; it needs the flag
  // or the tag.
  EXPECT_EQ(Camera::findMain(world), nullptr);
  Camera& tagged = addCamera("Main Camera");
  tagged.object().setTag("MainCamera");
  EXPECT_EQ(Camera::findMain(world), &tagged);
  // Hidden, the tagged camera no longer counts, so the flag on the other one decides.
  tagged.object().setActive(false);
  plain.main = true;
  EXPECT_EQ(Camera::findMain(world), &plain);
}

}  // namespace

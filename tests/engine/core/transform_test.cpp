/*
 * Checks the pose arithmetic and the object tree that carries it. The transform tests set
 * positions, angles and scales on a parent and compare what the child reports in world space,
 * before and after it changes parents. The hierarchy tests cover lookup by name, tag and path, and
 * the limits on layers and nesting depth, where a refused call logs an error and leaves a usable
 * state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace {

// Compares each component by itself, with a margin for float error in chained rotations.
void expectNear(cb::Vec3 a, cb::Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  const cb::Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 10, 0}};
  for (cb::Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const cb::Quat q = cb::Quat::euler(e);
    // Different angle triples can describe the same rotation, so the angles themselves are not
    // compared. Two turned axes are enough to fix a rotation completely.
    const cb::Quat back = cb::Quat::euler(q.eulerAngles());
    expectNear(back * cb::Vec3::forward(), q * cb::Vec3::forward());
    expectNear(back * cb::Vec3::up(), q * cb::Vec3::up());
  }
  // Yaw 90 turns forward (+Z) to the right (+X).
  expectNear(cb::Quat::euler(0, 90, 0) * cb::Vec3::forward(), {1, 0, 0});
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsWorldPoseWhenAsked) {
  cb::World world;
  cb::Object& parent = world.scene().createObject("P");
  cb::Object& child = world.scene().createObject("C", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  // The parent's scale makes this offset (0, 0, 2), its yaw of 90 turns that to (2, 0, 0), and its
  // position moves it to (12, 0, 0).
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  expectNear(child.transform().inverseTransformPoint(child.transform().position()), {0, 0, 0});

  cb::Object& other = world.scene().createObject("O");
  other.transform().setPosition({0, 5, 0});
  // With `true` the world pose is kept and the local one recomputed: under a parent at (0, 5, 0)
  // the local position becomes (12, -5, 0).
  child.setParent(&other, true);
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  // With `false` the local values are kept, so that same (12, -5, 0) now counts from the first
  // parent and the world position changes.
  child.setParent(&parent, false);
  expectNear(child.transform().localPosition(), {12, -5, 0});
  EXPECT_EQ(parent.findChild("C"), &child);
}

TEST(Transform, VersionGrowsWhenAnAncestorMoves) {
  cb::World world;
  cb::Object& parent = world.scene().createObject("P");
  cb::Object& child = world.scene().createObject("C", &parent);
  (void)child.transform().position();
  // Taken after a read of the position, so anything that read does to the version is already
  // included and the difference below comes from the parent's move.
  const auto before = child.transform().version();
  parent.transform().setPosition({1, 2, 3});
  EXPECT_NE(child.transform().version(), before);
  expectNear(child.transform().position(), {1, 2, 3});
}

TEST(Hierarchy, FindsSeeActiveObjectsOnlyAndPathsSeeAll) {
  cb::World world;
  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object& panel = world.scene().createObject("Panel", &canvas);
  world.scene().createObject("Button", &panel).setTag("challan");
  EXPECT_NE(world.scene().find("Button"), nullptr);
  EXPECT_NE(world.scene().find("Canvas/Panel/Button"), nullptr);
  // Hiding the panel also hides the button beneath it from `find` and `findWithTag`, though the
  // button's own flag was not touched. `findPath` and `findChild` still reach it.
  panel.setActive(false);
  EXPECT_EQ(world.scene().find("Button"), nullptr);
  EXPECT_EQ(world.scene().findWithTag("challan"), nullptr);
  EXPECT_NE(world.scene().findPath("Canvas/Panel/Button"), nullptr);
  EXPECT_EQ(canvas.findChild("Panel/Button")->path(), "Canvas/Panel/Button");
  EXPECT_EQ(canvas.child(0), &panel);
  // An index past the last child gives null.
  EXPECT_EQ(canvas.child(3), nullptr);
}

TEST(Hierarchy, ALayerOutsideTheThirtyTwoIsRefusedAndTheOldOneStays) {
  cb::World world;
  cb::Object& crate = world.scene().createObject("Crate");
  // Sets the highest layer allowed, so the check below can tell a refused change from a fall back
  // to a default.
  crate.setLayer(31);
  cb::Log::clearRecent();
  cb::Log::setQuiet(true);
  crate.setLayer(32);
  crate.setLayer(-1);
  cb::Log::setQuiet(false);
  EXPECT_EQ(crate.layer(), 31);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'Crate': a layer is 0..31, got 32"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "got -1"));
}

TEST(Hierarchy, ObjectsNestNoDeeperThanTheLimit) {
  cb::World world;
  cb::Scene& scene = world.scene();
  cb::Object* deepest = &scene.createObject("0");
  // The root object "0" already has depth 1, so the loop stops one short of the limit and the last
  // object sits exactly at it.
  for (int level = 1; level < cb::Object::kMaxDepth; ++level)
    deepest = &scene.createObject(std::to_string(level), deepest);
  EXPECT_EQ(deepest->depth(), cb::Object::kMaxDepth);
  EXPECT_EQ(deepest->path().size(), 10 + 2 * 54 + 63u);  // 0..9, 10..63 and the slashes
  EXPECT_TRUE(deepest->path().ends_with("/62/63"));

  cb::Object& pair = scene.createObject("Pair");
  scene.createObject("Inner", &pair);
  cb::Log::clearRecent();
  cb::Log::setQuiet(true);
  // The object is still made and returned; only its parent is refused.
  cb::Object& below = scene.createObject("Below", deepest);
  pair.setParent(deepest->parent());  // two levels under the 63rd would make 65
  cb::Log::setQuiet(false);
  EXPECT_EQ(below.parent(), nullptr);
  EXPECT_EQ(pair.parent(), nullptr);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'Below' is made at the scene root"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot move 'Pair' under"));

  // This parent has depth 62, which puts Pair at 63 and Inner at 64. The depth of the whole moved
  // subtree counts, not just its top.
  pair.setParent(deepest->parent()->parent());  // exactly at the limit
  EXPECT_EQ(pair.findChild("Inner")->depth(), cb::Object::kMaxDepth);
}

}  // namespace

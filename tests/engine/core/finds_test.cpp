/*
 * Applies a list of scene changes in order and compares both finds of a class with the expected
 * names after each one. The steps build on each other, so moving or dropping one changes what the
 * later ones should expect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace {

struct Marker : cb::Behaviour {};
// Finds of Marker have to return this subclass as well.
struct SpecialMarker : Marker {};

// Finds of a class keep what they gathered between calls: each step below changes the scene
// further, and the finds after it see the change.
TEST(Finds, FindsOfAClassSeeEveryComponentThatCameOrWent) {
  cb::World world;
  cb::Scene& scene = world.scene();
  cb::Object& a = scene.createObject("A");
  cb::Object& b = scene.createObject("B", &a);
  cb::Object& c = scene.createObject("C");
  a.addComponent<Marker>();
  b.addComponent<SpecialMarker>();
  c.addComponent<Marker>();

  // A destroyed component leaves the finds at once, and the frame step after it shows that the
  // actual removal changes nothing more. The objects are captured by reference, so no step may use
  // one after the step that destroyed it.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[] {}, "A B C"},
      {[&] { a.setActive(false); }, "C"},
      {[&] { a.setActive(true); }, "A B C"},
      {[&] { a.addComponent<Marker>(); }, "A A B C"},
      {[&] { scene.createObject("D", &c).addComponent<SpecialMarker>(); }, "A A B C D"},
      {[&] {
         // E is hidden before it gets its marker, so it stays out of the finds until a later step
         // shows it.
         cb::Object& e = scene.createObject("E");
         e.setActive(false);
         e.addComponent<Marker>();
       },
       "A A B C D"},
      {[&] { world.destroy(b); }, "A A C D"},
      {[&] { world.frame(1.0f / 60); }, "A A C D"},
      {[&] { world.destroy(*c.getComponent<Marker>()); }, "A A D"},
      {[&] { world.frame(1.0f / 60); }, "A A D"},
      {[&] { scene.findPath("E")->setActive(true); }, "A A D E"},
      {[&] { world.destroy(a); }, "D E"},
      {[&] { world.frame(1.0f / 60); }, "D E"},
  };
  std::vector<Marker*> found;
  for (const auto& [change, expected] : steps) {
    SCOPED_TRACE(expected);
    change();
    found.clear();
    scene.findObjectsOfType(found);
    std::string names;
    for (Marker* m : found) names += (names.empty() ? "" : " ") + m->object().name();
    EXPECT_EQ(names, expected);
    // front() below needs at least one entry, so an empty result has to end the test here.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(scene.findObjectOfType<Marker>(), found.front());
  }
}

}  // namespace

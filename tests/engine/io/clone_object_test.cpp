/*
 * Copies an object tree with cloneObject and checks where the fields of the copy point. The
 * fixture wires a Gauge on Root to objects inside the tree and to Far outside it, so both kinds of
 * reference occur in one list and one set of calls. Inner references must move to the copy, outer
 * ones must stay as they are, and the original must not change.
 */
#include "engine/io/clone_object.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "io_fixture.hpp"

namespace {

// Not registered: a copy cannot make one.
class Unregistered : public cb::Behaviour {};

struct Clone : ::testing::Test {
  cb::World world;
  // The members are initialised in the order they are declared, so world comes first, and root
  // before child, which is created under it.
  cb::Object& far = world.scene().createObject("Far");
  cb::Object& root = world.scene().createObject("Root");
  cb::Object& child = world.scene().createObject("Child", &root);
  cb::Object& holder = world.scene().createObject("Holder");
  Counter& farCounter = far.addComponent<Counter>();
  Counter& childCounter = child.addComponent<Counter>();
  Gauge& gauge = root.addComponent<Gauge>();

  Clone() {
    root.setTag("Item");
    root.setLayer(3);
    root.transform().setLocalPosition({1, 2, 3});
    child.setActive(false);
    gauge.count = 5;
    gauge.label = "hello";
    gauge.target = &child;
    gauge.counter = &childCounter;
    gauge.stops = {&far, &child};
    gauge.onClick = {{&childCounter, "Add", 2}, {&farCounter, "Add", 3}};
    childCounter.setEnabled(false);
  }
};

TEST_F(Clone, CopiesTheTreeAndPointsInnerFieldsIntoTheCopy) {
  // The count is static and the original Gauge may have raised it already; from 0 it must reach 1
  // for the one Gauge copied.
  Gauge::awakes = 0;
  cb::Object& copy = cb::cloneObject(root, &holder);
  EXPECT_EQ(copy.name(), "Root");
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(copy.tag(), "Item");
  EXPECT_EQ(copy.layer(), 3);
  EXPECT_EQ(copy.transform().localPosition().y, 2);
  ASSERT_EQ(copy.childCount(), 1u);
  cb::Object& copiedChild = *copy.child(0);
  EXPECT_FALSE(copiedChild.activeSelf());
  Counter* copiedCounter = copiedChild.getComponent<Counter>();
  ASSERT_NE(copiedCounter, nullptr);
  EXPECT_FALSE(copiedCounter->enabled());

  Gauge* g = copy.getComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Gauge::awakes, 1);
  EXPECT_EQ(g->countAtAwake, 5) << "fields are set before the copy wakes";
  EXPECT_EQ(g->label, "hello");
  EXPECT_EQ(g->target.get(), &copiedChild);
  EXPECT_EQ(g->counter.get(), copiedCounter);
  ASSERT_EQ(g->stops.size(), 2u);
  EXPECT_EQ(g->stops[0].get(), &far) << "outside the original: the same object";
  EXPECT_EQ(g->stops[1].get(), &copiedChild);
  // Adds 2 through the inner call and 3 through the outer one. The copied counter is disabled, yet
  // the call still reaches it.
  cb::invokeAll(g->onClick);
  EXPECT_EQ(copiedCounter->total, 2);
  EXPECT_EQ(childCounter.total, 0) << "the original is left alone";
  EXPECT_EQ(farCounter.total, 3);
}

TEST_F(Clone, AComponentWithoutARegistrationIsLeftOutWithALine) {
  child.addComponent<Unregistered>();
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Object& copy = cb::cloneObject(root, nullptr);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "copy of 'Root/Child'"));
  // The Counter is still there: one component that cannot be copied does not stop the rest.
  EXPECT_EQ(copy.child(0)->components().size(), 1u);
  EXPECT_EQ(copy.parent(), nullptr);
}

}  // namespace

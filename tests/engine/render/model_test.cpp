/*
 * Checks how a Model component builds its parts beneath its object when that object first becomes
 * active, and how ModelStyle turns raw numbers into usable ones. place() fills in the fields on an
 * inactive object and then activates it, because building reads them at that moment. The "crate"
 * model comes from test_models.hpp, which lists it in the shared catalogue.
 */
#include "engine/render/components/model.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "test_models.hpp"

namespace {

class ModelTest : public ::testing::Test {
 protected:
  void TearDown() override { cb::Log::setQuiet(false); }
  // Fields first, as a scene file sets them, then shown.
  cb::Object& place(const std::string& model, int floors = 0) {
    cb::Object& o = world.scene().createObject(model);
    // On an active object the component would wake as soon as it is added, before its model name
    // is set.
    o.setActive(false);
    auto& m = o.addComponent<cb::Model>();
    m.model = model;
    m.floors = floors;
    o.setActive(true);
    return o;
  }
  cb::World world;
};

TEST_F(ModelTest, BuildsTheListedModelOnceWhenFirstShown) {
  cb::Object& o = world.scene().createObject("Later");
  o.setActive(false);
  o.addComponent<cb::Model>().model = "crate";
  EXPECT_EQ(o.childCount(), 0u);
  o.setActive(true);
  ASSERT_NE(o.findChild("Box"), nullptr);
  EXPECT_NE(o.findChild("Box")->getComponent<cb::MeshRenderer>(), nullptr);
  EXPECT_TRUE(o.getComponent<cb::Model>()->built());
  // Hiding and showing again must neither add a second set of parts nor drop the first.
  const std::size_t children = o.childCount();
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(o.childCount(), children);
}

TEST_F(ModelTest, AnUnlistedModelBuildsNothingWithOneErrorLine) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Object& o = place("spaceship");
  EXPECT_EQ(o.childCount(), 0u);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "'spaceship': no model named 'spaceship'"));
  // Counts lines of every level, so a warning beside the error would fail here too.
  EXPECT_EQ(cb::Log::recent().size(), 1u);
}

TEST_F(ModelTest, APartTheSceneWroteIsBuiltIntoNotDoubled) {
  cb::Object& o = world.scene().createObject("Crate");
  o.setActive(false);
  // The lid exists before the builder runs. The crate asks for it through kit::slot, which must
  // find this object by name, put the board beneath it and move it to {0, 1, 0} instead of making
  // another.
  cb::Object& lid = world.scene().createObject("Lid", &o);
  o.addComponent<cb::Model>().model = "crate";
  o.setActive(true);
  int lids = 0;
  for (cb::Object* c : o.children()) lids += c->name() == "Lid";
  EXPECT_EQ(lids, 1);
  EXPECT_EQ(o.findChild("Lid"), &lid);
  EXPECT_NE(lid.findChild("Board"), nullptr);
  EXPECT_EQ(lid.transform().localPosition(), (cb::Vec3{0, 1, 0})) << "moved into place";
}

TEST_F(ModelTest, FloorsOutsideTheirRangeGetOneErrorLineAndTheModelsOwnHeight) {
  cb::Log::setQuiet(true);
  struct Case {
    int floors;
    bool refused;
  };
  // The cases sit on both sides of each end of 0..kMaxFloors, with the extreme ints added. Zero is
  // accepted as the request for the model's own height, and a refused number is set back to it.
  for (const Case c : {Case{INT_MIN, true}, Case{-1, true}, Case{0, false}, Case{1, false},
                       Case{cb::ModelStyle::kMaxFloors, false},
                       Case{cb::ModelStyle::kMaxFloors + 1, true}, Case{INT_MAX, true}}) {
    SCOPED_TRACE(c.floors);
    cb::Log::clearRecent();
    cb::Object& o = place("crate", c.floors);
    EXPECT_EQ(cb::Log::contains(cb::LogLevel::Error, "is not within 0.."), c.refused);
    EXPECT_EQ(o.getComponent<cb::Model>()->floors, c.refused ? 0 : c.floors);
    EXPECT_NE(o.findChild("Box"), nullptr);
  }
}

TEST(ModelStyle, PicksWrapEveryIntIntoTheListWithoutOverflowing) {
  struct Case {
    int variant, count, shift, expected;
  };
  // The expected values are the variant plus the shift, taken mod count into 0..count-1.
  for (const Case c : {Case{0, 4, 0, 0}, Case{5, 4, 0, 1}, Case{-1, 4, 0, 3}, Case{-5, 4, 1, 0},
                       Case{INT_MAX, 4, 0, 3}, Case{INT_MAX, 4, 1, 0}, Case{INT_MAX, 7, 1, 2},
                       Case{INT_MIN, 4, 0, 0}, Case{INT_MIN, 7, -1, 4}, Case{INT_MIN, 5, 0, 2},
                       Case{123, 1, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.variant << " + " << c.shift << " mod " << c.count);
    cb::ModelStyle style;
    style.variant = c.variant;
    // For example, -5 + 1 = -4, which is 0 mod 4, and INT_MAX is 1 mod 7, so a shift of 1 gives 2.
    // INT_MAX + 1 and INT_MIN - 1 do not fit an int, so a plain int sum would overflow before the
    // wrap.
    EXPECT_EQ(style.pick(c.count, c.shift), c.expected);
  }
}

TEST(ModelStyle, FloorsOutsideOneToTheMostTakeTheFallback) {
  for (const auto& [floors, expected] :
       {std::pair{INT_MIN, 7}, std::pair{0, 7}, std::pair{1, 1},
        std::pair{cb::ModelStyle::kMaxFloors, cb::ModelStyle::kMaxFloors},
        std::pair{cb::ModelStyle::kMaxFloors + 1, 7}, std::pair{INT_MAX, 7}}) {
    cb::ModelStyle style;
    style.floors = floors;
    EXPECT_EQ(style.floorsOr(7), expected) << floors;
  }
}

TEST(ModelCatalogue, ASecondModelOfOneNameIsRefusedAndTheFirstStays) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  // This is the same catalogue the other tests build from. Were the empty builder to replace the
  // first one, crates placed later would have no parts.
  cb::models().add("crate", [](cb::Object&, const cb::ModelStyle&) {});
  // There is no fixture to do this in TearDown, so the log is switched back on by hand.
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "two models are named 'crate'"));
  EXPECT_EQ(*cb::models().find("crate"), &cbtest::art::crate);
}

}  // namespace

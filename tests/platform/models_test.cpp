/*
 * Builds models through the cb::Model component and checks the object tree that results: world
 * bounds, named children, colours and flares. An object is created inactive, gets its component
 * and fields, and is then activated, which builds the parts; the checks read them straight away,
 * with no frame in between. The EveryModel suite runs once for each name cb::models() lists, while
 * the other tests pin down single models.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "model_bounds.hpp"

namespace {

using cb::Vec3;

using cbtest::Bounds;
using cbtest::boundsOf;

class ModelTest : public ::testing::Test {
 protected:
  // Undoes a test's setQuiet(true) even when a failed ASSERT leaves that test early.
  void TearDown() override { cb::Log::setQuiet(false); }
  // Returns the root of a newly built model. Calls add to the same world, but boundsOf() looks
  // only beneath the root it is given, so several models can be measured side by side.
  cb::Object& place(const std::string& model, cb::Color color = cb::Color::clear(),
                    int variant = 0) {
    cb::Object& o = world.scene().createObject(model);
    o.setActive(false);  // as a scene file sets fields before the object wakes
    auto& m = o.addComponent<cb::Model>();
    m.model = model;
    m.color = color;
    m.variant = variant;
    o.setActive(true);
    return o;
  }
  cb::World world;
};

class EveryModel : public ModelTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryModel, BuildsVisiblePartsStandingOnTheGround) {
  cb::Object& o = place(std::string(GetParam()));
  std::vector<cb::MeshRenderer*> renderers;
  o.getComponentsInChildren(renderers);
  EXPECT_GE(renderers.size(), 1u);
  const Bounds b = boundsOf(o);
  EXPECT_NEAR(b.lo.y, 0, 0.06f) << "stands on the ground";
  // Adds the sides rather than testing each one, so a flat model can pass while one shrunk to a
  // point can't.
  EXPECT_GT(b.size().x + b.size().y + b.size().z, 0.5f);
  // Centred on its origin across and along.
  EXPECT_NEAR(b.lo.x + b.hi.x, 0, b.size().x * 0.35f + 0.1f);
  EXPECT_TRUE(o.getComponent<cb::Model>()->built());
}

INSTANTIATE_TEST_SUITE_P(Names, EveryModel, ::testing::ValuesIn(cb::models().names()),
                         [](const auto& info) { return std::string(info.param); });

// Variants and floors at the limits of an int, as a scene file may give them: every model
// builds whole, with finite parts, and says nothing.
TEST_P(EveryModel, BuildsWholeForEveryIntAVariantOrFloorsMayHold) {
  // Quiet lines are still recorded, which the recent() check below depends on.
  cb::Log::setQuiet(true);
  // INT_MIN has no positive counterpart in an int, so a plain negation or abs() would overflow on
  // it. The small negatives show up a remainder used as an index without being made positive.
  for (const int variant : {INT_MIN, INT_MIN + 1, -7, -1, 0, 1, 300'000'001, INT_MAX - 1, INT_MAX})
    for (const int floors : {0, 1, cb::ModelStyle::kMaxFloors}) {
      SCOPED_TRACE(::testing::Message() << "variant " << variant << ", floors " << floors);
      // Emptied for each combination, so a logged line is charged to the variant and floors that
      // caused it.
      cb::Log::clearRecent();
      cb::Object& o = world.scene().createObject("Limits");
      o.setActive(false);
      auto& m = o.addComponent<cb::Model>();
      m.model = std::string(GetParam());
      m.variant = variant;
      m.floors = floors;
      o.setActive(true);
      const Bounds b = boundsOf(o);
      for (float v : {b.lo.x, b.lo.y, b.lo.z, b.hi.x, b.hi.y, b.hi.z})
        ASSERT_TRUE(std::isfinite(v));
      EXPECT_NEAR(b.lo.y, 0, 0.06f);
      EXPECT_GT(b.size().x + b.size().y + b.size().z, 0.5f);
      // Three metres for each of kMaxFloors floors, plus 10 m to spare.
      EXPECT_LT(b.size().y, 3.0f * cb::ModelStyle::kMaxFloors + 10);
      EXPECT_TRUE(cb::Log::recent().empty()) << cb::Log::recent().front().text;
      // Takes the model away and runs a frame before the next combination, so the 27 builds for a
      // name don't pile up in one world.
      world.destroy(o);
      world.frame(1.0f / 60);
    }
}

TEST_F(ModelTest, TheBusIsTwelveMetresLongWithFourNamedWheels) {
  cb::Object& bus = place("bus", {0.9f, 0.1f, 0.1f, 1});
  const Bounds b = boundsOf(bus);
  EXPECT_NEAR(b.size().z, 12, 0.25f);
  // Measured on the body alone, because the mirrors widen the box of the whole bus.
  EXPECT_NEAR(boundsOf(*bus.findChild("Body")).size().x, 2.5f, 0.01f);
  EXPECT_LT(b.size().x, 3) << "mirrors stick out a little";
  EXPECT_GT(b.size().y, 2.9f);
  // The signs let one comparison serve all four corners: for WheelRL, p.x * -1 > 0.5 means x below
  // -0.5, and p.z * -1 > 2 means z below -2.
  struct Wheel {
    const char* name;
    float side;  // -1 left (-X), 1 right
    float end;   // 1 front (+Z), -1 rear
  };
  for (const Wheel& w : {Wheel{"WheelFL", -1, 1}, Wheel{"WheelFR", 1, 1}, Wheel{"WheelRL", -1, -1},
                         Wheel{"WheelRR", 1, -1}}) {
    cb::Object* wheel = bus.findChild(w.name);
    ASSERT_NE(wheel, nullptr) << w.name;
    const Vec3 p = wheel->transform().localPosition();
    EXPECT_GT(p.x * w.side, 0.5f) << w.name;
    EXPECT_GT(p.z * w.end, 2) << w.name;
    EXPECT_EQ(wheel->transform().localRotation(), cb::Quat::identity()) << "vehicle code turns it";
    EXPECT_NE(wheel->getComponentInChildren<cb::MeshRenderer>(), nullptr);
  }
  EXPECT_EQ(bus.findChild("Body")->getComponent<cb::MeshRenderer>()->color,
            (cb::Color{0.9f, 0.1f, 0.1f, 1}));
  EXPECT_NE(bus.findChild("DoorFront"), nullptr);
  EXPECT_NE(bus.findChild("DoorRear"), nullptr);
}

TEST_F(ModelTest, PoliceCarCarriesABlueAndARedFlare) {
  cb::Object& car = place("police");
  cb::Object* blue = car.findChild("LightBlue");
  cb::Object* red = car.findChild("LightRed");
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(red, nullptr);
  // Fatal checks, since the flares are dereferenced below.
  ASSERT_NE(blue->getComponent<cb::LensFlare>(), nullptr);
  ASSERT_NE(red->getComponent<cb::LensFlare>(), nullptr);
  EXPECT_GT(blue->getComponent<cb::LensFlare>()->color.b, 0.8f);
  EXPECT_GT(red->getComponent<cb::LensFlare>()->color.r, 0.8f);
  EXPECT_GT(blue->transform().position().y, 1.4f) << "on the roof";
}

TEST_F(ModelTest, CarShapesDiffer) {
  std::vector<float> heights, lengths;
  // The index into both vectors is the variant number, so heights[2] belongs to variant 2.
  for (int v = 0; v < 5; ++v) {
    const Bounds b = boundsOf(place("car", cb::Color::clear(), v));
    heights.push_back(b.size().y);
    lengths.push_back(b.size().z);
    EXPECT_GT(b.size().z, 3.5f);
    EXPECT_LT(b.size().z, 5.3f);
  }
  EXPECT_GT(heights[2], heights[0] + 0.4f) << "the van is taller than the saloon";
  EXPECT_LT(lengths[1], lengths[0]) << "the hatchback is shorter";
}

TEST_F(ModelTest, BuildingHeightFollowsFloorsAndSize) {
  cb::Object& o = world.scene().createObject("Block");
  o.setActive(false);
  auto& m = o.addComponent<cb::Model>();
  m.model = "building";
  m.floors = 6;
  m.size = {15, 0, 9};
  o.setActive(true);
  cb::Object* walls = o.findChild("Walls");
  ASSERT_NE(walls, nullptr);
  // Six floors at 3 m each give the 18. The size supplies only width and depth; its y of 0 doesn't
  // flatten the walls.
  EXPECT_EQ(walls->transform().localScale(), (Vec3{15, 18, 9}));
  auto* r = walls->getComponent<cb::MeshRenderer>();
  EXPECT_EQ(r->textureKind(), cb::TextureKind::Windows);
  EXPECT_TRUE(r->worldUV);
}

TEST_F(ModelTest, PersonHasTheJointsTheAnimatorMoves) {
  cb::Object& p = place("person");
  for (const char* joint : {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"})
    EXPECT_NE(p.findChild(joint), nullptr) << joint;
  const Bounds b = boundsOf(p);
  EXPECT_NEAR(b.size().y, 1.8f, 0.12f);
}

TEST_F(ModelTest, ABuildingWithALargeVariantAndNoFloorsTakesThreeToSixFloors) {
  // place() leaves floors alone, so the count comes from the variant. Three to six floors of 3 m
  // are 9 to 18 m; a signed remainder such as 3 + -1 % 4 would give 2 floors, 6 m, and fail.
  for (const int variant : {300'000'001, INT_MAX, INT_MIN, -1}) {
    const Bounds b = boundsOf(*place("building", cb::Color::clear(), variant).findChild("Walls"));
    EXPECT_GE(b.size().y, 9 - 0.01f) << variant;
    EXPECT_LE(b.size().y, 18 + 0.01f) << variant;
  }
}

TEST_F(ModelTest, NamedPartsTheSceneWroteAreBuiltIntoNotDoubled) {
  cb::Object& car = world.scene().createObject("Police");
  car.setActive(false);
  // The scene's own parts must exist before the car is activated, because that is when the model
  // looks for them.
  cb::Object& blue = world.scene().createObject("LightBlue", &car);
  auto& ownFlare = blue.addComponent<cb::LensFlare>();
  ownFlare.brightness = 2;
  cb::Object& wheel = world.scene().createObject("WheelFL", &car);
  car.addComponent<cb::Model>().model = "police";
  car.setActive(true);
  int blues = 0, wheels = 0;
  // Counts the direct children by name, since findChild() returns a single match and would hide a
  // duplicate.
  for (cb::Object* c : car.children()) {
    blues += c->name() == "LightBlue";
    wheels += c->name() == "WheelFL";
  }
  EXPECT_EQ(blues, 1);
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(car.findChild("LightBlue"), &blue);
  EXPECT_EQ(blue.getComponent<cb::LensFlare>(), &ownFlare) << "the scene's flare, not a second one";
  // Searches below the light as well, so a second flare put on a child part would be counted.
  std::vector<cb::LensFlare*> flares;
  blue.getComponentsInChildren(flares);
  EXPECT_EQ(flares.size(), 1u);
  EXPECT_NE(blue.findChild("Lamp"), nullptr);
  EXPECT_LT(wheel.transform().localPosition().x, 0) << "moved into place on the left";
  EXPECT_NE(wheel.findChild("Tyre"), nullptr);
}

}  // namespace

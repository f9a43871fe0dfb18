/*
 * Checks that components can be created and filled from scene data alone, with class and field
 * names as strings and values as JSON. place() finds each field in the component's ClassInfo and
 * assigns through it, with Fields collecting the error messages. The tests then cast the result to
 * its real class and read the members directly. The object stays inactive until its fields are
 * set, because a component such as Model acts on them when it wakes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/light.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "test_models.hpp"

namespace {

// Sets fields the way the scene loader does: by class and field name from JSON values.
class Fields : public cb::FieldContext {
 public:
  // None of the values used in these tests refers to another object, so there is nothing to look
  // up.
  cb::Object* resolveObject(std::string_view) override { return nullptr; }
  // Messages are kept rather than thrown, so a test can count the refusals or check that there
  // were none.
  void fail(std::string message) override { failures.push_back(std::move(message)); }
  std::vector<std::string> failures;
};

class SceneFields : public ::testing::Test {
 protected:
  // An inactive object gets the component by name and its fields, then wakes.
  cb::Behaviour& place(const char* className, const nlohmann::json& values) {
    cb::Object& o = world.scene().createObject(className);
    o.setActive(false);
    cb::Behaviour* b = o.addComponent(className);
    EXPECT_NE(b, nullptr) << className;
    for (const auto& [name, value] : values.items()) {
      const cb::FieldAccess* field = b->classInfo()->findField(name);
      EXPECT_NE(field, nullptr) << className << "." << name;
      // EXPECT_NE reports an unknown field but lets the test run on, so the null pointer must be
      // kept from the call below.
      if (field) {
        EXPECT_TRUE(field->assign(*b, value, fields)) << name;
      }
    }
    o.setActive(true);
    // Returned as the base class: the caller must cast to the class it named, and static_cast does
    // not check that the two agree.
    return *b;
  }
  cb::World world;
  Fields fields;
};

TEST_F(SceneFields, OneLinePlacesAModelInItsColour) {
  auto& model = static_cast<cb::Model&>(
      place("Model", {{"model", "crate"}, {"livery", "#e8b923"}, {"size", {2, 0, 3}}}));
  ASSERT_TRUE(model.built());
  const cb::Object& box = *model.object().findChild("Box");
  const cb::Color body = box.getComponent<cb::MeshRenderer>()->color;
  // Two hex digits make one channel: e8 is 232, so red is 232 / 255, about 0.91.
  EXPECT_NEAR(body.r, 0xe8 / 255.0f, 1e-4f);
  EXPECT_NEAR(body.g, 0xb9 / 255.0f, 1e-4f);
  // The crate's default size is {1, 1, 1}. The scene's {2, 0, 3} leaves y at zero, so y stays 1.
  EXPECT_EQ(box.transform().localScale(), (cb::Vec3{2, 1, 3})) << "zero parts keep the default";
}

TEST_F(SceneFields, RendererMaterialFieldsComeFromTheScene) {
  auto& r = static_cast<cb::MeshRenderer&>(place("MeshRenderer", {{"mesh", "plane"},
                                                                  {"texture", "road"},
                                                                  {"textureTiling", {1, 5}},
                                                                  {"textureOffset", {0, 0.5}},
                                                                  {"color", {1, 0, 0}},
                                                                  {"worldUV", true},
                                                                  {"emission", 0.5},
                                                                  {"castShadows", false}}));
  EXPECT_EQ(r.meshKind(), cb::MeshKind::Plane);
  EXPECT_EQ(r.textureKind(), cb::TextureKind::Road);
  EXPECT_EQ(r.textureTiling, (cb::Vec2{1, 5}));
  EXPECT_EQ(r.textureOffset, (cb::Vec2{0, 0.5f}));
  // The scene gives three numbers; alpha is filled in as 1.
  EXPECT_EQ(r.color, (cb::Color{1, 0, 0, 1}));
  EXPECT_TRUE(r.worldUV);
  EXPECT_FALSE(r.castShadows);
}

TEST_F(SceneFields, CamerasLightsAndSettings) {
  auto& cam = static_cast<cb::Camera&>(
      place("Camera", {{"fieldOfView", 70}, {"main", true}, {"depth", 2}}));
  EXPECT_EQ(cam.fieldOfView, 70);
  EXPECT_TRUE(cam.isMain());
  auto& light = static_cast<cb::Light&>(place("Light", {{"intensity", 0.5}, {"shadows", false}}));
  EXPECT_EQ(light.intensity, 0.5f);
  auto& env =
      static_cast<cb::RenderSettings&>(place("RenderSettings", {{"fogEnd", 180}, {"fog", false}}));
  EXPECT_EQ(env.fogEnd, 180);
  EXPECT_FALSE(env.fog);
  // One context serves the whole test, so a message from any of the three components placed above
  // would show here.
  EXPECT_TRUE(fields.failures.empty());
}

TEST_F(SceneFields, AValueOfTheWrongKindIsRefused) {
  cb::Object& o = world.scene().createObject("Bad");
  cb::Behaviour* b = o.addComponent("Model");
  ASSERT_NE(b, nullptr);
  // The string must be turned down twice over: by the return value and by one message in the
  // context.
  EXPECT_FALSE(b->classInfo()->findField("variant")->assign(*b, "three", fields));
  EXPECT_EQ(fields.failures.size(), 1u);
}

}  // namespace

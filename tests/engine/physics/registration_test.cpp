/*
 * Builds physics objects from class names and JSON fields, then runs them like objects built in
 * code. The fixture is also the FieldContext handed to each assignment, so a value that a field
 * rejects becomes a test failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/registry.hpp"
#include "physics_fixture.hpp"

namespace {

// Scene files reach the physics components by class and field name.
struct Authoring : cbtest::PhysicsTest, cb::FieldContext {
  // No field authored here refers to another object, so there is nothing to look up.
  cb::Object* resolveObject(std::string_view) override { return nullptr; }
  void fail(std::string message) override { ADD_FAILURE() << message; }

  cb::Behaviour& author(cb::Object& o, const char* cls, const nlohmann::json& fields) {
    cb::Behaviour* b = o.addComponent(cls);
    EXPECT_NE(b, nullptr) << cls;
    for (const auto& [name, value] : fields.items()) {
      // An unknown field name is reported and skipped, and the remaining fields are still
      // assigned.
      const cb::FieldAccess* f = b->classInfo()->findField(name);
      EXPECT_NE(f, nullptr) << cls << "." << name;
      if (f) f->assign(*b, value, *this);
    }
    return *b;
  }
};

TEST_F(Authoring, ASceneDescribedByNameFallsAndLandsAsBuiltInCode) {
  cb::Object& ground = object("Ground");
  // Only 0.01 high over 20 m, so it serves as a floor that is almost level.
  author(ground, "MeshCollider", {{"shape", "ramp"}, {"size", {20, 0.01, 20}}});
  cb::Object& crate = object("Crate", {0, 3, 0});
  author(crate, "BoxCollider",
         {{"size", {1, 1, 1}},
          {"center", {0, 0.5, 0}},
          {"isTrigger", false},
          {"layer", 2},
          {"collidesWith", -1}});
  author(crate, "Rigidbody",
         {{"mass", 5},
          {"isKinematic", false},
          {"useGravity", true},
          {"drag", 0},
          {"angularDrag", 0.05},
          {"constraints", 112},
          {"centerOfMass", {0, 0.5, 0}}});
  cb::Object& ball = object("Ball", {3, 3, 0});
  author(ball, "SphereCollider", {{"radius", 0.25}});
  // No fields at all: the body keeps its defaults.
  author(ball, "Rigidbody", {});
  cb::Object& pill = object("Pill", {-3, 3, 0});
  author(pill, "CapsuleCollider", {{"radius", 0.25}, {"height", 1}, {"direction", 1}});
  author(pill, "Rigidbody", {{"constraints", 112}});
  seconds(3);
  EXPECT_NEAR(crate.transform().position().y, 0.01f, 0.03f) << "its box sits above its origin";
  EXPECT_EQ(crate.getComponent<cb::Rigidbody>()->mass, 5);
  // The collider's own layer field decides, as the object's layer was never set.
  EXPECT_EQ(crate.getComponent<cb::Collider>()->effectiveLayer(), 2);
  // Half of the height of 1; lying on its side it would rest at its radius, 0.25.
  EXPECT_NEAR(pill.transform().position().y, 0.5f, 0.03f) << "the capsule stands on end";
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
}

}  // namespace

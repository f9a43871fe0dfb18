#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cbtest {

/// A world with helpers to build bodies; steps are whole fixed steps of game time.
struct PhysicsTest : ::testing::Test {
  cb::World world;

  cb::Object& object(const std::string& name, cb::Vec3 at = {}, cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject(name, parent);
    o.transform().setPosition(at);
    return o;
  }
  /// A flat static ground mesh, 40 m square, top at y = 0.
  cb::Object& ground() {
    cb::Object& g = object("Ground");
    auto& mesh = g.addComponent<cb::MeshCollider>();
    mesh.shape = "road";
    mesh.size = {40, 0, 40};
    return g;
  }
  cb::Rigidbody& box(const std::string& name, cb::Vec3 at, cb::Vec3 size = {1, 1, 1}) {
    cb::Object& o = object(name, at);
    o.addComponent<cb::BoxCollider>().size = size;
    return o.addComponent<cb::Rigidbody>();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(cb::Time::kFixedStep);
  }
  void seconds(float s) { steps(int(s / cb::Time::kFixedStep + 0.5f)); }
};

}  // namespace cbtest

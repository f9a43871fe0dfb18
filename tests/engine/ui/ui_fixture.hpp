#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace cbtest {

/// A world with one canvas at the 1280×720 reference size, and helpers to add widgets and
/// send fingers.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : canvasObject(world.scene().createObject("Canvas")) {
    canvas = &canvasObject.addComponent<cb::Canvas>();
  }

  cb::UiSystem& ui() { return world.service<cb::UiSystem>(); }

  /// A widget with an image, anchored at one point of its parent.
  cb::Object& box(const std::string& name, cb::Object* parent, cb::Vec2 anchor, cb::Vec2 pos,
                  cb::Vec2 size) {
    cb::Object& o = world.scene().createObject(name, parent ? parent : &canvasObject);
    o.addComponent<cb::Widget>().place(anchor, pos, size);
    o.addComponent<cb::Image>();
    return o;
  }
  /// The same, centred on the canvas.
  cb::Object& centred(const std::string& name, cb::Vec2 size, cb::Object* parent = nullptr) {
    return box(name, parent, {0.5f, 0.5f}, {}, size);
  }

  void finger(int id, cb::PointerPhase phase, cb::Vec2 at) {
    world.input().pointer(id, phase, at);
    world.frame(1.0f / 60);
  }
  void tap(cb::Vec2 at, int id = 0) {
    world.input().pointer(id, cb::PointerPhase::Down, at);
    world.input().pointer(id, cb::PointerPhase::Up, at);
    world.frame(1.0f / 60);
  }

  cb::World world;
  cb::Object& canvasObject;
  cb::Canvas* canvas = nullptr;
};

inline void expectNear(cb::Vec2 actual, cb::Vec2 expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace cbtest

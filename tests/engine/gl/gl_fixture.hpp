/*
 * Base for tests that look at rendered pixels. `SetUp` makes a camera and opens an offscreen view
 * on the world; a test then adds boxes and a sun, calls `frame()` to step and capture, and uses
 * `project()` with `at()` to read the colour at a world point.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/light.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/screenshot.hpp"

namespace cbtest {

/// A world drawn offscreen at a small size, with a camera at the origin looking along +Z.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    cb::Object& cam = world.scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<cb::Camera>();
    ASSERT_TRUE(view.open(world, kWidth, kHeight)) << view.error();
  }

  // The returned reference lets a test adjust the renderer further. `size` is applied as local
  // scale.
  cb::MeshRenderer& box(const std::string& name, cb::Vec3 at, cb::Vec3 size, cb::Color color,
                        const char* mesh = "box") {
    cb::Object& o = world.scene().createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.addComponent<cb::MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return r;
  }
  cb::Light& sun(cb::Vec3 euler) {
    cb::Object& o = world.scene().createObject("Sun");
    o.transform().setEulerAngles(euler);
    return o.addComponent<cb::Light>();
  }

  cb::Pixmap frame() {
    world.frame(1.0f / 60);
    return cb::captureFrame(world);
  }
  /// The colour where the camera puts a world point.
  static cb::Color at(const cb::Pixmap& p, cb::Vec2 pixel) {
    return p.get(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
  cb::Vec2 project(cb::Vec3 point) const {
    const auto s = camera->worldToScreenPoint(point, {kWidth, kHeight});
    // A point without a place on screen fails the test but returns (0, 0), as a fatal assertion
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(s.has_value());
    return s ? cb::Vec2{s->x, s->y} : cb::Vec2{};
  }

  // Declared before `view`, so the view that was opened on this world is destroyed first.
  cb::World world;
  cb::Camera* camera = nullptr;
  cb::OffscreenView view;
};

// The weights add up to 1, so white gives 1 and black 0.
inline float luma(cb::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace cbtest

#include <gtest/gtest.h>

#include "engine/render/components/point_light.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/meshes/mesh.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Vec3;

// How much of a scene is drawn, and in what detail, as parts get small in the picture.
class Detail : public cbtest::GlTest {
 protected:
  const cb::gl::SceneStats& drawnFrame() {
    frame();
    return view.renderer().stats().scene;
  }
};

TEST_F(Detail, PartsTooSmallToSeeAreNotDrawn) {
  sun({50, 30, 0}).shadows = false;
  struct Row {
    float size, away;
    bool drawn;
  };
  // At 240 pixels high and 60°, a box a metre wide at 10 m is about 36 pixels across its
  // corners; under two pixels it is not drawn.
  for (const Row& r : {Row{1, 10, true}, Row{0.2f, 10, true}, Row{0.1f, 10, true},
                       Row{0.05f, 10, false}, Row{1, 100, true}, Row{1, 200, false}}) {
    cb::MeshRenderer& part = box("Part", {0, 0, r.away}, {r.size, r.size, r.size}, {1, 1, 1, 1});
    EXPECT_EQ(drawnFrame().drawn, r.drawn ? 1 : 0) << r.size << " m at " << r.away << " m";
    part.object().setActive(false);
  }
}

TEST_F(Detail, RoundPartsDrawnSmallTakeTheCoarseMesh) {
  sun({50, 30, 0}).shadows = false;
  cb::MeshRenderer& ball = box("Ball", {0, 0, 6}, {2, 2, 2}, {1, 1, 1, 1}, "sphere");
  const auto full = static_cast<int>(cb::builtinMesh(cb::MeshKind::Sphere).triangleCount());
  const auto coarse = static_cast<int>(cb::builtinMesh(cb::MeshKind::Sphere, true).triangleCount());
  EXPECT_EQ(drawnFrame().triangles, full) << "near: every facet";
  ball.transform().setPosition({0, 0, 80});
  EXPECT_EQ(drawnFrame().triangles, coarse) << "far: a few";
}

TEST_F(Detail, SmallPartsCastNoShadow) {
  sun({60, 30, 0});
  box("Wall", {0, 0, 8}, {2, 2, 0.5f}, {1, 1, 1, 1});
  EXPECT_EQ(drawnFrame().shadowCasters, 1);
  box("Bolt", {1, 0, 8}, {0.1f, 0.1f, 0.1f}, {1, 1, 1, 1});
  EXPECT_EQ(drawnFrame().shadowCasters, 1) << "a bolt's shadow is not worth drawing";
}

TEST_F(Detail, OnlyPartsWhoseShadowsMayFallInSightCastThem) {
  cb::Light& light = sun({45, 0, 0});
  camera->transform().setPosition({0, 4, 0});
  camera->transform().lookAt({0, 0, 8});
  box("Ground", {0, -0.05f, 10}, {40, 0.1f, 40}, {0.8f, 0.8f, 0.8f, 1});
  struct Row {
    const char* name;
    Vec3 at;
    float heading;  // of the sun's rays: 0 runs them ahead of the camera, 180 back towards it
    bool casts;
  };
  // Boards out of the picture, 9 m up: their shadows land 9 m along the rays.
  const Row rows[] = {
      {"above and behind the camera, shadow ahead", {0, 9, -2}, 0, true},
      {"above and behind the camera, shadow further back", {0, 9, -2}, 180, false},
      {"off to the left, shadow into the view", {-12, 6, 8}, 90, true},
      {"off to the left, shadow further out", {-12, 6, 8}, -90, false},
  };
  for (const Row& r : rows) {
    light.transform().setEulerAngles({45, r.heading, 0});
    cb::MeshRenderer& board = box("Board", r.at, {3, 0.2f, 3}, {1, 1, 1, 1});
    const cb::gl::SceneStats& stats = drawnFrame();
    EXPECT_EQ(stats.drawn, 1) << r.name << ": only the ground is in sight";
    EXPECT_EQ(stats.shadowCasters, r.casts ? 2 : 1) << r.name;
    board.object().setActive(false);
  }
}

TEST_F(Detail, ALampLightsALongPartWhoseMiddleIsBeyondItsReach) {
  sun({60, 30, 0}).intensity = 0;
  auto& settings = world.scene().createObject("Sky").addComponent<cb::RenderSettings>();
  settings.ambientSky = settings.ambientGround = {0.02f, 0.02f, 0.02f, 1};
  settings.nightLights = 1;
  settings.fog = false;
  camera->transform().setPosition({0, 10, 0});
  camera->transform().lookAt({0, 0, 12});
  // A kerb 60 m long that starts beside the camera: its middle is 30 m off, far past the
  // lamp's 6 m, while its near end passes right under it.
  box("Kerb", {3, 0, 30}, {1, 0.2f, 60}, {0.8f, 0.8f, 0.8f, 1});
  cb::Object& lamp = world.scene().createObject("Lamp");
  lamp.transform().setPosition({3, 2, 8});
  auto& light = lamp.addComponent<cb::PointLight>();
  light.range = 6;
  light.intensity = 2;
  const cb::Pixmap p = frame();
  EXPECT_GT(cbtest::luma(at(p, project({3, 0.1f, 8}))), 0.3f);
}

}  // namespace

/*
 * Draws small night scenes with lamps, lit windows, wet ground and rain, and judges them by the
 * brightness or colour of chosen pixels. SetUp leaves a dark ground, a faint sun and a raised
 * camera; a test adds its parts, sets the fields of env and then calls frame(). project() turns a
 * world point into a pixel through the camera as it stands, so the camera must stay put between a
 * frame and its probes. The stats tell of the last frame drawn and are read straight after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/components/draw_list.hpp"
#include "engine/render/components/point_light.hpp"
#include "engine/render/gl/renderer.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Color;
using cb::Vec3;
using cbtest::luma;

// A dark ground seen from above at night: a moon too faint to see by, lamps that light it.
class Night : public cbtest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Sun and ambient are kept so low that ground no lamp reaches stays under the 0.08 luma the
    // tests take as dark. Raising either means checking those limits again.
    sun({60, 30, 0}).intensity = 0.02f;
    auto& settings = world.scene().createObject("Sky").addComponent<cb::RenderSettings>();
    settings.ambientSky = settings.ambientGround = {0.03f, 0.03f, 0.03f, 1};
    settings.fog = false;
    env = &settings;
    camera->transform().setPosition({0, 14, -2});
    camera->transform().lookAt({0, 0, 10});
    // The top lies at -0.05 + 0.1 / 2 = 0, so a probe with y 0 is on the surface.
    box("Ground", {0, -0.05f, 10}, {60, 0.1f, 60}, {0.6f, 0.6f, 0.6f, 1});
  }
  // Range is measured from the lamp, not along the ground: one 3 up with range 6 reaches sqrt(36 -
  // 9) = 5.2 to each side.
  cb::PointLight& lamp(Vec3 at, float range = 6) {
    cb::Object& o = world.scene().createObject("Lamp");
    o.transform().setPosition(at);
    auto& l = o.addComponent<cb::PointLight>();
    l.range = range;
    l.intensity = 2;
    return l;
  }
  float groundAt(const cb::Pixmap& p, Vec3 point) { return luma(at(p, project(point))); }
  const cb::Renderer::Stats& stats() { return view.renderer().stats(); }

  cb::RenderSettings* env = nullptr;
};

// The probe at z 12.5 is sqrt(9 + 6.25) = 3.9 from the lamp, lit but dimmer; the one at x 7 is
// sqrt(49 + 9) = 7.6 from it, past the range of 6.
TEST_F(Night, ALampLightsTheGroundWithinItsRangeOnlyAndOnlyAtNight) {
  lamp({0, 3, 10});
  env->nightLights = 1;
  const cb::Pixmap lit = frame();
  EXPECT_GT(groundAt(lit, {0, 0, 10}), 0.35f) << "under the lamp";
  EXPECT_GT(groundAt(lit, {0, 0, 10}), groundAt(lit, {0, 0, 12.5f}) + 0.1f) << "fading out";
  EXPECT_LT(groundAt(lit, {7, 0, 10}), 0.08f) << "out of its reach";
  EXPECT_EQ(stats().scene.lights, 1);
  env->nightLights = 0;
  EXPECT_LT(groundAt(frame(), {0, 0, 10}), 0.08f) << "by day it is off";
  EXPECT_EQ(stats().scene.lights, 0);
}

TEST_F(Night, ALampLightsTheGroundUnderItInEveryPartOfThePicture) {
  env->nightLights = 1;
  // Near and far, left and right: the picture's corners as well as its middle.
  const Vec3 places[] = {{-7, 0, 4}, {7, 0, 4}, {-12, 0, 22}, {12, 0, 22}, {0, 0, 12}};
  // One lamp is moved from place to place, so a single spot is lit in each picture and the far
  // probe must be dark.
  cb::PointLight& l = lamp({0, 3, 0});
  for (const Vec3 place : places) {
    l.transform().setPosition(place + Vec3{0, 3, 0});
    const cb::Pixmap p = frame();
    const cb::Vec2 pixel = project(place);
    // A probe outside the picture would prove nothing, so the place has to be in view first.
    ASSERT_TRUE(pixel.x > 0 && pixel.x < kWidth && pixel.y > 0 && pixel.y < kHeight);
    EXPECT_GT(groundAt(p, place), 0.35f) << place.x << ", " << place.z;
    // The point is mirrored to the other side and the other end. The closest pair is place z 12
    // with probe z 18: sqrt(36 + 9) = 6.7 from the lamp, still past its range of 6.
    EXPECT_LT(groundAt(p, {-place.x * 0.5f, 0, 30 - place.z}), 0.08f) << "far from it";
  }
}

TEST_F(Night, ASpotLightsItsConeOnly) {
  env->nightLights = 1;
  // With range 20 all four probes are near enough to be lit, the farthest being 9 away, so the
  // dark ones are dark because of the cone. The probe at x 6 lies about 42 degrees off the axis
  // and the one at z 2 about 97.
  cb::PointLight& spot = lamp({0, 3, 4}, 20);
  spot.spotAngle = 25;
  spot.transform().lookAt({0, 0, 10});  // down the road ahead
  const cb::Pixmap p = frame();
  EXPECT_GT(groundAt(p, {0, 0, 10}), 0.25f) << "in the beam";
  EXPECT_GT(groundAt(p, {1.5f, 0, 10}), 0.2f) << "across the beam";
  EXPECT_LT(groundAt(p, {0, 0, 2}), 0.08f) << "behind the lamp";
  EXPECT_LT(groundAt(p, {6, 0, 10}), 0.08f) << "beside the beam";
}

TEST_F(Night, TheNearestLampsInViewLightThePicture) {
  env->nightLights = 1;
  // Integer division makes rows of four: x is -6, -2, 2, 6 and z is 6, 10, 14, nearest row first.
  for (int i = 0; i < 12; ++i)
    lamp({-6.0f + static_cast<float>(i % 4) * 4, 3, 6.0f + 4 * float(i / 4)});
  lamp({0, 3, -40});  // behind the camera
  const cb::Pixmap p = frame();
  // Twelve lamps are in view, more than the limit, so the count stops at the limit.
  EXPECT_EQ(stats().scene.lights, cb::gl::ScenePass::kMaxLights);
  // The two nearer rows: each lamp lights the ground under it, whichever of the eight it is.
  for (int i = 0; i < 8; ++i) {
    const Vec3 under{-6.0f + static_cast<float>(i % 4) * 4, 0, 6.0f + 4 * float(i / 4)};
    EXPECT_GT(groundAt(p, under), 0.35f) << under.x << ", " << under.z;
  }
  // The lamp behind the camera is never among them, however near: the view decides first.
  for (int i = 0; i < 12; ++i) {
    // The thirteen lamps are the last roots, in the order they were made. Counting from size - 13
    // for twelve steps turns off those in view and leaves the one behind the camera. Adding
    // another object after the lamps would shift this.
    cb::Object* o = world.scene().roots()[world.scene().roots().size() - 13 + i];
    o->setActive(false);
  }
  frame();
  EXPECT_EQ(stats().scene.lights, 0);
}

TEST_F(Night, LitWindowsGlowAtNightWhereTheWallAsksForThem) {
  camera->transform().setPosition({0, 4, 0});
  camera->transform().lookAt({0, 4, 10});
  cb::MeshRenderer& wall = box("Wall", {0, 4, 10}, {20, 12, 1}, {0.8f, 0.7f, 0.6f, 1});
  wall.texture = "windows";
  wall.worldUV = true;
  wall.textureTiling = {1 / 3.0f, 1 / 3.0f};
  // Gives the share of the picture, 0 to 1, that is bright and clearly yellowish: blue must be
  // under 80% of red. The wall's own colour is warm too, so the brightness limits keep the unlit
  // wall out.
  auto warmPixels = [&] {
    const cb::Pixmap p = frame();
    int warm = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const Color c = p.get(x, y);
        warm += c.r > 0.5f && c.g > 0.35f && c.b < c.r * 0.8f;
      }
    return static_cast<float>(warm) / static_cast<float>(p.width * p.height);
  };
  env->nightLights = 1;
  EXPECT_LT(warmPixels(), 0.001f) << "a wall without lit windows stays dark";
  wall.litWindows = 0.5f;
  const float half = warmPixels();
  EXPECT_GT(half, 0.05f);
  wall.litWindows = 1;
  // Asks for 1.4 times rather than double, which leaves room for windows that differ in size or
  // brightness as seen.
  EXPECT_GT(warmPixels(), half * 1.4f) << "more windows lit";
  env->nightLights = 0;
  EXPECT_LT(warmPixels(), 0.001f) << "by day the rooms are dark";
}

// Parts drawn in one call share their shading: a lit part must not share with an unlit one.
// The unlit ones are the nearer, so they come first among otherwise equal parts.
TEST_F(Night, ALampLightsItsPartEvenBesideLikePartsItDoesNotReach) {
  env->nightLights = 1;
  // Both slabs are 0.2 thick round y 0.1, so the probes add 0.1 to land on the tops. They share
  // size and colour, which makes them alike for drawing.
  const Vec3 near{-4, 0.1f, 5}, far{4, 0.1f, 16};
  box("Unlit", near, {5, 0.2f, 5}, {0.6f, 0.6f, 0.6f, 1});
  box("Lit", far, {5, 0.2f, 5}, {0.6f, 0.6f, 0.6f, 1});
  lamp(far + Vec3{0, 3, 0}, 5);
  const cb::Pixmap p = frame();
  EXPECT_GT(groundAt(p, far + Vec3{0, 0.1f, 0}), 0.35f) << "the part under the lamp";
  EXPECT_LT(groundAt(p, near + Vec3{0, 0.1f, 0}), 0.08f) << "the part out of its reach";
}

TEST_F(Night, LitWindowsGlowOnTheirWallOnlyBesideALikeWallWithout) {
  camera->transform().setPosition({0, 4, 0});
  camera->transform().lookAt({0, 4, 10});
  // The two walls differ in place and litWindows alone; a further difference could keep them from
  // being drawn together and empty the test.
  auto wall = [&](const char* name, Vec3 at, float lit) {
    cb::MeshRenderer& w = box(name, at, {9, 12, 1}, {0.8f, 0.7f, 0.6f, 1});
    w.texture = "windows";
    w.worldUV = true;
    w.textureTiling = {1 / 3.0f, 1 / 3.0f};
    w.litWindows = lit;
  };
  // The walls span x -9.5 to -0.5 and 0.5 to 9.5 and the eye is at x 0, so each stays in its own
  // half of the picture.
  wall("Dark", {-5, 4, 10}, 0);
  wall("Lit", {5, 4, 12}, 1);
  env->nightLights = 1;
  const cb::Pixmap p = frame();
  int warm[2] = {0, 0};  // left half, right half
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Color c = p.get(x, y);
      // x * 2 / width is 0 for the left half and 1 for the right: with width 320, x 159 gives 0
      // and x 160 gives 1.
      warm[x * 2 / p.width] += c.r > 0.5f && c.g > 0.35f && c.b < c.r * 0.8f;
    }
  const int half = p.width * p.height / 2;
  EXPECT_LT(warm[0], half / 1000) << "the wall without lit windows";
  EXPECT_GT(warm[1], half / 20) << "the wall with them";
}

TEST_F(Night, AWetRoadMirrorsALampInABrightStreakTowardsTheEye) {
  env->nightLights = 1;
  // A flat mirror would show the lamp at z 22 * 1.6 / (1.6 + 4) = 6.3, about 16 from it and past
  // its range of 14. The probe at z 14 is 8.9 away, well inside.
  lamp({0, 4, 22}, 14);
  // Low over the road, so the reflection lands between the eye and the lamp.
  camera->transform().setPosition({0, 1.6f, 0});
  camera->transform().lookAt({0, 0.5f, 22});
  // Draws a new frame at each call, so a change to env made just before it shows in the result.
  auto brightest = [&](float along) { return groundAt(frame(), {0, 0, along}); };
  const float dry = brightest(14);
  env->wetness = 1;
  const float wet = brightest(14);
  EXPECT_GT(wet, dry + 0.15f) << "dry " << dry << " wet " << wet;
  EXPECT_GT(groundAt(frame(), {0, 0, 14}), groundAt(frame(), {3, 0, 14}) + 0.1f)
      << "a narrow streak, not a glow all round";
}

TEST_F(Night, RainFallsInFrontOfTheCameraAsLightStreaks) {
  camera->transform().setPosition({0, 2, 0});
  camera->transform().lookAt({0, 2, 10});
  env->nightLights = 0;
  env->fogColor = {0.8f, 0.8f, 0.8f, 1};
  const cb::Pixmap dry = frame();
  // Copied into an int because stats() refers to the renderer's own numbers, which the next frame
  // replaces.
  const int dryCalls = stats().scene.drawCalls;
  env->rain = 1;
  const cb::Pixmap wet = frame();
  EXPECT_EQ(stats().scene.drawCalls, dryCalls + 1);
  int changed = 0;
  // Steps over whole RGBA pixels and compares red alone; a change of 12 or less out of 255 doesn't
  // count.
  for (std::size_t i = 0; i < dry.rgba.size(); i += 4)
    changed += std::abs(int(wet.rgba[i]) - int(dry.rgba[i])) > 12;
  EXPECT_GT(changed, kWidth * kHeight / 100) << "streaks across the picture";
  EXPECT_LT(changed, kWidth * kHeight / 3) << "thin streaks, not a veil";
}

}  // namespace

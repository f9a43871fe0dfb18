/*
 * Draws scenes of a few boxes and checks the colours at the pixels where known world points land.
 * A test builds its scene, calls frame(), then finds a point with project() and reads it with
 * at(); project() uses the camera as it is at that moment, so moving the camera calls for a new
 * frame before the next probe. The shadow tests also read the scene's stats, to be sure that the
 * shadow map kept between frames is in use before they change what casts into it. Limits on luma
 * are mostly differences between two points of one picture.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "engine/core/log.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/gl/renderer.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Color;
using cb::Vec3;
using cbtest::luma;

class Render : public cbtest::GlTest {
 protected:
  // The sun straight down at full shadow over a wide grey ground, seen from above and behind.
  cb::Light& overheadSunOverGround() {
    // With the sun straight down a shadow has the same x and z as its caster, so the probes can be
    // worked out from the boxes' sizes.
    cb::Light& light = sun({90, 0, 0});
    light.shadowStrength = 1;
    // From here the line of sight to the ground at z 3.6 passes height 3 at z -1.2, well short of
    // a roof that starts at z 3. The shadow is seen and not the roof.
    camera->transform().setPosition({0, 6, -6});
    camera->transform().lookAt({0, 0, 4});
    box("Ground", {0, -0.05f, 4}, {30, 0.1f, 30}, {0.8f, 0.8f, 0.8f, 1});
    return light;
  }
};

TEST_F(Render, ABoxLandsWhereTheCameraPutsIt) {
  sun({50, 30, 0});
  box("Red", {1.5f, 0.5f, 8}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  box("Green", {-2, -0.8f, 10}, {1.2f, 1.2f, 1.2f}, {0.1f, 0.8f, 0.15f, 1});
  const cb::Pixmap p = frame();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);

  // Not blank: many colours.
  std::set<std::uint32_t> colours;
  // Packs red, green and blue into one number and leaves alpha out, so the set counts colours as
  // seen.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    colours.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u);

  // The box's centre projects to a pixel on the face towards the eye. The margins between channels
  // leave room for shading to change the brightness.
  const Color red = at(p, project({1.5f, 0.5f, 8}));
  EXPECT_GT(red.r, red.g + 0.25f);
  EXPECT_GT(red.r, red.b + 0.25f);
  const Color green = at(p, project({-2, -0.8f, 10}));
  EXPECT_GT(green.g, green.r + 0.2f);
  EXPECT_GT(green.g, green.b + 0.2f);
  // Right of centre and left of it, as seen: +X is on the right.
  EXPECT_GT(project({1.5f, 0.5f, 8}).x, kWidth / 2.0f);
  // Between the two boxes there is only sky.
  const Color sky = at(p, project({0, 0, 9}));
  EXPECT_GT(sky.b, sky.r);
}

TEST_F(Render, MovingTheCameraMovesThePicture) {
  // Emission shows the box in its own colour, so no sun is needed here.
  box("Red", {0, 0, 6}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}).emission = 1;
  auto reddish = [](Color c) { return c.r > c.g + 0.4f && c.r > c.b + 0.4f; };
  const cb::Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  EXPECT_TRUE(reddish(at(frame(), centre)));
  camera->transform().setPosition({3, 0, 0});
  const cb::Pixmap moved = frame();
  EXPECT_FALSE(reddish(at(moved, centre)));
  EXPECT_LT(project({0, 0, 6}).x, centre.x) << "to the left now";
  // project() now goes through the moved camera and finds the box where it went, while the fixed
  // centre no longer shows it.
  EXPECT_TRUE(reddish(at(moved, project({0, 0, 6}))));
}

// A part wholly behind a big box is not drawn, and is again as soon as the view shows it.
TEST_F(Render, APartBehindAWallComesBackWhenTheViewOpens) {
  sun({50, 30, 0});
  box("Wall", {0, 0, 8}, {6, 4, 0.5f}, {0.5f, 0.5f, 0.5f, 1});
  box("Red", {0, 0, 14}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}).emission = 1;
  auto reddish = [](Color c) { return c.r > c.g + 0.4f && c.r > c.b + 0.4f; };
  const cb::Pixmap hidden = frame();
  // A reference, not a copy: after the next frame() it holds that frame's numbers, which the later
  // check of occluded relies on.
  const cb::gl::SceneStats& stats = view.renderer().stats().scene;
  EXPECT_EQ(stats.occluded, 1);
  EXPECT_EQ(stats.drawn, 1) << "the wall";
  EXPECT_FALSE(reddish(at(hidden, project({0, 0, 14}))));
  // The line from here to the red box crosses z 8 at x 3.5, past the wall's edge at x 3.
  camera->transform().setPosition({7, 0, 2});
  camera->transform().lookAt({0, 0, 14});
  const cb::Pixmap seen = frame();
  EXPECT_EQ(stats.occluded, 0);
  EXPECT_TRUE(reddish(at(seen, project({0, 0, 14}))));
}

TEST_F(Render, TheGroundUnderABoxIsInItsShadow) {
  cb::Light& light = overheadSunOverGround();
  // The footprint is x -1 to 1 and z 3 to 5, so the probe at x 0, z 3.6 is in shadow and the one
  // at x 3 is not.
  box("Roof", {0, 3, 4}, {2, 0.2f, 2}, {0.3f, 0.3f, 0.9f, 1});
  const cb::Pixmap p = frame();
  // Beside the roof's footprint, well apart from it as seen.
  const Color shaded = at(p, project({0, 0, 3.6f}));
  const Color open = at(p, project({3, 0, 3.6f}));
  EXPECT_LT(luma(shaded), luma(open) - 0.15f)
      << "shaded " << luma(shaded) << " open " << luma(open);
  // With shadows off the same spot must match the open ground, which shows that the darkness was
  // the shadow and not the roof or the shading.
  light.shadows = false;
  const cb::Pixmap unshadowed = frame();
  EXPECT_NEAR(luma(at(unshadowed, project({0, 0, 3.6f}))), luma(open), 0.03f);
}

// What stands still casts into a shadow map kept between frames: a part that then moves, goes
// or stops casting must take its shadow with it, while the rest of the kept map still shades.
TEST_F(Render, AShadowKeptBetweenFramesFollowsWhatCastsIt) {
  cb::Light& light = overheadSunOverGround();
  // A second still caster that no row touches. Its shadow must outlive each change, which tells a
  // mended map from an emptied one.
  box("Awning", {-3, 3, 4}, {2, 0.2f, 2}, {0.3f, 0.3f, 0.9f, 1});
  const Vec3 here{0, 0, 3.6f}, there{3, 0, 3.6f}, awningShadow{-3, 0, 3.6f};
  // The reference point at x 1.5, z 1 is outside the shadows of the awning and of the roof in both
  // its places, as they all start at z 3.
  auto shaded = [&](const cb::Pixmap& p, Vec3 point) {
    return luma(at(p, project(point))) < luma(at(p, project({1.5f, 0, 1}))) - 0.15f;
  };
  struct Row {
    const char* change;
    void (*apply)(cb::MeshRenderer&);
    bool shadowHere, shadowThere;
  };
  // The last row changes nothing. It guards against a shadow that vanishes in the next frame
  // whatever is done.
  const Row rows[] = {
      {"moved",
       [](cb::MeshRenderer& r) {
         r.transform().setPosition({3, 3, 4});
       },
       false, true},
      {"hidden", [](cb::MeshRenderer& r) { r.object().setActive(false); }, false, false},
      {"no longer casting", [](cb::MeshRenderer& r) { r.castShadows = false; }, false, false},
      {"left alone", [](cb::MeshRenderer&) {}, true, false},
  };
  for (const Row& row : rows) {
    // Each row gets a new roof and turns it off at the end, so the next starts again from ground
    // and awning alone.
    cb::MeshRenderer& roof = box("Roof", {0, 3, 4}, {2, 0.2f, 2}, {0.3f, 0.3f, 0.9f, 1});
    // Runs kStillFrames + 1 frames with nothing moving, so the new roof counts as still and goes
    // into the kept map before the frame that is checked.
    for (std::uint32_t i = 0; i <= cb::gl::ScenePass::kStillFrames; ++i) frame();
    const cb::Pixmap still = frame();
    const cb::gl::SceneStats& stats = view.renderer().stats().scene;
    // The change must meet a map that was kept, not one drawn in this very frame; otherwise the
    // row would pass without testing anything. Hence ASSERT.
    ASSERT_FALSE(stats.keptRedrawn) << row.change;
    ASSERT_EQ(stats.keptCasters, 3) << row.change << ": ground, awning and roof";
    ASSERT_TRUE(shaded(still, here)) << row.change;
    row.apply(roof);
    const cb::Pixmap after = frame();
    EXPECT_EQ(shaded(after, here), row.shadowHere) << row.change;
    EXPECT_EQ(shaded(after, there), row.shadowThere) << row.change;
    EXPECT_TRUE(shaded(after, awningShadow)) << row.change << ": the awning's shadow stays";
    roof.object().setActive(false);
  }
  // Both lights and casters matter: ground and awning still stand, yet with shadows off none may
  // be counted.
  light.shadows = false;
  frame();
  EXPECT_EQ(view.renderer().stats().scene.keptCasters, 0) << "no shadows, no kept map in use";
}

// Parts that move every frame are drawn over the kept map's copy, which stays as it was.
TEST_F(Render, AMovingPartsShadowMovesWithItOverTheKeptMap) {
  overheadSunOverGround();
  // Moves 0.2 along x in every frame, so it never stands still long enough to be drawn into the
  // kept map.
  cb::MeshRenderer& board = box("Board", {-3, 3, 4}, {1.5f, 0.2f, 1.5f}, {0.9f, 0.2f, 0.2f, 1});
  for (std::uint32_t i = 0; i <= cb::gl::ScenePass::kStillFrames + 10; ++i) {
    const float x = -3 + 0.2f * static_cast<float>(i);
    board.transform().setPosition({x, 3, 4});
    const cb::Pixmap p = frame();
    const cb::gl::SceneStats& stats = view.renderer().stats().scene;
    // The ground needs these frames to count as still; until then the stats and shadows aren't
    // those under test.
    if (i <= cb::gl::ScenePass::kStillFrames) continue;
    ASSERT_FALSE(stats.keptRedrawn);
    ASSERT_EQ(stats.keptCasters, 1) << "the ground";
    const float under = luma(at(p, project({x, 0, 3.6f})));
    // The board is 1.5 wide, so this point lies 0.75 past its trailing edge, on ground it has just
    // left. A shadow left over from earlier frames would darken it and fail the comparison.
    const float behind = luma(at(p, project({x - 1.5f, 0, 3.6f})));
    EXPECT_LT(under, behind - 0.15f) << "frame " << i << " at " << x;
  }
}

// The frame's map is the kept one mended where moving parts cast the frame before: a part that
// leaps away or goes must leave no shadow where it was, while another part still moves.
TEST_F(Render, AMovingPartLeavesNoShadowWhereItWas) {
  overheadSunOverGround();
  // Stays in motion through the whole test, so there's still a moving part to cast after the board
  // has leapt away or gone.
  cb::MeshRenderer& walker = box("Walker", {3, 1, 6}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.9f, 0.2f, 1});
  struct Row {
    const char* change;
    void (*apply)(cb::MeshRenderer&);
  };
  const Row rows[] = {
      {"leapt away",
       [](cb::MeshRenderer& r) {
         r.transform().setPosition({-3, 3, 6});
       }},
      {"hidden", [](cb::MeshRenderer& r) { r.object().setActive(false); }},
  };
  // spot is under the board, whose footprint is x -0.75 to 0.75 and z 3.25 to 4.75. open is clear
  // of the board in both its places and of the walker.
  const Vec3 spot{0, 0, 3.6f}, open{1.8f, 0, 1};
  int frames = 0;
  auto nextFrame = [&] {
    // A nudge each frame keeps the walker moving, so the frame's own map is the one sampled.
    walker.transform().setPosition({3, 1 + 0.01f * static_cast<float>(++frames % 2), 6});
    return frame();
  };
  for (const Row& row : rows) {
    cb::MeshRenderer& board = box("Board", {0, 3, 4}, {1.5f, 0.2f, 1.5f}, {0.9f, 0.2f, 0.2f, 1});
    for (std::uint32_t i = 0; i <= cb::gl::ScenePass::kStillFrames + 2; ++i) {
      // The same small nudge keeps the board a moving part. If it stood still it would enter the
      // kept map, and the test would be about redrawing that instead.
      board.transform().setPosition({0, 3 + 0.01f * static_cast<float>(i % 2), 4});
      const cb::Pixmap p = nextFrame();
      if (i <= cb::gl::ScenePass::kStillFrames) continue;
      ASSERT_FALSE(view.renderer().stats().scene.keptRedrawn) << row.change;
      // The shadow must be there before the change, or its absence afterwards would say nothing.
      ASSERT_LT(luma(at(p, project(spot))), luma(at(p, project(open))) - 0.15f) << row.change;
    }
    row.apply(board);
    // The first frame follows one in which the board cast its shadow here, the second one in which
    // it didn't. What the first leaves unmended could therefore last, so both are checked.
    for (int i = 0; i < 2; ++i) {
      const cb::Pixmap p = nextFrame();
      EXPECT_NEAR(luma(at(p, project(spot))), luma(at(p, project(open))), 0.03f)
          << row.change << ", frame " << i;
    }
    // After the leap the board is still active; turning it off keeps its shadow out of the next
    // row.
    board.object().setActive(false);
  }
}

TEST_F(Render, ASheetShadesTheGroundWhicheverWayItFaces) {
  overheadSunOverGround();
  // A flat sheet has no far side to cast in its stead, so if faces were skipped by the way they
  // point, one of the two tilts would lose the shadow.
  cb::MeshRenderer& sheet = box("Awning", {0, 3, 4}, {2, 1, 2}, {0.3f, 0.3f, 0.9f, 1}, "plane");
  for (float tilt : {0.0f, 180.0f}) {  // facing the sun, then facing the ground
    sheet.transform().setEulerAngles({tilt, 0, 0});
    const cb::Pixmap p = frame();
    EXPECT_LT(luma(at(p, project({0, 0, 3.6f}))), luma(at(p, project({3, 0, 3.6f}))) - 0.15f)
        << "tilted " << tilt;
  }
}

TEST_F(Render, AShadowFromBehindTheCameraFallsOnTheGroundInView) {
  sun({45, 0, 0}).shadowStrength = 1;  // low behind the camera: shadows run ahead of it
  camera->transform().setPosition({0, 4, 0});
  camera->transform().lookAt({0, 0, 8});
  box("Ground", {0, -0.05f, 10}, {30, 0.1f, 40}, {0.8f, 0.8f, 0.8f, 1});
  // At 45 degrees the shadow runs as far ahead as the canopy is high: from z -2 and height 9 it
  // lands at z 7. It is 3 wide, so x 0 is shaded and x 4 is open.
  box("Canopy", {0, 9, -2}, {3, 0.2f, 3}, {0.3f, 0.3f, 0.9f, 1});  // out of the picture
  const cb::Pixmap p = frame();
  // The canopy is left out of the picture but must still cast: choosing casters by what the camera
  // sees would lose this shadow.
  EXPECT_EQ(view.renderer().stats().scene.drawn, 1) << "only the ground";
  const Color shaded = at(p, project({0, 0, 7})), open = at(p, project({4, 0, 7}));
  EXPECT_LT(luma(shaded), luma(open) - 0.15f)
      << "shaded " << luma(shaded) << " open " << luma(open);
}

TEST_F(Render, FogTurnsFarThingsIntoTheFogColour) {
  sun({50, 30, 0});
  cb::Object& env = world.scene().createObject("Environment");
  auto& settings = env.addComponent<cb::RenderSettings>();
  // The near box is closer than 10 and keeps its green. The far one starts at z 185, beyond 100,
  // and must be the fog colour through and through.
  settings.fogStart = 10;
  settings.fogEnd = 100;
  settings.fogColor = {0.9f, 0.2f, 0.9f, 1};
  // Moves the far plane well past the box at z 200, which has to be drawn for its fog to be seen.
  camera->farClip = 500;
  box("Near", {-1.5f, 0, 6}, {1, 1, 1}, {0.1f, 0.9f, 0.1f, 1});
  box("Far", {40, 0, 200}, {30, 30, 30}, {0.1f, 0.9f, 0.1f, 1});
  const cb::Pixmap p = frame();
  const Color nearColour = at(p, project({-1.5f, 0, 6}));
  const Color farColour = at(p, project({40, 0, 200}));
  EXPECT_GT(nearColour.g, 0.4f);
  EXPECT_NEAR(farColour.r, 0.9f, 0.03f);
  EXPECT_NEAR(farColour.g, 0.2f, 0.03f);
}

TEST_F(Render, AFlareShinesWhileEnabled) {
  // A dark backdrop with its own emission gives the flare's pixel the same known colour in both
  // frames.
  box("Night", {0, 0, 20}, {40, 40, 1}, {0.05f, 0.05f, 0.05f, 1}).emission = 1;
  cb::Object& o = world.scene().createObject("Beacon");
  o.transform().setPosition({-1, 0.5f, 8});
  auto& flare = o.addComponent<cb::LensFlare>();
  flare.color = {0.1f, 0.3f, 1, 1};
  flare.size = 2;
  // Worked out once, as the camera doesn't move and both frames are read at the same pixel.
  const cb::Vec2 where = project({-1, 0.5f, 8});
  const Color lit = at(frame(), where);
  flare.setEnabled(false);
  const Color dark = at(frame(), where);
  EXPECT_GT(lit.b, dark.b + 0.1f);
  EXPECT_GT(luma(lit), luma(dark));
  EXPECT_EQ(world.service<cb::Renderer>().stats().scene.flares, 0);
}

TEST_F(Render, EmissionIgnoresTheLightAndSeeThroughShowsWhatIsBehind) {
  // Sun, ambient and fog are all taken away, so whatever colour is left comes from emission.
  sun({50, 30, 0}).intensity = 0;
  auto& settings = world.scene().createObject("Environment").addComponent<cb::RenderSettings>();
  settings.ambientIntensity = 0;
  settings.fog = false;
  box("Dark", {-1.5f, 0, 6}, {1, 1, 1}, {0.9f, 0.9f, 0.2f, 1});
  box("Glowing", {1.5f, 0, 6}, {1, 1, 1}, {0.9f, 0.9f, 0.2f, 1}).emission = 1;
  box("Back", {0, 0, 12}, {3, 3, 0.2f}, {0.2f, 0.2f, 1.0f, 1}).emission = 1;
  // Alpha 0.5 mixes the pane evenly with the blue behind it: red 0.5 * 1 + 0.5 * 0.2 = 0.6 and
  // blue 0.5 * 0.1 + 0.5 * 1 = 0.55.
  box("Pane", {0, 0, 8}, {1.5f, 1.5f, 0.1f}, {1, 0.1f, 0.1f, 0.5f}).emission = 1;
  const cb::Pixmap p = frame();
  EXPECT_LT(luma(at(p, project({-1.5f, 0, 6}))), 0.05f) << "no light, no colour";
  EXPECT_NEAR(at(p, project({1.5f, 0, 6})).r, 0.9f, 0.02f);
  const Color mixed = at(p, project({0, 0, 8}));
  EXPECT_NEAR(mixed.r, 0.6f, 0.04f) << "half red over blue";
  EXPECT_NEAR(mixed.b, 0.55f, 0.04f);
}

TEST_F(Render, TexturesAreSampledWithTilingAndOffset) {
  auto& settings = world.scene().createObject("Environment").addComponent<cb::RenderSettings>();
  settings.fog = false;
  auto& panel = box("Checker", {0, 0, 3}, {4, 4, 1}, Color::white(), "quad");
  panel.texture = "checker";
  panel.emission = 1;
  const cb::Pixmap before = frame();
  panel.textureOffset = {0.25f, 0};  // one checker square
  const cb::Pixmap after = frame();
  // Off the panel's middle on purpose: squares a quarter of the texture wide meet there, and a
  // pixel on the edge could be either shade.
  const cb::Vec2 centre = project({0.2f, 0.2f, 3});
  EXPECT_GT(std::abs(luma(at(before, centre)) - luma(at(after, centre))), 0.5f)
      << "shifting by a square swaps light and dark";
}

TEST_F(Render, WithoutACameraThePictureIsDark) {
  // The box still stands ahead, so a picture drawn through the disabled camera would show red in
  // the middle.
  camera->setEnabled(false);
  box("Red", {0, 0, 6}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  const cb::Pixmap p = frame();
  EXPECT_LT(luma(at(p, {kWidth / 2.0f, kHeight / 2.0f})), 0.15f);
}

TEST_F(Render, ScreenshotRoundTripsThroughPng) {
  box("Red", {0, 0, 6}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  const cb::Pixmap p = frame();
  const auto path = std::filesystem::path(::testing::TempDir()) / "render_round_trip.png";
  ASSERT_TRUE(cb::saveScreenshot(world, path));
  int w = 0, h = 0, n = 0;
  // Asks for four channels whatever the file holds, to match the RGBA bytes of the pixmap.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  // The sizes come before the comparison, since std::equal reads as many bytes from pixels as
  // p.rgba has and would run past the end of a smaller picture.
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  EXPECT_TRUE(std::equal(p.rgba.begin(), p.rgba.end(), pixels));
  stbi_image_free(pixels);
  // Silences the error this test provokes; the message can still be found with contains(). The
  // setting is static and outlasts the test, so it is put back below.
  cb::Log::setQuiet(true);
  EXPECT_FALSE(cb::saveScreenshot(world, "/no/such/folder/x.png"));
  EXPECT_TRUE(
      cb::Log::contains(cb::LogLevel::Error, "cannot write the picture to /no/such/folder/x.png"));
  cb::Log::setQuiet(false);
}

}  // namespace

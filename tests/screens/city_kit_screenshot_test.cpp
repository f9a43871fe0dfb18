/*
 * Draws the city pieces in one scene, checks that each root model has built its parts, and reads
 * two signal lamps from the rendered pixels. The first draw loads the scene and opens the view, so
 * it has to come before the close-ups, which move the same main camera.
 */
#include "art_gallery.hpp"
#include "engine/render/components/model.hpp"

namespace {

using CityKit = cbtest::ArtGallery;

// The pieces of the city round one junction (tests/screens/scenes/city_kit.json), overall and
// close up.
TEST_F(CityKit, EveryPieceBuildsAndTheSignalsShowTheirColours) {
  const cb::Pixmap p = draw("city_kit");
  ASSERT_EQ(p.width, kWidth);
  for (const cb::Object* o : world.scene().roots())
    if (const auto* model = o->getComponent<cb::Model>()) {
      EXPECT_TRUE(model->built()) << o->name();
      EXPECT_GT(o->childCount(), 0u) << o->name();
    }
  const cb::Pixmap junction = shoot("city_kit_junction", {-14, 7, -16}, {0, 2, 0});
  const cb::Camera& camera = *cb::Camera::findMain(world);
  // Signal3 shows red to the traffic coming from -X, Signal0 green to that coming from -Z.
  for (const auto& [signal, lamp, red] :
       {std::tuple{"Signal3", "LampRed", true}, std::tuple{"Signal0", "LampGreen", false}}) {
    // The lamp's world position is projected with the camera still where the junction shot left
    // it; another shot in between would make the pixel miss the lamp.
    const cb::Vec3 at = world.scene().find(signal)->findChild(lamp)->transform().position();
    const auto pixel = camera.worldToScreenPoint(at, {kWidth, kHeight});
    ASSERT_TRUE(pixel.has_value()) << signal;
    // The upper bounds are exclusive, so this averages 5 × 5 pixels: a lamp at x 640 covers 638 to
    // 642.
    const cb::Color c =
        mean(junction, int(pixel->x) - 2, int(pixel->y) - 2, int(pixel->x) + 3, int(pixel->y) + 3);
    if (red) {
      EXPECT_GT(c.r, c.g + 0.3f) << signal;
    } else {
      EXPECT_GT(c.g, c.r + 0.2f) << signal;
    }
  }
  // These pictures are kept for viewing; their pixels are not checked.
  shoot("city_kit_park", {6, 8, 2}, {20, 0, 18});
  shoot("city_kit_shops", {-3, 4, -20}, {-14, 3, -28});
  shoot("city_kit_traffic", {6, 4, 10}, {-3, 0.8f, 30});
  shoot("city_kit_stop", {-2, 4, -40}, {6, 1, -24});
  shoot("city_kit_stunt", {-26, 5, -16}, {-28, 0.5f, 0});
}

}  // namespace

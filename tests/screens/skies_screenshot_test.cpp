#include "art_gallery.hpp"

namespace {

struct SkyCase {
  const char* prefab;
  bool daySky;         // a blue or grey day sky above the street
  bool warmHorizon;    // a sunset glow where the street meets the sky
  bool litWindows;     // rooms lit behind the windows, in a dark street (by day a sunny wall
                       // may look the same, so only the dark skies are asked)
  bool wetHighlights;  // lights mirrored in the road
};

void PrintTo(const SkyCase& c, std::ostream* out) { *out << c.prefab; }

struct Skies : cbtest::ArtGallery, ::testing::WithParamInterface<SkyCase> {
  // The share of the picture in warm window light: bright and yellow.
  static float warmShare(const cb::Pixmap& p) {
    int warm = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const cb::Color c = p.get(x, y);
        warm += c.r > 0.7f && c.g > 0.5f && c.b < 0.75f * c.r;
      }
    return static_cast<float>(warm) / static_cast<float>(p.width * p.height);
  }
  // The road ahead and left of the bus, where the lamps of the car ahead are mirrored.
  static float roadAhead(const cb::Pixmap& p) { return luma(mean(p, 440, 420, 450, 430)); }
};

// The street of tests/screens/scenes/street.json under each sky of content/prefabs/sky.
TEST_P(Skies, TheStreetLooksItsTimeOfDayAndWeather) {
  const SkyCase& c = GetParam();
  ASSERT_NE(cb::instantiatePrefab(world.scene(), std::string("sky/") + c.prefab, nullptr,
                                  CITYBUS_CONTENT_DIR),
            nullptr);
  const cb::Pixmap p = draw("street", 0.2f, std::string("street_") + c.prefab);
  ASSERT_EQ(p.width, kWidth);
  const cb::Color sky = mean(p, 600, 20, 700, 60), horizon = mean(p, 620, 230, 700, 250);
  EXPECT_EQ(luma(sky) > 0.35f && sky.b > sky.r + 0.05f, c.daySky)
      << "sky " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_EQ(horizon.r > horizon.b + 0.15f, c.warmHorizon)
      << "horizon " << horizon.r << " " << horizon.b;
  if (c.litWindows) {
    EXPECT_GT(warmShare(p), 0.02f);
  }
  EXPECT_EQ(roadAhead(p) > 0.5f, c.wetHighlights) << "road " << roadAhead(p);
}

INSTANTIATE_TEST_SUITE_P(Art, Skies,
                         ::testing::Values(SkyCase{"day", true, false, false, false},
                                           SkyCase{"dusk", false, true, true, false},
                                           SkyCase{"night", false, false, true, false},
                                           SkyCase{"rain", true, false, false, true},
                                           SkyCase{"night_rain", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.prefab); });

}  // namespace

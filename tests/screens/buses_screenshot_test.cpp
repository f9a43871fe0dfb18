#include <cmath>

#include "art_gallery.hpp"

namespace {

using Buses = cbtest::ArtGallery;

// The share of the picture whose hue is that of `paint`, lit or shaded.
float shareOfHue(const cb::Pixmap& p, cb::Color paint) {
  auto chroma = [](cb::Color c) {
    const float sum = c.r + c.g + c.b + 1e-4f;
    return cb::Vec3{c.r / sum, c.g / sum, c.b / sum};
  };
  const cb::Vec3 want = chroma(paint);
  int near = 0;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) near += cb::distance(chroma(p.get(x, y)), want) < 0.05f;
  return static_cast<float>(near) / static_cast<float>((p.width / 2) * (p.height / 2));
}

TEST_F(Buses, TenBusesStandInARowEachInItsLivery) {
  const cb::Pixmap p = draw("buses");
  ASSERT_EQ(p.width, kWidth);
  // The coloured liveries of the row; the white coach's is the ground's hue.
  for (const char* hex : {"#e8b923", "#2d7dd2", "#3fa34d", "#d1342f", "#f08a24", "#c8202f",
                          "#283b8f", "#1f8a70", "#5b2a86"}) {
    const auto rgb = std::stoul(hex + 1, nullptr, 16);
    const cb::Color livery{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f,
                           (rgb & 0xff) / 255.0f, 1};
    EXPECT_GT(shareOfHue(p, livery), 0.0002f) << hex;
  }
}

}  // namespace

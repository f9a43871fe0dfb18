/*
 * Measures each listed icon by sampling its layers' signed distances on a grid instead of
 * rendering it. The samples show whether a shape leaves its box, how much area the first layer
 * covers and how far all layers reach together. A missing or empty sprite ends the test at that
 * name, so later names go unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/sprites.hpp"

namespace {

// The pictures the game's screens put on their buttons, counters and toggles.
const char* const kIcons[] = {
    "pause",       "play",      "home",       "restart",  "next",        "back",      "arrow_left",
    "arrow_right", "arrow_up",  "arrow_down", "settings", "sound_on",    "sound_off", "lock",
    "star",        "cash",      "coin",       "flame",    "reset",       "wheel",     "pedal",
    "pedal_brake", "person",    "camera",     "trophy",   "leaderboard", "share",     "more_games",
    "thumbs_up",   "cross",     "check",      "info",     "video",       "plus",      "switch_off",
    "switch_on",   "flame_low", "flame_mid",  "clock",    "bus"};

TEST(Icons, EachIsListedAndFillsItsBoxWithoutCrossingIt) {
  const auto& catalogue = cb::sprites();
  for (const char* name : kIcons) {
    SCOPED_TRACE(name);
    const cb::Sprite* sprite = catalogue.find(name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(sprite->layers.empty());
    // The sprite's box in its square, as large as the square allows.
    const float halfW = sprite->aspect >= 1 ? 1 : sprite->aspect;
    // An aspect of 2 gives half sizes 1 and 0.5; an aspect of 0.5 gives 0.5 and 1.
    const float halfH = sprite->aspect >= 1 ? 1 / sprite->aspect : 1;
    constexpr int kSteps = 40;
    int inside = 0;
    cb::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int y = 0; y <= kSteps; ++y)
      for (int x = 0; x <= kSteps; ++x) {
        // Maps steps 0 to 40 onto -1.1 to 1.1, so samples past the square's edge can catch shapes
        // that cross it.
        const cb::Vec2 p{(2.0f * x / kSteps - 1) * 1.1f, (2.0f * y / kSteps - 1) * 1.1f};
        const bool inBox = std::abs(p.x) <= halfW && std::abs(p.y) <= halfH;
        for (const cb::SpriteLayer& layer : sprite->layers) {
          if (layer.shape.distance(p) > 0) continue;
          EXPECT_TRUE(inBox) << "drawn outside its box at " << p.x << ", " << p.y;
          // Counts the first layer alone, so overlapping layers cannot count one sample twice.
          inside += &layer == &sprite->layers.front();
          low = {std::min(low.x, p.x), std::min(low.y, p.y)};
          high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
      }
    const float area = float(inside) / float((kSteps + 1) * (kSteps + 1));
    // 0.06 of the 1681 samples means at least 101 hits.
    EXPECT_GT(area, 0.06f) << "strokes thick enough to read";
    EXPECT_TRUE(high.x - low.x > 1.1f * halfW || high.y - low.y > 1.1f * halfH)
        << "more than half its box across";
  }
}

}  // namespace

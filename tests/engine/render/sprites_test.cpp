/*
 * Checks that sprite shapes and their names map to each other in both directions, and how an empty
 * or unknown name is treated.
 */
#include "engine/render/textures/sprites.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Sprites, EveryShapeHasOneNameThatRoundTrips) {
  std::set<std::string> names;
  for (int i = 0; i < static_cast<int>(cb::SpriteShape::Count); ++i) {
    const auto shape = static_cast<cb::SpriteShape>(i);
    const std::string_view name = cb::spriteShapeName(shape);
    // insert gives false for a name already in the set, so two shapes sharing a name fail here.
    EXPECT_TRUE(names.insert(std::string(name)).second) << name;
    EXPECT_EQ(cb::spriteShapeFromName(name), shape) << name;
  }
  // An empty name is valid and means a rectangle, unlike an unknown one, which gives no value.
  EXPECT_EQ(cb::spriteShapeFromName(""), cb::SpriteShape::Rect);
  EXPECT_EQ(cb::spriteShapeFromName("wheel"), cb::SpriteShape::Wheel);
  EXPECT_FALSE(cb::spriteShapeFromName("Wheel").has_value());
  EXPECT_FALSE(cb::spriteShapeFromName("UISprite").has_value());
}

}  // namespace

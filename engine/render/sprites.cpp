/*
 * Converts sprite shapes to names and back through one table, giving nothing for an unknown name
 * and "?" for a value past the end.
 */
#include "engine/render/sprites.hpp"

#include <array>

namespace cb {

namespace {
// Keep the order of SpriteShape: an entry's index is cast straight to the enum value.
constexpr std::array<std::string_view, static_cast<std::size_t>(SpriteShape::Count)> kNames = {
    "",      "rounded", "panel", "circle", "ring",  "arrow_right", "arrow_up", "arrow_left",
    "arrow_down", "pause", "wheel", "star", "coin", "pedal", "check", "cross", "glow", "flame", "lock"};
}  // namespace

std::optional<SpriteShape> spriteShapeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SpriteShape>(i);
  return std::nullopt;
}

std::string_view spriteShapeName(SpriteShape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

}  // namespace cb

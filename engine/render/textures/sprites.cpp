/*
 * Maps sprite names to shapes and back through one table, so both directions share the same
 * spelling.
 */
#include "engine/render/textures/sprites.hpp"

#include <array>

#include "engine/render/meshes/kind_names.hpp"

namespace cb {

namespace {
// Entries stand in enum order: index 4, "ring", is SpriteShape::Ring. A new shape needs its name
// at the matching position.
constexpr std::array<std::string_view, static_cast<std::size_t>(SpriteShape::Count)> kNames = {
    "",           "rounded",    "panel", "circle", "ring", "arrow_right", "arrow_up",
    "arrow_left", "arrow_down", "pause", "wheel",  "star", "coin",        "pedal",
    "check",      "cross",      "glow",  "flame",  "lock"};
}  // namespace

std::optional<SpriteShape> spriteShapeFromName(std::string_view name) {
  return kindFromName<SpriteShape>(kNames, name);
}

std::string_view spriteShapeName(SpriteShape shape) { return nameOfKind(kNames, shape); }

}  // namespace cb

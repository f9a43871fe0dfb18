/*
 * Resolves the names an Image may use, from the fixed frame table, the sprite catalogue and the
 * pictures.
 */
#include "engine/ui/sprites.hpp"

#include <algorithm>
#include <array>

#include "engine/core/pictures.hpp"

namespace cb {

namespace {

// Indexed by FrameShape, so the names must keep the enum's order; both lookups convert between
// position and enum value.
constexpr std::array<std::string_view, static_cast<std::size_t>(FrameShape::Count)> kFrames = {
    "", "rounded", "panel", "button", "pill", "round_button", "circle", "ring", "glow"};

}  // namespace

std::optional<FrameShape> frameShapeFromName(std::string_view name) {
  const auto at = std::find(kFrames.begin(), kFrames.end(), name);
  if (at == kFrames.end()) return std::nullopt;
  return static_cast<FrameShape>(at - kFrames.begin());
}

std::string_view frameShapeName(FrameShape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kFrames.size() ? kFrames[i] : std::string_view("?");
}

// Built on the first call, so static objects in other files can add sprites before main whatever
// their initialisation order.
Catalogue<Sprite>& sprites() {
  static Catalogue<Sprite> catalogue("sprite");
  return catalogue;
}

bool isSpriteName(std::string_view name) {
  return frameShapeFromName(name) || sprites().find(name) || !pictures::nameOf(name).empty();
}

}  // namespace cb

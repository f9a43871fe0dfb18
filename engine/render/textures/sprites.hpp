#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cb {

/// The pictures an Image's `sprite` can name: shapes drawn crisply at any size, in the image's
/// colour. An empty name is a plain rectangle.
///
/// "rounded" rounded rectangle, "panel" rounded rectangle with a drop shadow, "circle",
/// "ring", "arrow_right", "arrow_up", "arrow_left", "arrow_down", "pause", "wheel" (a
/// steering wheel), "star", "coin", "pedal", "check", "cross", "glow" (a soft round spot),
/// "flame", "lock".
enum class SpriteShape : std::uint8_t {
  Rect,
  Rounded,
  Panel,
  Circle,
  Ring,
  ArrowRight,
  ArrowUp,
  ArrowLeft,
  ArrowDown,
  Pause,
  Wheel,
  Star,
  Coin,
  Pedal,
  Check,
  Cross,
  Glow,
  Flame,
  Lock,
  Count
};

std::optional<SpriteShape> spriteShapeFromName(std::string_view name);
std::string_view spriteShapeName(SpriteShape shape);

}  // namespace cb

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/catalogue.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/vector_shape.hpp"

namespace cb {

/// The frames an Image's `sprite` may name, drawn by the backend at any size in the image's
/// colour: "" a plain rectangle, "rounded" a rounded rectangle, "panel" a rounded rectangle
/// with a soft drop shadow, "button" a rounded rectangle shaded from a lighter top to a darker
/// lower lip, over a drop shadow, "pill" a bar with round ends, "round_button" the button's
/// look on a circle, "circle", "ring", "glow" a soft round spot.
enum class FrameShape : std::uint8_t {
  Rect,
  Rounded,
  Panel,
  Button,
  Pill,
  RoundButton,
  Circle,
  Ring,
  Glow,
  Count
};

std::optional<FrameShape> frameShapeFromName(std::string_view name);
std::string_view frameShapeName(FrameShape shape);

/// One shape of a vector sprite, in its square from (-1, -1) to (1, 1).
struct SpriteLayer {
  VectorShape shape;
  /// Times the image's colour when `tinted` (white takes the image's colour as it is);
  /// otherwise drawn in this colour, only its alpha times the image's.
  Color color = Color::white();
  bool tinted = true;
};

/// A picture made of layers drawn bottom first: the game's icons. Drawn from distance fields,
/// so it stays crisp at any size, and never stretched: its box, `aspect` times as wide as it is
/// high and as large as its square allows, is fitted into the middle of the image's rectangle.
struct Sprite {
  std::vector<SpriteLayer> layers;
  float aspect = 1;
};

/// Vector sprites by name, added by the layers above the engine before main through static
/// `Listed<Sprite>` objects. A frame's name is the frame's: a sprite of that name is not drawn.
Catalogue<Sprite>& sprites();

/// Whether an Image may name it: a frame, a sprite of the catalogue or a picture
/// ("picture:<name>", see pictures.hpp).
bool isSpriteName(std::string_view name);

}  // namespace cb

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/textures/pixmap.hpp"

namespace cb {

/// The procedural pictures that materials name. Each is made on the CPU and tiles seamlessly.
///
/// A texel's alpha is a tint mask, not coverage: where it is 1 the material colour multiplies
/// the texel, where it is 0 the texel keeps its own colour. So one "windows" texture serves
/// walls of every colour with the same glass, and a road's white lines stay white.
enum class TextureKind : std::uint8_t {
  None,
  Road,      // asphalt across u with edge lines and a dashed centre line along v
  Crossing,  // zebra bars across u
  Pavement,  // light grey slabs, 4 × 4 per tile
  Asphalt,   // plain dark asphalt
  Brick,     // running bond
  Windows,   // one window bay of one floor: wall (tinted) around framed glass
  Grass,
  Roof,     // gravel
  Arrow,    // chevrons pointing to +v on a tinted band
  Stripes,  // diagonal hazard stripes: tinted and dark
  Checker,  // 4 × 4 checker: tinted and dark
  Glazing,  // a curtain wall: four tall panes between mullions (tinted), one floor high
  Shutter,  // a roller door's slats (tinted)
  Count
};

inline constexpr std::size_t kTextureKindCount = static_cast<std::size_t>(TextureKind::Count);

/// "" is None; else "road", "crossing", "pavement", "asphalt", "brick", "windows", "grass",
/// "roof", "arrow", "stripes", "checker", "glazing", "shutter". Unknown names give nothing.
std::optional<TextureKind> textureKindFromName(std::string_view name);
std::string_view textureKindName(TextureKind kind);

/// The picture of a kind, `size` texels square (at least 8); None is plain white.
Pixmap makeTexture(TextureKind kind, int size = 256);
/// Where a picture glows when its lights are on at night, white on black (a window's glass,
/// a curtain wall's panes); empty for a kind with no lights.
Pixmap makeGlowMask(TextureKind kind, int size = 256);

}  // namespace cb

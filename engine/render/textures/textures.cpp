/*
 * Paints square pictures by evaluating a small colour function at each texel centre. makeTexture()
 * picks the function for a kind and paint::shade() runs it over the picture. The functions depend
 * only on u, v and, where they use grain, the picture size, so the same request gives the same
 * picture. Each noise layer has its own seed, which keeps the patterns from lining up.
 * makeGlowMask() reuses the glass tests of the colour pictures, so light falls exactly on the
 * glass.
 */
#include "engine/render/textures/textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/meshes/kind_names.hpp"
#include "engine/render/textures/texture_painting.hpp"

namespace cb {

namespace {

using paint::grey;
using paint::noise;

constexpr std::array<std::string_view, kTextureKindCount> kNames = {
    "",      "road", "crossing", "pavement", "asphalt", "brick",   "windows",
    "grass", "roof", "arrow",    "stripes",  "checker", "glazing", "shutter"};

// Alpha 0 keeps painted lines this colour whatever the material's tint.
constexpr Color kLine = {0.94f, 0.94f, 0.92f, 0};

// Texel-sized grain that repeats with the picture.
float grain(float u, float v, int size, int seed) { return noise(u, v, size, seed) - 0.5f; }

// Broad patches add 0 to 0.05 and grain adds -0.04 to 0.04, so the grey runs from about 0.18 to
// 0.31.
Color asphalt(float u, float v, int size) {
  return grey(0.22f + 0.05f * noise(u, v, 16, 1) + 0.08f * grain(u, v, size, 2));
}

// The same offset, between -0.10 and 0.04, goes to all three channels, so wear changes brightness
// with little shift in hue; alpha is passed through to keep the line untinted.
Color withWear(Color line, float u, float v, int size) {
  const float w = 0.08f * grain(u, v, size, 3) - 0.06f * noise(u, v, 8, 4);
  return {line.r + w, line.g + w, line.b + w, line.a};
}

Color road(float u, float v, int size) {
  // Edge lines are centred 0.04 in from each side and 0.024 wide, about 6 texels at size 256.
  const bool edge = std::abs(u - 0.04f) < 0.012f || std::abs(u - 0.96f) < 0.012f;
  // One dash fills the lower half of the tile, so repeating it along v gives equal dashes and
  // gaps.
  const bool centre = std::abs(u - 0.5f) < 0.01f && v - std::floor(v) < 0.5f;
  return edge || centre ? withWear(kLine, u, v, size) : asphalt(u, v, size);
}

Color crossing(float u, float v, int size) {
  // Five periods of 0.2, each half bar and half asphalt. The tile starts with a bar and ends with
  // asphalt, so the rhythm carries on across the seam.
  const bool bar = u * 5 - std::floor(u * 5) < 0.5f;
  return bar ? withWear(kLine, u, v, size) : asphalt(u, v, size);
}

Color pavement(float u, float v, int size) {
  const float slabs = 4;
  // A joint reaches 0.008 to both sides of its grid line. At the picture's border each tile holds
  // half of it, and neighbours complete it.
  if (paint::fromGrid(u, 1 / slabs) < 0.008f || paint::fromGrid(v, 1 / slabs) < 0.008f)
    return grey(0.6f);
  // The slab index, 0 to 3 each way, feeds the hash, so a whole slab shares one shade.
  const int sx = static_cast<int>(u * slabs), sy = static_cast<int>(v * slabs);
  return grey(0.8f + 0.06f * (paint::hash(sx, sy, 5) - 0.5f) + 0.04f * grain(u, v, size, 6));
}

Color brick(float u, float v, int size) {
  const float rows = 8, perRow = 4;
  const int row = static_cast<int>(v * rows);
  // Odd rows move by half a brick, 0.125, so their upright joints fall at u = 0.125, 0.375 and so
  // on. The row count must stay even for the alternation to continue into the next tile.
  const float shifted = u + (row % 2 ? 0.5f / perRow : 0.0f);
  // Mortar has tint 0 and stays pale, while the bricks below take the material's colour.
  if (paint::fromGrid(v, 1 / rows) < 0.012f || paint::fromGrid(shifted, 1 / perRow) < 0.01f)
    return grey(0.86f, 0);
  const int column = static_cast<int>(shifted * perRow);
  return grey(0.84f + 0.14f * (paint::hash(column, row, 7) - 0.5f) + 0.05f * grain(u, v, size, 8));
}

// The glass of the window bay, inside its frame.
constexpr float kWindowX0 = 0.2f, kWindowX1 = 0.8f, kWindowY0 = 0.22f, kWindowY1 = 0.84f;
// Measured inwards from the glass bounds, so a wider frame shrinks the glass and leaves the
// opening as it is.
constexpr float kWindowFrame = 0.035f;

bool inWindow(float u, float v) {
  return u > kWindowX0 && u < kWindowX1 && v > kWindowY0 && v < kWindowY1;
}
// Meaningful only for points that already pass inWindow(), since the outer tests also hold for the
// wall around the opening. The last test is the upright bar down the middle.
bool onWindowFrame(float u, float v) {
  return u < kWindowX0 + kWindowFrame || u > kWindowX1 - kWindowFrame ||
         v < kWindowY0 + kWindowFrame || v > kWindowY1 - kWindowFrame ||
         std::abs(u - 0.5f) < 0.015f;
}

Color windows(float u, float v, int size) {
  const float x0 = kWindowX0, x1 = kWindowX1, y0 = kWindowY0, y1 = kWindowY1;
  if (inWindow(u, v)) {
    if (onWindowFrame(u, v)) return grey(0.95f, 0);
    // Height within the opening, 0 at the bottom and 1 at the top; it lightens the glass, blue
    // going from 0.5 to 0.75.
    const float t = (v - y0) / (y1 - y0);
    // A slanted reflection: its centre is at u = 0.62 for t = 0.25 and at u = 0.47 for t = 0.5.
    const float streak = std::abs((u - x0) * 1.3f + t * 0.8f - 0.75f) < 0.08f ? 0.1f : 0.0f;
    return {0.28f + 0.22f * t + streak, 0.38f + 0.25f * t + streak, 0.5f + 0.25f * t + streak, 0};
  }
  // The sill, 0.05 high and 0.03 wider than the opening on each side. It keeps its own colour,
  // like the frame.
  if (v > y0 - 0.05f && v <= y0 && u > x0 - 0.03f && u < x1 + 0.03f) return grey(0.92f, 0);
  // The floor band straddles the wrap so floors stack without a seam.
  const float band = v < 0.02f || v > 0.98f ? 0.86f : 0.97f;
  return grey(band + 0.03f * grain(u, v, size, 9));
}

Color grass(float u, float v, int size) {
  // One factor, roughly 0.79 to 1.21, scales all three channels, so light and dark patches keep
  // the same hue. Green peaks near 0.73, well short of clipping.
  const float g = 0.85f + 0.3f * noise(u, v, 12, 10) + 0.12f * grain(u, v, size, 11);
  return {0.33f * g, 0.6f * g, 0.26f * g, 1};
}

Color roof(float u, float v, int size) {
  return grey(0.56f + 0.06f * noise(u, v, 8, 12) + 0.16f * grain(u, v, size, 13));
}

Color arrow(float u, float v) {
  const float side = std::abs(u - 0.5f);
  const float d = v - side * 0.9f;
  // floor() keeps the fraction in 0..1 for negative d too: u = 0.2, v = 0.1 gives d = -0.17 and a
  // fraction of 0.66, which is background.
  const bool chevron = side < 0.36f && d * 2 - std::floor(d * 2) < 0.22f;
  return chevron ? Color{1.0f, 0.93f, 0.25f, 0} : grey(1);
}

Color stripes(float u, float v) {
  // Crossing the tile in u or v adds exactly 4, a whole number of stripe pairs, so the diagonals
  // meet at the seams.
  const float s = (u + v) * 4;
  return s - std::floor(s) < 0.5f ? grey(1) : grey(0.12f, 0);
}

// Four panes across, one floor high, between thin mullions and a floor slab; the glass is dark
// and takes the tint, brighter towards the top where it mirrors the sky.
constexpr float kMullion = 0.025f, kSlab = 0.12f;
// Mullions lie on multiples of 0.25, including both side borders, where each tile draws half of
// one.
bool inPane(float u, float v) {
  return paint::fromGrid(u, 0.25f) > kMullion && v > kSlab && v < 1 - kMullion;
}

Color glazing(float u, float v, int size) {
  if (!inPane(u, v)) return grey(0.78f + 0.04f * grain(u, v, size, 14));
  const float sky = 0.35f + 0.35f * v + 0.08f * noise(u, v, 4, 15);
  return grey(sky, 1);
}

Color shutter(float, float v) {
  // Position within one of 24 slats: the first 15% is the dark gap, then the grey falls from about
  // 0.905 to 0.82.
  const float slat = v * 24 - std::floor(v * 24);
  return grey(slat < 0.15f ? 0.62f : 0.92f - 0.1f * slat, 1);
}

Color checker(float u, float v) {
  // Cell numbers add up to odd or even: u = 0.3, v = 0.1 gives 1 + 0, a dark cell. Four cells a
  // side, an even count, keep the pattern alternating across tiles.
  const int c = static_cast<int>(u * 4) + static_cast<int>(v * 4);
  return c % 2 == 0 ? grey(1) : grey(0.12f, 0);
}

}  // namespace

std::optional<TextureKind> textureKindFromName(std::string_view name) {
  return kindFromName<TextureKind>(kNames, name);
}

std::string_view textureKindName(TextureKind kind) { return nameOfKind(kNames, kind); }

Pixmap makeTexture(TextureKind kind, int size) {
  // Raised before the picture is made and the lambdas run, so grain matches the real texel count.
  size = std::max(size, 8);
  Pixmap p(size, size);
  switch (kind) {
    case TextureKind::Road:
      paint::shade(p, [&](float u, float v) { return road(u, v, size); });
      break;
    case TextureKind::Crossing:
      paint::shade(p, [&](float u, float v) { return crossing(u, v, size); });
      break;
    case TextureKind::Pavement:
      paint::shade(p, [&](float u, float v) { return pavement(u, v, size); });
      break;
    case TextureKind::Asphalt:
      paint::shade(p, [&](float u, float v) { return asphalt(u, v, size); });
      break;
    case TextureKind::Brick:
      paint::shade(p, [&](float u, float v) { return brick(u, v, size); });
      break;
    case TextureKind::Windows:
      paint::shade(p, [&](float u, float v) { return windows(u, v, size); });
      break;
    case TextureKind::Grass:
      paint::shade(p, [&](float u, float v) { return grass(u, v, size); });
      break;
    case TextureKind::Roof:
      paint::shade(p, [&](float u, float v) { return roof(u, v, size); });
      break;
    case TextureKind::Arrow: paint::shade(p, arrow); break;
    case TextureKind::Stripes: paint::shade(p, stripes); break;
    case TextureKind::Checker: paint::shade(p, checker); break;
    case TextureKind::Glazing:
      paint::shade(p, [&](float u, float v) { return glazing(u, v, size); });
      break;
    case TextureKind::Shutter: paint::shade(p, shutter); break;
    // Nothing is painted: the Pixmap constructor has already filled every byte with 255, which is
    // white with full tint.
    case TextureKind::None:
    case TextureKind::Count: break;
  }
  return p;
}

Pixmap makeGlowMask(TextureKind kind, int size) {
  // Other kinds get a 0 × 0 picture, so callers must check for it before reading texels.
  if (kind != TextureKind::Windows && kind != TextureKind::Glazing) return {};
  size = std::max(size, 8);
  Pixmap p(size, size);
  // The glass glows warmest low in the pane, where a room's lamps light it.
  if (kind == TextureKind::Windows)
    paint::shade(p, [](float u, float v) {
      const bool glass = inWindow(u, v) && !onWindowFrame(u, v);
      // Runs from about 0.98 just above the lower frame to 0.67 just below the upper one; wall and
      // frame stay black.
      return glass ? grey(1.0f - 0.35f * (v - kWindowY0) / (kWindowY1 - kWindowY0)) : grey(0);
    });
  else
    paint::shade(p,
                 [](float u, float v) { return inPane(u, v) ? grey(1.0f - 0.4f * v) : grey(0); });
  return p;
}

}  // namespace cb

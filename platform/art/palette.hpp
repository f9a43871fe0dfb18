/*
 * Holds the colours the models share as compile-time constants, and chooses one from a list to
 * suit a model's style. The values are written as packed 24-bit numbers that hex turns into
 * channels from 0 to 1. Code that builds parts names a single colour directly, while pick takes an
 * array and chooses by position.
 */
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/render/meshes/model_kit.hpp"

namespace cb::palette {

/// A colour from 0xRRGGBB.
constexpr Color hex(std::uint32_t rgb) {
  // 0xcf7250 splits into 207, 114 and 80, giving about 0.81, 0.45 and 0.31. Bits above the low 24
  // are masked off, and alpha is 1.
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1};
}

// The city's warm wall colours.
inline constexpr Color kCream = hex(0xf2e6c9);
inline constexpr Color kTerracotta = hex(0xcf7250);
inline constexpr Color kSand = hex(0xe3c48e);
inline constexpr Color kPaleBlue = hex(0xa9c9e2);
// Order and length matter in these lists: adding or moving an entry can change the colour a
// variant gets.
inline constexpr Color kWalls[] = {kCream, kTerracotta, kSand, kPaleBlue};

inline constexpr Color kBusYellow = hex(0xe8b923);
inline constexpr Color kGlass = hex(0x2a3a4a);
inline constexpr Color kTyre = hex(0x1c1c1e);
inline constexpr Color kMetal = hex(0xb9bec4);
inline constexpr Color kDarkTrim = hex(0x3a3d42);
inline constexpr Color kWhite = hex(0xf4f4f0);
inline constexpr Color kHeadlight = hex(0xfff6d8);
inline constexpr Color kTailLight = hex(0xd61f1f);
inline constexpr Color kPoliceBlue = hex(0x1f5fe0);
inline constexpr Color kPoliceRed = hex(0xe0241f);
inline constexpr Color kKerb = hex(0xb4b4ae);
inline constexpr Color kLeaf = hex(0x5a9a3c);
inline constexpr Color kBark = hex(0x6e4b2e);
inline constexpr Color kGuideGreen = hex(0x2fe05a);
inline constexpr Color kGuideYellow = hex(0xffd21f);

inline constexpr Color kCarPaints[] = {hex(0xd33a2c), hex(0x2d6cc0), hex(0xeeeeea), hex(0x9aa3ab),
                                       hex(0x3b8f4a), hex(0xef8a1f), hex(0x2b2d33)};
inline constexpr Color kSkins[] = {hex(0xf1c9a5), hex(0xd9a066), hex(0xa8703f), hex(0x6b4426)};
// The last shirt equals kWhite but is written out, so a change to kWhite doesn't reach it.
inline constexpr Color kShirts[] = {hex(0x3d7cc9), hex(0xd9473b), hex(0x4caf6a),
                                    hex(0xf0c43a), hex(0x8e5bbf), hex(0xf4f4f0)};
inline constexpr Color kTrousers[] = {hex(0x2f3a56), hex(0x3a3a3a), hex(0x6b5a45), hex(0x1f4f7a)};

/// Picks from a list by the style's variant, wrapping round; `shift` picks another entry
/// for the same variant.
template <class T, std::size_t N>
const T& pick(const T (&list)[N], const ModelStyle& style, int shift = 0) {
  // N comes from the array's type, so a plain pointer won't compile here.
  return list[style.pick(static_cast<int>(N), shift)];
}

}  // namespace cb::palette

/*
 * Builds the furniture of a park, with one independent builder for each kind of object. Each reads
 * its size or colours from the style, falls back on defaults, and adds parts under the root with y
 * = 0 as the ground. Parts that overlap differ slightly in height or width, so that their faces
 * don't coincide and flicker.
 */
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;

constexpr Color kFlowers[] = {palette::hex(0xe8405a), palette::hex(0xf5d13a),
                              palette::hex(0xf08ac0), palette::hex(0xffffff),
                              palette::hex(0x8a5fd6)};

// A lawn with a kerb of stone and a gravel path across it: size (width, -, depth).
void buildLawn(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({20, 1, 20});
  part(root, "Grass", "box", {0, 0.08f, 0}, {size.x, 0.16f, size.z},
       textured(style.colorOr(Color::white()), "grass", {0.25f, 0.25f}, true));
  part(root, "Edge", "box", {0, 0.05f, 0}, {size.x + 0.3f, 0.1f, size.z + 0.3f},
       paint(palette::kKerb));
  // The path's top is at 0.18, just above the grass at 0.16, so it shows without a gap being cut
  // in the lawn. Its width stays 2.2 whatever the lawn's size.
  part(root, "Path", "box", {0, 0.1f, 0}, {2.2f, 0.16f, size.z},
       textured(palette::hex(0xd9c9a4), "roof", {0.5f, 0.5f}, true));
}

// A park bench: slatted seat and back on two iron ends, facing +Z.
void buildBench(Object& root, const ModelStyle& style) {
  const Material wood = paint(style.colorOr(palette::hex(0xa0703e)));
  const Material iron = paint(palette::kDarkTrim);
  // Slats 0.11 deep at a pitch of 0.14 leave gaps of 0.03.
  for (int i = 0; i < 3; ++i)
    part(root, "Slat", "box", {0, 0.45f, -0.15f + 0.14f * static_cast<float>(i)},
         {1.8f, 0.05f, 0.11f}, wood);
  for (int i = 0; i < 2; ++i)
    part(root, "BackSlat", "box", {0, 0.68f + 0.16f * static_cast<float>(i), -0.26f},
         {1.8f, 0.11f, 0.05f}, wood, {-12, 0, 0});
  for (float x : {-0.8f, 0.8f}) {
    part(root, "Leg", "box", {x, 0.22f, 0}, {0.06f, 0.44f, 0.45f}, iron);
    part(root, "Arm", "box", {x, 0.6f, -0.05f}, {0.06f, 0.05f, 0.5f}, iron);
  }
}

// A round fountain: a stone basin with water and a spout.
void buildFountain(Object& root, const ModelStyle& style) {
  // Only x is read, which keeps the fountain round. It must be above 0.4, or the water's scale
  // below would drop to zero or less.
  const float r = style.sizeOr({5, 1, 5}).x;
  const Material stone = paint(style.colorOr(palette::hex(0xd7d2c6)));
  part(root, "Basin", "cylinder", {0, 0.35f, 0}, {r, 0.7f, r}, stone);
  part(root, "Water", "cylinder", {0, 0.62f, 0}, {r - 0.4f, 0.1f, r - 0.4f},
       paint({0.35f, 0.62f, 0.85f, 0.85f}, 0.15f));
  part(root, "Column", "cylinder", {0, 1.1f, 0}, {0.5f, 1.4f, 0.5f}, stone);
  part(root, "Bowl", "cylinder", {0, 1.8f, 0}, {1.6f, 0.2f, 1.6f}, stone);
  part(root, "Spout", "cone", {0, 2.35f, 0}, {0.6f, 0.9f, 0.6f},
       paint({0.7f, 0.85f, 1.0f, 0.7f}, 0.3f));
}

// A raised bed of flowers in a low stone edge: size (width, -, depth); the variant picks the
// flowers' colours.
void buildFlowerBed(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({4, 1, 1.6f});
  part(root, "Edge", "box", {0, 0.2f, 0}, {size.x, 0.4f, size.z}, paint(palette::kKerb));
  // The edge is a solid box 0.4 high, so the soil has to reach 0.42 to be seen.
  part(root, "Soil", "box", {0, 0.38f, 0}, {size.x - 0.2f, 0.08f, size.z - 0.2f},
       paint(palette::hex(0x5a3d2a)));
  // Rounding down keeps flowers at least 0.45 apart in a bed that holds several, and the minimum
  // of 1 avoids dividing by zero in a tiny one. The default 4 by 1.6 gives 8 across, 0.5 apart,
  // and 3 along, about 0.53 apart.
  const int across = std::max(1, static_cast<int>(size.x / 0.45f));
  const int along = std::max(1, static_cast<int>(size.z / 0.45f));
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      const Vec3 at{
          -size.x / 2 + (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(across), 0.55f,
          -size.z / 2 + (static_cast<float>(j) + 0.5f) * size.z / static_cast<float>(along)};
      // The offset grows by 1 across and 2 along, so equal colours fall on slanted lines: the
      // flowers at i = 2, j = 0 and i = 0, j = 1 both have offset 2.
      part(root, "Flower", "sphere", at, {0.32f, 0.26f, 0.32f},
           paint(palette::pick(kFlowers, style, i + 2 * j)));
    }
}

// A clipped hedge: size (length, height, -).
void buildHedge(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({6, 1.1f, 0.9f});
  part(root, "Hedge", "box", {0, size.y / 2, 0}, size,
       paint(style.colorOr(palette::kLeaf * 0.75f)));
  // Centred on the hedge's top face, so half of its 0.12 shows: a hedge of height 1.1 ends at
  // 1.16.
  part(root, "HedgeTop", "box", {0, size.y, 0}, {size.x - 0.1f, 0.12f, size.z - 0.1f},
       paint(palette::kLeaf * 0.85f), {0, 0, 0});
}

const Listed<ModelBuilder> kLawn(models(), "lawn", buildLawn);
const Listed<ModelBuilder> kBench(models(), "bench", buildBench);
const Listed<ModelBuilder> kFountain(models(), "fountain", buildFountain);
const Listed<ModelBuilder> kFlowerBed(models(), "flowerbed", buildFlowerBed);
const Listed<ModelBuilder> kHedge(models(), "hedge", buildHedge);

}  // namespace
}  // namespace cb

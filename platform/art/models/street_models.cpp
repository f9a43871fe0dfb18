/*
 * Builds street furniture, road pieces, trees and a nitro pickup from primitive parts placed
 * around an origin at ground level. Each builder reads colour, size or variant from the style,
 * falls back to its own defaults, and adds named parts to the root; the constants at the end enter
 * the builders under the names that models are asked for by. Road, crossing and junction share a
 * layering of small heights and the same kerb and pavement widths, so that pieces laid together
 * meet.
 */
#include "engine/core/object.hpp"
#include "engine/render/components/effects.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;

// A bus stop: shelter (glass back, roof, posts, bench) and a sign on a pole.
void buildBusStop(Object& root, const ModelStyle& style) {
  const Material frame = paint(style.colorOr(palette::hex(0x2e6fb5)));
  const Material metal = paint(palette::kMetal);
  // The fourth component is the opacity, which lets the street show through the panes.
  const Material pane = paint({0.75f, 0.88f, 0.95f, 0.4f});
  part(root, "ShelterRoof", "box", {0, 2.45f, 0}, {3.4f, 0.12f, 1.6f}, frame);
  part(root, "BackPanel", "box", {0, 1.35f, -0.7f}, {3.2f, 1.9f, 0.05f}, pane);
  part(root, "SidePanel", "box", {-1.6f, 1.35f, -0.1f}, {0.05f, 1.9f, 1.2f}, pane);
  part(root, "AdPanel", "box", {1.6f, 1.35f, -0.1f}, {0.08f, 1.6f, 1.1f},
       paint(palette::kWhite, 0.3f));
  for (float x : {-1.62f, 1.62f})
    for (float z : {-0.72f, 0.6f})
      part(root, "Post", "box", {x, 1.2f, z}, {0.08f, 2.4f, 0.08f}, metal);
  // The seat spans 0.46 to 0.54 in height and the legs end at 0.5, inside it, so no gap shows
  // between them.
  part(root, "Bench", "box", {0, 0.5f, -0.42f}, {2.2f, 0.08f, 0.42f},
       paint(palette::hex(0xa0703e)));
  for (float x : {-0.9f, 0.9f})
    part(root, "BenchLeg", "box", {x, 0.25f, -0.42f}, {0.08f, 0.5f, 0.36f}, metal);
  part(root, "SignPole", "cylinder", {2.3f, 1.5f, 0.5f}, {0.1f, 3.0f, 0.1f}, metal);
  part(root, "Sign", "box", {2.3f, 2.8f, 0.5f}, {0.75f, 0.6f, 0.06f}, frame);
  // Thicker than the sign, 0.08 against 0.06, so the mark stands 0.01 proud of both faces and
  // shows from either side.
  part(root, "SignMark", "box", {2.3f, 2.84f, 0.5f}, {0.5f, 0.2f, 0.08f},
       paint(palette::kGuideYellow));
}

// A stretch of street along +Z: size (road width, -, length), lane-marked asphalt between
// kerbs and pavements 3 m wide.
void buildRoad(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({8, 1, 40});
  // Only x and z of the size count. The width must not be zero, because the texture tiling divides
  // by it.
  const float w = size.x, length = size.z, kerb = 0.25f, walk = 3;
  // The texture spans the width once and repeats length / w times along the road, 40 / 8 = 5 by
  // default, so the lane markings keep their proportions at other sizes.
  part(root, "Asphalt", "plane", {0, 0.01f, 0}, {w, 1, length},
       textured(Color::white(), "road", {1, length / w}));
  for (float side : {-1.0f, 1.0f}) {
    // Half of (w + kerb) puts the kerb's inner face exactly on the asphalt's edge: for w = 8 the
    // centre is 4.125 and the face 4.0. The pavement then covers 4.25 to 7.25, with its top at
    // 0.14, just under the kerb's 0.16.
    part(root, side < 0 ? "KerbL" : "KerbR", "box", {side * (w + kerb) / 2, 0.08f, 0},
         {kerb, 0.16f, length}, paint(palette::kKerb));
    part(root, side < 0 ? "PavementL" : "PavementR", "box",
         {side * (w / 2 + kerb + walk / 2), 0.07f, 0}, {walk, 0.14f, length},
         textured(Color::white(), "pavement", {0.5f, 0.5f}, true));
  }
}

// Zebra stripes across a road: size (road width, -, depth).
void buildCrossing(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({8, 1, 3});
  // Lies at 0.015, above the asphalt's 0.01, since two planes at one height would flicker. The
  // tiling is relative to a road 8 wide, so a width of 12 shows the pattern 1.5 times instead of
  // stretching the stripes.
  part(root, "Zebra", "plane", {0, 0.015f, 0}, {size.x, 1, size.z},
       textured(Color::white(), "crossing", {size.x / 8, 1}));
}

// A stunt ramp rising towards +Z: size (width, height, length).
void buildRamp(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({4, 1.5f, 8});
  // Parts are placed by their centre, so half the height puts the foot of the ramp on the ground.
  part(root, "Ramp", "wedge", {0, size.y / 2, 0}, size,
       textured(style.colorOr(palette::kGuideYellow), "stripes", {0.35f, 0.35f}, true));
}

// variant 0 broadleaf, 1 conifer.
void buildTree(Object& root, const ModelStyle& style) {
  const Color leaf = style.colorOr(palette::kLeaf);
  part(root, "Trunk", "cylinder", {0, 1.2f, 0}, {0.3f, 2.4f, 0.3f}, paint(palette::kBark));
  // Both kinds derive their crown tones from the one leaf colour, so a colour given in the style
  // tints the whole crown and keeps the upper part lighter than the lower.
  if (style.pick(2) == 0) {
    part(root, "Crown", "sphere", {0, 3.4f, 0}, {2.6f, 2.4f, 2.6f}, paint(leaf));
    part(root, "CrownTop", "sphere", {0.4f, 4.3f, 0.3f}, {1.7f, 1.5f, 1.7f}, paint(leaf * 1.12f));
  } else {
    part(root, "Crown", "cone", {0, 3.3f, 0}, {2.4f, 3.2f, 2.4f}, paint(leaf * 0.8f));
    part(root, "CrownTop", "cone", {0, 4.7f, 0}, {1.7f, 2.3f, 1.7f}, paint(leaf * 0.9f));
  }
}

void buildStreetLamp(Object& root, const ModelStyle& style) {
  const Material pole = paint(style.colorOr(palette::hex(0x4a4f55)));
  part(root, "Pole", "cylinder", {0, 2.75f, 0}, {0.14f, 5.5f, 0.14f}, pole);
  part(root, "Arm", "box", {0, 5.45f, 0.65f}, {0.08f, 0.08f, 1.4f}, pole);
  part(root, "Head", "box", {0, 5.4f, 1.3f}, {0.35f, 0.14f, 0.6f}, pole);
  // The bulb's underside is at 5.30 and the head's at 5.33, so the bulb shows 0.03 below its
  // housing.
  part(root, "Bulb", "box", {0, 5.32f, 1.3f}, {0.28f, 0.04f, 0.5f},
       paint(palette::kHeadlight, 0.6f));
  // The light and the glow sit below the bulb, clear of the head that would otherwise enclose
  // them.
  light_parts::light(root, "Light", {0, 5.1f, 1.3f}, {}, palette::hex(0xffd9a0), 1.7f, 15);
  light_parts::glow(root, "Glow", {0, 5.25f, 1.3f}, palette::hex(0xffe2b0), 1.8f);
}

// A striped barrier, red unless a colour is given.
void buildBarrier(Object& root, const ModelStyle& style) {
  const Material foot = paint(palette::kDarkTrim);
  for (float x : {-0.9f, 0.9f}) part(root, "Foot", "box", {x, 0.45f, 0}, {0.14f, 0.9f, 0.5f}, foot);
  part(root, "Beam", "box", {0, 0.72f, 0}, {2.2f, 0.35f, 0.12f},
       textured(style.colorOr(palette::kPoliceRed), "stripes", {0.8f, 0.8f}, true));
}

void buildTrafficCone(Object& root, const ModelStyle& style) {
  part(root, "Base", "box", {0, 0.025f, 0}, {0.55f, 0.05f, 0.55f}, paint(palette::kDarkTrim));
  part(root, "Cone", "cone", {0, 0.42f, 0}, {0.45f, 0.75f, 0.45f},
       paint(style.colorOr(palette::hex(0xf26b1d))));
}

// Where two streets of the road width cross (size.x, default 12): the asphalt square, a stop
// line across the lane of each way in, and the pavement corners with their kerbs.
void buildJunction(Object& root, const ModelStyle& style) {
  // Only the width is read, as the junction is square. The values of kerb and walk must stay equal
  // to those in buildRoad, or the corners no longer meet the kerbs and pavements of the adjoining
  // streets.
  const float w = style.sizeOr({12, 1, 12}).x, kerb = 0.25f, walk = 3;
  part(root, "Asphalt", "plane", {0, 0.01f, 0}, {w, 1, w},
       textured(Color::white(), "asphalt", {0.25f, 0.25f}, true));
  const Material line = paint(palette::kWhite, 0.1f);
  // Traffic keeps right: the lane into the junction from -Z lies at +X.
  for (int side = 0; side < 4; ++side) {
    const float yaw = 90.0f * static_cast<float>(side);
    const Quat turn = Quat::euler(0, yaw, 0);
    // Position and box take the same yaw, so one line laid out for the -Z street serves all four.
    // For w = 12 it is centred at x = 3, z = -6.4 and covers z from -6.6 to -6.2: it lies on the
    // incoming street, just outside the asphalt square. Its length of 5.7 leaves 0.15 free at
    // either end of the lane.
    part(root, "StopLine", "box", turn * Vec3{w / 4, 0.02f, -w / 2 - 0.4f},
         {w / 2 - 0.3f, 0.02f, 0.4f}, line, {0, yaw, 0});
  }
  // Centre of a corner slab that is kerb + walk wide. For w = 12 it is 6 + 1.625 = 7.625, so the
  // slab covers 6 to 9.25, the same band as the street's kerb and pavement together.
  const float corner = w / 2 + (kerb + walk) / 2;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      part(root, "Corner", "box", {sx * corner, 0.07f, sz * corner},
           {kerb + walk, 0.14f, kerb + walk},
           textured(Color::white(), "pavement", {0.5f, 0.5f}, true));
      // Fills the small square where the two kerb lines meet. Its top at 0.16 stands over the
      // slab's 0.14, so it is not buried in it.
      part(root, "KerbCorner", "box", {sx * (w / 2 + kerb / 2), 0.08f, sz * (w / 2 + kerb / 2)},
           {kerb, 0.16f, kerb}, paint(palette::kKerb));
    }
}

// A nitro canister that spins and glows over a ring on the ground.
void buildNitro(Object& root, const ModelStyle& style) {
  const Color color = style.colorOr(palette::hex(0x2f8cff));
  part(root, "Ring", "cylinder", {0, 0.03f, 0}, {1.6f, 0.04f, 1.6f}, paint(color, 0.8f));
  Object& can =
      part(root, "Canister", "cylinder", {0, 1.1f, 0}, {0.55f, 1.0f, 0.55f}, paint(color, 0.6f));
  // Cap, band and flame are children of the canister, not of the root, so they follow its motion
  // while the ring stays on the ground.
  part(can, "Cap", "cylinder", {0, 0.6f, 0}, {0.6f, 0.2f, 0.6f}, paint(palette::kMetal));
  part(can, "Band", "cylinder", {0, 0, 0}, {1.05f, 0.25f, 1.05f}, paint(palette::kWhite, 0.5f));
  part(can, "Flame", "cone", {0, 1.0f, 0}, {0.5f, 0.6f, 0.5f}, paint(palette::hex(0xff8a1f), 1));
  // A canister that already carries a PickupGlow keeps it with its own settings; the colour is set
  // only on one added here.
  if (!can.getComponent<PickupGlow>()) can.addComponent<PickupGlow>().color = color;
}

// Constructing these constants is what enters the builders, so the strings are the lookup keys:
// changing one breaks whatever asks for the model by that name.
const Listed<ModelBuilder> kBusStop(models(), "busstop", buildBusStop);
const Listed<ModelBuilder> kRoad(models(), "street", buildRoad);
const Listed<ModelBuilder> kCrossing(models(), "zebra", buildCrossing);
const Listed<ModelBuilder> kRamp(models(), "stuntramp", buildRamp);
const Listed<ModelBuilder> kTree(models(), "tree", buildTree);
const Listed<ModelBuilder> kLamp(models(), "lamp", buildStreetLamp);
const Listed<ModelBuilder> kBarrier(models(), "barrier", buildBarrier);
const Listed<ModelBuilder> kCone(models(), "trafficcone", buildTrafficCone);
const Listed<ModelBuilder> kJunction(models(), "junction", buildJunction);
const Listed<ModelBuilder> kNitro(models(), "nitro", buildNitro);

}  // namespace
}  // namespace cb

/*
 * Assembles a standing person from capsules, spheres and boxes in colours picked by the variant.
 * Head, arms and legs hang from slots placed at their joints, with positions measured from the
 * joint, so turning a slot swings the whole limb; torso and hips sit directly on the root.
 */
#include "engine/core/object.hpp"
#include "engine/render/meshes/models.hpp"
#include "engine/render/meshes/palette.hpp"

namespace cb {

namespace {
using namespace kit;

constexpr Color kHair[] = {palette::hex(0x2b1d14), palette::hex(0x5a3a22), palette::hex(0xd8b25a),
                           palette::hex(0x111111), palette::hex(0x8a4a24)};
}  // namespace

void buildPerson(Object& root, const ModelStyle& style) {
  const int v = style.variant;
  const Material skin = paint(palette::pick(palette::kSkins, v));
  const Material shirt = paint(style.colorOr(palette::pick(palette::kShirts, v)));
  const Material trousers = paint(palette::pick(palette::kTrousers, v + 1));
  const Material shoes = paint(palette::hex(0x2a2420));

  // The capsule mesh is 2 high, so a y scale of 0.35 makes 0.7 m: from 0.85 up to 1.55, where the
  // head's joint sits.
  part(root, "Torso", "capsule", {0, 1.2f, 0}, {0.42f, 0.35f, 0.26f}, shirt);
  part(root, "Hips", "box", {0, 0.92f, 0}, {0.36f, 0.16f, 0.22f}, trousers);

  Object& head = slot(root, "Head", {0, 1.55f, 0});
  part(head, "Skull", "sphere", {0, 0.16f, 0}, {0.27f, 0.3f, 0.27f}, skin);
  part(head, "Hair", "sphere", {0, 0.23f, -0.02f}, {0.29f, 0.18f, 0.29f},
       paint(palette::pick(kHair, v)));
  for (float x : {-0.06f, 0.06f})
    part(head, "Eye", "sphere", {x, 0.17f, 0.125f}, {0.04f, 0.04f, 0.03f},
         paint(palette::hex(0x1a1a1a)));

  for (float side : {-1.0f, 1.0f}) {
    Object& arm = slot(root, side < 0 ? "ArmL" : "ArmR", {side * 0.27f, 1.47f, 0});
    part(arm, "Sleeve", "capsule", {0, -0.18f, 0}, {0.12f, 0.19f, 0.12f}, shirt);
    part(arm, "Forearm", "capsule", {0, -0.48f, 0}, {0.1f, 0.17f, 0.1f}, skin);
    // The leg hangs 0.84 m down from the hip at 0.9, ending at 0.06 inside the shoe, whose sole is
    // at 0.01.
    Object& leg = slot(root, side < 0 ? "LegL" : "LegR", {side * 0.1f, 0.9f, 0});
    part(leg, "Leg", "capsule", {0, -0.42f, 0}, {0.16f, 0.42f, 0.16f}, trousers);
    part(leg, "Shoe", "box", {0, -0.85f, 0.04f}, {0.14f, 0.08f, 0.26f}, shoes);
  }
}

}  // namespace cb

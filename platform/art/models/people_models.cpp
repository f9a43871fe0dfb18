/*
 * Assembles a person from primitive parts and moves it with a walk and a dance that can be mixed.
 * buildPerson hangs the head and limbs on named pivots; bindPerson looks up those same names in
 * the object tree, tickPerson advances the phase, and posePerson turns phase and weights into
 * rotations and a bob. The part names and their order are what tie the builder to the animation.
 */
#include <array>
#include <cmath>
#include <span>

#include "engine/core/object.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;

constexpr Color kHair[] = {palette::hex(0x2b1d14), palette::hex(0x5a3a22), palette::hex(0xd8b25a),
                           palette::hex(0x111111), palette::hex(0x8a4a24)};

// A capsule person 1.8 m tall: "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR" (limbs turn at
// the shoulder and the hip); the colour is the shirt's, the variant picks the rest.
void buildPerson(Object& root, const ModelStyle& style) {
  const Material skin = paint(palette::pick(palette::kSkins, style));
  const Material shirt = paint(style.colorOr(palette::pick(palette::kShirts, style)));
  const Material trousers = paint(palette::pick(palette::kTrousers, style, 1));
  const Material shoes = paint(palette::hex(0x2a2420));

  part(root, "Torso", "capsule", {0, 1.2f, 0}, {0.42f, 0.35f, 0.26f}, shirt);
  part(root, "Hips", "box", {0, 0.92f, 0}, {0.36f, 0.16f, 0.22f}, trousers);

  Object& head = slot(root, "Head", {0, 1.55f, 0});
  part(head, "Skull", "sphere", {0, 0.16f, 0}, {0.27f, 0.3f, 0.27f}, skin);
  part(head, "Hair", "sphere", {0, 0.23f, -0.02f}, {0.29f, 0.18f, 0.29f},
       paint(palette::pick(kHair, style)));
  for (float x : {-0.06f, 0.06f})
    part(head, "Eye", "box", {x, 0.17f, 0.125f}, {0.035f, 0.035f, 0.02f},
         paint(palette::hex(0x1a1a1a)));

  for (float side : {-1.0f, 1.0f}) {
    // The slot is the shoulder pivot and the arm's parts hang below it at negative y, so turning
    // the slot swings the whole arm from its top. The leg works the same way from 0.9: its shoe is
    // centred at 0.9 - 0.85 = 0.05, which puts the sole at 0.01.
    Object& arm = slot(root, side < 0 ? "ArmL" : "ArmR", {side * 0.27f, 1.47f, 0});
    part(arm, "Sleeve", "capsule", {0, -0.18f, 0}, {0.12f, 0.19f, 0.12f}, shirt);
    part(arm, "Forearm", "capsule", {0, -0.48f, 0}, {0.1f, 0.17f, 0.1f}, skin);
    Object& leg = slot(root, side < 0 ? "LegL" : "LegR", {side * 0.1f, 0.9f, 0});
    part(leg, "Leg", "capsule", {0, -0.42f, 0}, {0.16f, 0.42f, 0.16f}, trousers);
    part(leg, "Shoe", "box", {0, -0.85f, 0.04f}, {0.14f, 0.08f, 0.26f}, shoes);
  }
}

// The parts of a person, in the order posePerson takes them.
enum PersonPart { kTorso, kHead, kArmL, kArmR, kLegL, kLegR, kPersonParts };
// Must keep the order of PersonPart and the spelling used in buildPerson, since posePerson reaches
// the parts by index alone.
constexpr std::array<std::string_view, kPersonParts> kPersonNames = {"Torso", "Head", "ArmL",
                                                                     "ArmR",  "LegL", "LegR"};
constexpr float kWalkHz = 1.7f, kDanceHz = 1.1f;

// Searches depth first below root, which is not tested itself. A child's whole subtree comes
// before its next sibling and the first match wins; null means no match.
Object* findDescendant(Object& root, std::string_view name) {
  for (Object* c : root.children()) {
    if (c->name() == name) return c;
    if (Object* found = findDescendant(*c, name)) return found;
  }
  return nullptr;
}

// A missing part is pushed as null rather than skipped, so the later ones keep their index and the
// count stays at kPersonParts.
void bindPerson(Object& root, std::vector<Object*>& parts) {
  for (std::string_view name : kPersonNames) parts.push_back(findDescendant(root, name));
}

// Steps at the pace of the walk or the dance, of both while they blend.
void tickPerson(const Animator& animator, float& phase, float dt) {
  const float walk = animator.weight("walk"), dance = animator.weight("dance");
  const float total = walk + dance;
  // The rate is the weighted mean of the two paces: equal weights give (1.7 + 1.1) / 2 = 1.4 Hz.
  // With both weights at zero the phase rests, which also avoids a division by zero. Wrapping at
  // two full turns is a whole period of every sine in posePerson, so the pose does not jump.
  if (total > 0)
    phase =
        std::fmod(phase + kTwoPi * dt * (walk * kWalkHz + dance * kDanceHz) / total, kTwoPi * 2);
}

// "walk" swings the limbs, "dance" dances; both blend.
void posePerson(const Animator& animator, std::span<const AnimatedPart> parts, float phase) {
  if (parts.size() != kPersonParts) return;
  const float walk = animator.weight("walk"), dance = animator.weight("dance");
  const float s = std::sin(phase), s2 = std::sin(2 * phase);
  const float bob = walk * 0.035f * std::abs(s) + dance * 0.07f * std::abs(s2);
  const float legSwing = walk * 28 * s + dance * 14 * s2;
  const float armSwing = walk * 24 * s;
  const float armRaise = dance * (125 + 20 * s2);
  // Only the head turns about all three axes; the other parts spare the sines of the rest.
  const Vec3 pitch = Vec3::right(), yaw = Vec3::up(), roll = Vec3::forward();
  // Opposite limbs move together: at full walk with s = 1, ArmL gets -24 and LegL +28 degrees,
  // ArmR +24 and LegR -28. In the arm products the raise applies first and the swing after it.
  const Quat turns[kPersonParts] = {
      Quat::angleAxis(dance * 16 * s, yaw),  // torso twists
      Quat::euler(walk * 3 * s2, dance * 10 * s, dance * 8 * s2),
      Quat::angleAxis(-armSwing, pitch) * Quat::angleAxis(-armRaise, roll),
      Quat::angleAxis(armSwing, pitch) * Quat::angleAxis(armRaise, roll),
      Quat::angleAxis(legSwing, pitch),
      Quat::angleAxis(-legSwing, pitch),
  };
  // The legs stay out of the bob so that the feet do not leave the ground with the body.
  const bool bobs[kPersonParts] = {true, true, true, true, false, false};
  for (int i = 0; i < kPersonParts; ++i) {
    Object* o = parts[i].object.get();
    if (!o) continue;
    // Starts from the rest pose on each call, so turns and bobs do not add up from frame to frame
    // and zero weights give the rest pose back.
    o->transform().setLocalRotation(parts[i].restRotation * turns[i]);
    o->transform().setLocalPosition(parts[i].restPosition + Vec3{0, bobs[i] ? bob : 0, 0});
  }
}

const Listed<ModelBuilder> kPerson(models(), "person", buildPerson);
const Listed<Animation> kPersonAnimation(
    animations(), "person",
    {.parameters = {"walk", "dance"}, .bind = bindPerson, .tick = tickPerson, .pose = posePerson});

}  // namespace
}  // namespace cb

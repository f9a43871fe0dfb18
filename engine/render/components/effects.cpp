/*
 * Animates an object's transform and renderer from a clock each behaviour advances by the frame's
 * delta time. Both fetch or make the renderer in awake and record the rest pose there; update
 * stops, clock included, once that renderer is gone.
 */
#include "engine/render/components/effects.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/mesh_renderer.hpp"

namespace cb {

namespace {

// The object's own renderer, else a new glowing one.
MeshRenderer& rendererOf(Object& object, const char* mesh, Color color) {
  // An existing renderer keeps its own mesh and shadow setting; the values below apply only to a
  // new one.
  if (MeshRenderer* r = object.getComponent<MeshRenderer>()) return *r;
  auto& r = object.addComponent<MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  r.emission = 1;
  r.castShadows = false;
  return r;
}

}  // namespace

void AfterburnerFlame::awake() {
  renderer_ = &rendererOf(object(), "cone", coreColor);
  // Every frame scales from this stored value, so the flicker never compounds.
  baseScale_ = transform().localScale();
}

void AfterburnerFlame::update() {
  MeshRenderer* r = renderer_.get();
  if (!r) return;
  clock_ += world().time().deltaTime();
  // Two unrelated waves make the flicker look irregular.
  const float wave =
      0.6f * std::sin(clock_ * rate * kTwoPi) + 0.4f * std::sin(clock_ * rate * 2.7f);
  // Maps the wave from -1..1 to 0..1.
  const float t = 0.5f + 0.5f * wave;
  // With flicker 0.3, t = 1 gives 1.15 of the length and 0.9 of the width; t = 0 gives 0.85 and
  // full width.
  transform().setLocalScale({baseScale_.x * (1 - 0.1f * t),
                             baseScale_.y * (1 + flicker * (t - 0.5f)),
                             baseScale_.z * (1 - 0.1f * t)});
  r->color = lerp(tipColor, coreColor, t);
}

void PickupGlow::awake() {
  renderer_ = &rendererOf(object(), "cylinder", color);
  basePosition_ = transform().localPosition();
}

void PickupGlow::update() {
  MeshRenderer* r = renderer_.get();
  if (!r) return;
  const float dt = world().time().deltaTime();
  clock_ += dt;
  // The spin builds on the current rotation, while the bob below restarts from the base position
  // and cannot drift.
  transform().setLocalRotation(transform().localRotation() *
                               Quat::angleAxis(spin * dt, Vec3::up()));
  // Half a cycle per second, so one bob takes two seconds.
  transform().setLocalPosition(basePosition_ + Vec3{0, bob * std::sin(clock_ * kTwoPi * 0.5f), 0});
  // Swings between 0.55 and 1, on a renderer the object already had as well.
  r->emission = 0.55f + 0.45f * (0.5f + 0.5f * std::sin(clock_ * kTwoPi * pulse));
}

CB_REGISTER(AfterburnerFlame) {
  CB_FIELD(c, flicker);
  CB_FIELD(c, rate);
  CB_FIELD(c, coreColor);
  CB_FIELD(c, tipColor);
}

CB_REGISTER(PickupGlow) {
  CB_FIELD(c, color);
  CB_FIELD(c, spin);
  CB_FIELD(c, bob);
  CB_FIELD(c, pulse);
}

}  // namespace cb

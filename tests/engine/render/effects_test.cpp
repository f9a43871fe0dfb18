/*
 * Runs the flame and pickup effects through real world frames and checks what they leave on their
 * object: the MeshRenderer beside them, the local scale and the local position. Each test builds
 * its own World, so neither time nor objects carry over from one to the next.
 */
#include "engine/render/components/effects.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/mesh_renderer.hpp"

namespace {

TEST(AfterburnerFlame, MakesAGlowingConeAndFlickersItsLength) {
  cb::World world;
  cb::Object& o = world.scene().createObject("Flame");
  o.transform().setLocalScale({0.4f, 1.2f, 0.4f});
  o.addComponent<cb::AfterburnerFlame>();
  auto* r = o.getComponent<cb::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->meshKind(), cb::MeshKind::Cone);
  EXPECT_EQ(r->emission, 1);
  EXPECT_FALSE(r->castShadows);
  float lo = 10, hi = 0;
  for (int i = 0; i < 60; ++i) {
    world.frame(1.0f / 60);
    lo = std::min(lo, o.transform().localScale().y);
    hi = std::max(hi, o.transform().localScale().y);
  }
  EXPECT_LT(lo, 1.2f);
  EXPECT_GT(hi, 1.2f);
  // The length 1.2 swings by half of 0.3 each way, so its peak is 1.2 × 1.15 = 1.38; the factor
  // 1.16 leaves a little room for rounding.
  EXPECT_LE(hi, 1.2f * 1.16f) << "flicker 0.3 is ±15 %";
}

TEST(AfterburnerFlame, UsesTheRendererAlreadyThere) {
  cb::World world;
  cb::Object& o = world.scene().createObject("Flame");
  o.addComponent<cb::MeshRenderer>().mesh = "sphere";
  o.addComponent<cb::AfterburnerFlame>();
  std::vector<cb::MeshRenderer*> renderers;
  o.getComponentsInChildren(renderers);
  EXPECT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->meshKind(), cb::MeshKind::Sphere);
}

TEST(PickupGlow, SpinsBobsAndPulsesOnTheScaledClock) {
  cb::World world;
  cb::Object& o = world.scene().createObject("Nitro");
  o.transform().setLocalPosition({0, 1, 0});
  auto& glow = o.addComponent<cb::PickupGlow>();
  glow.spin = 90;
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  // 30 frames of 1/60 s make half a second, in which 90 degrees per second turn the object by 45.
  EXPECT_NEAR(o.transform().localEulerAngles().y, 45, 0.5f);
  EXPECT_GT(o.transform().localPosition().y, 1.0f);
  const float emission = o.getComponent<cb::MeshRenderer>()->emission;
  EXPECT_GE(emission, 0.55f);
  EXPECT_LE(emission, 1.0f);
  world.time().setTimeScale(0);
  // Frames still run at time scale 0, but scaled time stands still, so the bob must hold exactly
  // this position.
  const cb::Vec3 held = o.transform().localPosition();
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(o.transform().localPosition(), held);
}

}  // namespace

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/vehicle_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

using vehicle_parts::wheel;

struct SportsShape {
  float length, width, bottom, top, cabinTop, cabinLength, cabinZ, wheelRadius, axle;
  float spoiler;  // the wing's height above the deck lid: a lip when low
  bool open;      // a buggy's cage instead of a closed cabin
};

// All of them ride on the stunt car's chassis (wheels ±0.8 m across, about ±1.35 m along).
constexpr SportsShape kSportsShapes[] = {
    {4.2f, 1.82f, 0.25f, 0.72f, 1.08f, 1.5f, -0.45f, 0.35f, 1.35f, 0.04f, false},  // roadster
    {4.4f, 1.9f, 0.28f, 0.86f, 1.3f, 2.0f, -0.35f, 0.36f, 1.38f, 0.12f, false},    // muscle
    {3.9f, 1.8f, 0.3f, 0.84f, 1.42f, 2.1f, -0.3f, 0.36f, 1.3f, 0.08f, false},      // rally hatch
    {3.8f, 1.86f, 0.42f, 0.8f, 1.6f, 1.6f, -0.2f, 0.42f, 1.3f, 0.04f, true},       // buggy
    {4.4f, 1.96f, 0.22f, 0.66f, 1.02f, 1.7f, -0.15f, 0.35f, 1.4f, 0.32f, false},   // hypercar
};

// Dark sills between the wheels and a splitter under the nose: low, wide and quick to read.
void bevelledEdges(Object& body, const SportsShape& s, const Material& carbon) {
  for (float x : {-1.0f, 1.0f})
    part(body, "Sill", "box", {x * (s.width / 2 + 0.02f), s.bottom + 0.12f, 0},
         {0.06f, 0.14f, s.axle * 2 - s.wheelRadius * 2.4f}, carbon);
  part(body, "Splitter", "box", {0, s.bottom + 0.02f, s.length / 2 - 0.1f},
       {s.width - 0.1f, 0.04f, 0.4f}, carbon);
}

// The shell's parts are built in this order into the "Body" slot; the arcade level repaints
// the seventeenth, "Paint", so every detail before it keeps its own colour.
void buildShell(Object& body, const SportsShape& s, Color paintColor) {
  const Material glass = paint(palette::kGlass);
  const Material carbon = paint(palette::hex(0x1d1f24));
  const Material chrome = paint(palette::kMetal);
  const Material head = paint(palette::kHeadlight, 0.9f);
  const Material tail = paint(palette::kTailLight, 0.8f);
  const Color stripeColor =
      vehicle_parts::luma(paintColor) > 0.6f ? palette::hex(0x1d1f24) : palette::kWhite;
  const float halfL = s.length / 2, halfW = s.width / 2, deck = s.top - s.bottom;
  const float cabinH = s.cabinTop - s.top;

  part(body, "Underbody", "box", {0, s.bottom + 0.06f, 0}, {s.width - 0.2f, 0.12f, s.length - 0.3f},
       carbon);
  if (s.open) {
    part(body, "Seats", "box", {0, s.top + 0.15f, s.cabinZ}, {s.width - 0.5f, 0.3f, 1.0f}, carbon);
    part(body, "RollBarFront", "box", {0, s.top + cabinH / 2, s.cabinZ + s.cabinLength / 2},
         {s.width - 0.3f, 0.08f, 0.08f}, chrome);
    part(body, "RollBarRear", "box", {0, s.cabinTop, s.cabinZ - s.cabinLength / 2},
         {s.width - 0.3f, 0.08f, 0.08f}, chrome);
  } else {
    part(body, "Cabin", "box", {0, s.top + cabinH / 2, s.cabinZ},
         {s.width - 0.3f, cabinH, s.cabinLength - 0.5f}, glass);
    const float lean = std::atan2(0.45f, cabinH) * kRadToDeg;
    part(body, "Windscreen", "box", {0, s.top + cabinH / 2, s.cabinZ + s.cabinLength / 2 - 0.12f},
         {s.width - 0.36f, cabinH * 1.1f, 0.05f}, glass, {lean, 0, 0});
    part(body, "RearWindow", "box", {0, s.top + cabinH / 2, s.cabinZ - s.cabinLength / 2 + 0.12f},
         {s.width - 0.36f, cabinH * 1.1f, 0.05f}, glass, {-lean, 0, 0});
  }
  part(body, "BumperFront", "box", {0, s.bottom + 0.08f, halfL + 0.03f},
       {s.width - 0.05f, 0.16f, 0.1f}, carbon);
  part(body, "BumperRear", "box", {0, s.bottom + 0.08f, -halfL - 0.03f},
       {s.width - 0.05f, 0.16f, 0.1f}, carbon);
  for (float x : {-1.0f, 1.0f})
    part(body, x < 0 ? "HeadlightL" : "HeadlightR", "box",
         {x * (halfW - 0.32f), s.top - 0.1f, halfL + 0.012f}, {0.38f, 0.09f, 0.03f}, head);
  for (float x : {-1.0f, 1.0f})
    part(body, x < 0 ? "TailLightL" : "TailLightR", "box",
         {x * (halfW - 0.3f), s.top - 0.1f, -halfL - 0.012f}, {0.42f, 0.08f, 0.03f}, tail);
  const float wingY = s.top + s.spoiler;
  part(body, "Wing", "box", {0, wingY, -halfL + 0.25f}, {s.width - 0.1f, 0.05f, 0.42f}, carbon);
  for (float x : {-1.0f, 1.0f})
    part(body, x < 0 ? "WingPostL" : "WingPostR", "box",
         {x * (halfW - 0.45f), (s.top + wingY) / 2, -halfL + 0.25f}, {0.06f, s.spoiler, 0.16f},
         carbon);
  for (float x : {-1.0f, 1.0f})
    part(body, x < 0 ? "ExhaustL" : "ExhaustR", "cylinder",
         {x * 0.35f, s.bottom + 0.14f, -halfL - 0.05f}, {0.12f, 0.16f, 0.12f}, chrome, {90, 0, 0});
  part(body, "Stripe", "box", {0, s.top + 0.005f, 0.15f}, {0.36f, 0.02f, s.length - 0.5f},
       paint(stripeColor));
  part(body, "Paint", "box", {0, s.bottom + deck / 2 + 0.05f, 0}, {s.width, deck, s.length},
       paint(paintColor));
  bevelledEdges(body, s, carbon);
}

// variant 0 roadster, 1 muscle car, 2 rally hatch, 3 buggy, 4 hypercar: the arcade's stunt
// cars, their shell in the "Body" slot and the wheels named as on the bus.
void buildSportsCar(Object& root, const ModelStyle& style) {
  const SportsShape& s = palette::pick(kSportsShapes, style);
  Object& body = slot(root, "Body", {});
  buildShell(body, s, style.colorOr(palette::pick(palette::kCarPaints, style)));
  vehicle_parts::nightLamps(root, s.width / 2 - 0.32f, s.top - 0.1f, s.length / 2, s.top - 0.1f,
                            -s.length / 2);
  const float wheelX = 0.8f, r = s.wheelRadius, tyre = s.open ? 0.34f : 0.28f;
  wheel(root, "WheelFL", {-wheelX, r, s.axle}, r, tyre);
  wheel(root, "WheelFR", {wheelX, r, s.axle}, r, tyre);
  wheel(root, "WheelRL", {-wheelX, r, -s.axle}, r, tyre);
  wheel(root, "WheelRR", {wheelX, r, -s.axle}, r, tyre);
}

const Listed<ModelBuilder> kSportsCar(models(), "sportscar", buildSportsCar);

}  // namespace
}  // namespace cb

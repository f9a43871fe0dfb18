/*
 * Assembles cars out of simple parts under a root object, with the proportions read from a table.
 * The plain car takes its row by variant, while the taxi and the police car share row 0 and add
 * their own markings. All three go through buildCarBody, which returns the roof's height so that
 * the sign and the light bar can stand on it. The front is towards +Z, x runs across the car and y
 * = 0 is the ground.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/models/vehicle_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

using vehicle_parts::slantedPane;
using vehicle_parts::wheel;

enum class Load { None, Bed, Box };  // what rides behind the cab

// bottom, top and cabinTop are heights above the ground, while cabinZ and the axles are positions
// along z from the car's middle. cabinLength includes both slanted panes.
struct CarShape {
  float length, width, bottom, top, cabinTop, cabinLength, cabinZ, wheelRadius, frontAxle, rearAxle;
  Load load;
};

// Rows are positional, so the values must follow the order of CarShape's fields. Moving a row
// changes which car a variant gives, and row 0 must stay the saloon because buildTaxi and
// buildPoliceCar take it by index.
constexpr CarShape kCarShapes[] = {
    {4.4f, 1.8f, 0.3f, 0.9f, 1.4f, 2.3f, -0.15f, 0.33f, 1.35f, -1.35f, Load::None},     // saloon
    {3.8f, 1.72f, 0.3f, 0.92f, 1.45f, 2.2f, -0.45f, 0.31f, 1.2f, -1.2f, Load::None},    // hatchback
    {4.8f, 1.9f, 0.32f, 1.1f, 2.0f, 3.7f, -0.45f, 0.34f, 1.6f, -1.6f, Load::None},      // van
    {5.0f, 1.85f, 0.4f, 1.05f, 1.75f, 1.7f, 0.55f, 0.38f, 1.7f, -1.6f, Load::Bed},      // pickup
    {4.6f, 1.8f, 0.3f, 0.92f, 1.45f, 3.0f, -0.5f, 0.33f, 1.45f, -1.4f, Load::None},     // estate
    {4.7f, 1.95f, 0.45f, 1.15f, 1.85f, 2.8f, -0.3f, 0.4f, 1.5f, -1.45f, Load::None},    // SUV
    {4.3f, 1.85f, 0.25f, 0.78f, 1.18f, 1.9f, -0.35f, 0.33f, 1.35f, -1.3f, Load::None},  // coupé
    {6.2f, 2.1f, 0.45f, 1.2f, 2.35f, 1.6f, 1.95f, 0.42f, 2.1f, -1.9f, Load::Box},       // delivery
};
// Body, cabin, lights and wheels of a car; returns the height of its roof.
float buildCarBody(Object& root, const CarShape& s, Color paintColor) {
  const Material body = paint(paintColor);
  const Material glass = paint(palette::kGlass);
  const Material trim = paint(palette::kDarkTrim);
  const float halfL = s.length / 2, halfW = s.width / 2;
  part(root, "Body", "box", {0, (s.top + s.bottom) / 2, 0}, {s.width, s.top - s.bottom, s.length},
       body);
  bevel(root, "BevelL", {-(halfW - 0.06f), s.top, 0}, 2, s.length - 0.1f, 0.06f, body);
  bevel(root, "BevelR", {halfW - 0.06f, s.top, 0}, 2, s.length - 0.1f, 0.06f, body);

  // Each pane leans over a fifth of the cabin's length, at most 0.45, so the upright middle keeps
  // at least three fifths. The saloon's 2.3 hits the limit and leaves 2.3 - 0.9 = 1.4; the coupé's
  // 1.9 gives 0.38 and leaves 1.14.
  const float cabinH = s.cabinTop - s.top, slope = std::min(0.45f, s.cabinLength * 0.2f);
  const float flat = s.cabinLength - 2 * slope;
  part(root, "Cabin", "box", {0, s.top + cabinH / 2, s.cabinZ}, {s.width - 0.14f, cabinH, flat},
       glass);
  slantedPane(root, "Windscreen", s.cabinZ + flat / 2, s.top, slope, cabinH, s.width - 0.2f, 1,
              glass);
  slantedPane(root, "RearWindow", s.cabinZ - flat / 2, s.top, slope, cabinH, s.width - 0.2f, -1,
              glass);
  part(root, "Roof", "box", {0, s.cabinTop + 0.03f, s.cabinZ},
       {s.width - 0.12f, 0.07f, flat + 0.1f}, body);
  // Three pillars a side, at the ends and middle of the upright part. Their outer faces stand 0.02
  // proud of the glass, which keeps them visible.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 0.0f, 1.0f})
      part(root, "Pillar", "box",
           {x * (halfW - 0.075f), s.top + cabinH / 2, s.cabinZ + z * (flat / 2 - 0.04f)},
           {0.05f, cabinH, 0.1f}, body);

  // The box starts 0.1 behind the cabin and ends flush with the body's rear. For the delivery
  // truck boxFront is 1.95 - 0.8 - 0.1 = 1.05 and boxLength 1.05 + 3.1 = 4.15. Its extra height of
  // top - bottom sinks its floor to the middle of the body, here 0.825, so no gap shows between
  // them.
  if (s.load == Load::Box) {
    const float boxFront = s.cabinZ - s.cabinLength / 2 - 0.1f, boxLength = boxFront + halfL;
    part(root, "Cargo", "box", {0, s.top + 0.85f, boxFront - boxLength / 2},
         {s.width + 0.1f, 1.7f + (s.top - s.bottom), boxLength}, paint(palette::kWhite));
    part(root, "CargoStripe", "box", {0, s.top + 0.6f, boxFront - boxLength / 2},
         {s.width + 0.12f, 0.3f, boxLength - 0.2f}, body);
  }
  // The sides run from the cabin's rear to the tailgate: on the pickup from 0.55 - 0.85 = -0.3
  // back to -2.5, a length of 2.2.
  if (s.load == Load::Bed) {
    const float bedFront = s.cabinZ - s.cabinLength / 2, bedLength = bedFront + halfL;
    for (float x : {-1.0f, 1.0f})
      part(root, "BedSide", "box", {x * (halfW - 0.04f), s.top + 0.17f, bedFront - bedLength / 2},
           {0.08f, 0.34f, bedLength}, body);
    part(root, "Tailgate", "box", {0, s.top + 0.17f, -halfL + 0.04f}, {s.width, 0.34f, 0.08f},
         body);
  }

  part(root, "BumperFront", "box", {0, s.bottom + 0.1f, halfL + 0.04f},
       {s.width + 0.02f, 0.2f, 0.12f}, trim);
  part(root, "BumperRear", "box", {0, s.bottom + 0.1f, -halfL - 0.04f},
       {s.width + 0.02f, 0.2f, 0.12f}, trim);
  for (float x : {-1.0f, 1.0f}) {
    part(root, "Headlight", "box", {x * (halfW - 0.3f), s.top - 0.14f, halfL + 0.012f},
         {0.34f, 0.12f, 0.03f}, paint(palette::kHeadlight, 0.9f));
    part(root, "TailLight", "box", {x * (halfW - 0.25f), s.top - 0.14f, -halfL - 0.012f},
         {0.3f, 0.12f, 0.03f}, paint(palette::kTailLight, 0.8f));
  }
  vehicle_parts::nightLamps(root, halfW - 0.28f, s.top - 0.14f, halfL, s.top - 0.14f, -halfL);
  // The radius is also the height of the wheel's centre, so the tyres touch y = 0 whatever the
  // row's wheel size.
  const float wheelX = halfW - 0.16f, r = s.wheelRadius;
  wheel(root, "WheelFL", {-wheelX, r, s.frontAxle}, r, 0.24f);
  wheel(root, "WheelFR", {wheelX, r, s.frontAxle}, r, 0.24f);
  wheel(root, "WheelRL", {-wheelX, r, s.rearAxle}, r, 0.24f);
  wheel(root, "WheelRR", {wheelX, r, s.rearAxle}, r, 0.24f);
  // This is the cab's roof, just over the top face of the "Roof" part; a cargo box may rise
  // higher. The saloon gives 1.47.
  return s.cabinTop + 0.07f;
}

// variant 0 saloon, 1 hatchback, 2 van, 3 pickup, 4 estate, 5 SUV, 6 coupé, 7 delivery
// truck, in a paint the variant picks unless one is given; wheels named as on the bus.
void buildCar(Object& root, const ModelStyle& style) {
  const CarShape& shape = palette::pick(kCarShapes, style);
  buildCarBody(root, shape, style.colorOr(palette::pick(palette::kCarPaints, style)));
}

// A white saloon with a light bar: "LightBlue" and "LightRed" carry a LensFlare each (one is
// added unless the scene's own part has one).
void buildPoliceCar(Object& root, const ModelStyle& style) {
  const CarShape& s = kCarShapes[0];
  const float roofY = buildCarBody(root, s, style.colorOr(palette::kWhite));
  // The height of 0.62 is fixed to suit row 0, whose body runs from 0.3 to 0.9. The extra 0.02 of
  // width lifts the stripe off the paint on both sides, since faces in the same plane would
  // flicker.
  part(root, "Stripe", "box", {0, 0.62f, 0}, {s.width + 0.02f, 0.16f, s.length * 0.92f},
       paint(palette::kPoliceBlue));
  part(root, "LightBar", "box", {0, roofY + 0.04f, s.cabinZ}, {1.2f, 0.08f, 0.3f},
       paint(palette::kDarkTrim));
  struct Beacon {
    const char* name;
    float x;
    Color color;
  };
  // The light bar's top is at roofY + 0.08, and a lamp 0.14 high centred at roofY + 0.15 rests
  // exactly on it. The lamp is a child of the glow's object, so it moves along with it. Passing
  // false for atNight keeps the beacons from being marked as night lamps.
  for (const Beacon& b : {Beacon{"LightBlue", -0.33f, palette::kPoliceBlue},
                          Beacon{"LightRed", 0.33f, palette::kPoliceRed}}) {
    Object& light =
        light_parts::glow(root, b.name, {b.x, roofY + 0.15f, s.cabinZ}, b.color, 1.6f, false);
    part(light, "Lamp", "box", {}, {0.48f, 0.14f, 0.26f}, paint(b.color, 0.85f));
  }
}

// A yellow saloon with the taxi sign on its roof.
void buildTaxi(Object& root, const ModelStyle& style) {
  const CarShape& s = kCarShapes[0];
  const float roofY = buildCarBody(root, s, style.colorOr(palette::hex(0xf2c21b)));
  part(root, "Checks", "box", {0, 0.62f, 0}, {s.width + 0.02f, 0.12f, s.length * 0.7f},
       textured(palette::kDarkTrim, "checker", {6, 1}, false));
  part(root, "TaxiSign", "box", {0, roofY + 0.12f, s.cabinZ}, {0.7f, 0.22f, 0.3f},
       paint(palette::hex(0xfff3c0), 0.7f));
}

// These objects enter the builders under their model names during static initialisation; the
// builders have no other caller here.
const Listed<ModelBuilder> kCar(models(), "car", buildCar);
const Listed<ModelBuilder> kTaxi(models(), "taxi", buildTaxi);
const Listed<ModelBuilder> kPolice(models(), "police", buildPoliceCar);

}  // namespace
}  // namespace cb

/*
 * Builds a bus, five kinds of car and a police car from primitive parts, and animates doors that
 * slide open. Cars come from a table of measurements that buildCarBody turns into a body, and the
 * police car puts its light bar on the roof height that call returns. Wheels and doors are named
 * pivots, so other code can turn or move them as a whole; bindDoors and poseDoors do so for the
 * doors. The vehicles stand on y = 0 and face +Z.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/object.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

// Perceived brightness with weights that add up to 1: white gives 1.0, pure blue only 0.11.
// buildBus uses it to choose a stripe that contrasts with the livery.
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A wheel pivot at `centre`, its axle along X, that vehicle code turns by name.
Object& wheel(Object& parent, std::string name, Vec3 centre, float radius, float width) {
  // The pivot itself stays unrotated; only the cylinders inside are turned by 90 degrees to lay
  // their axis along X. Rolling is then a plain turn of the pivot about X.
  Object& w = slot(parent, std::move(name), centre);
  part(w, "Tyre", "cylinder", {}, {radius * 2, width, radius * 2}, paint(palette::kTyre),
       {0, 0, 90});
  // Slightly wider than the tyre, so the hub shows on both sides instead of lying hidden inside
  // it.
  part(w, "Hub", "cylinder", {}, {radius * 1.1f, width * 1.06f, radius * 1.1f},
       paint(palette::kMetal), {0, 0, 90});
  return w;
}

// A slanted pane from the top of a body edge to a roof edge: `run` metres along Z over `rise`.
void slantedPane(Object& root, const char* name, float z, float baseY, float run, float rise,
                 float width, float sign, const Material& glass) {
  // The pane is the hypotenuse over run and rise, and its tilt is measured from the vertical. The
  // saloon has run 0.45 and rise 0.5, which gives a length of about 0.67 and a tilt of about 42
  // degrees. `z` is the upper edge at the roof; the foot lies `run` further out in the direction
  // of `sign`, +1 for the front and -1 for the rear.
  const float length = std::hypot(run, rise);
  const float tilt = std::atan2(run, rise) * kRadToDeg;
  part(root, name, "box", {0, baseY + rise / 2, z + sign * run / 2}, {width, length, 0.05f}, glass,
       {-sign * tilt, 0, 0});
}

void door(Object& root, const char* name, float x, float z, const Material& glass,
          const Material& frame) {
  // The pivot sits at ground height and the parts carry their own heights, so moving this one
  // object moves the whole door.
  Object& d = slot(root, name, {x, 0, z});
  part(d, "Panel", "box", {0, 1.6f, 0}, {0.04f, 1.95f, 1.1f}, glass);
  part(d, "Rail", "box", {0.01f, 1.45f, 0}, {0.05f, 0.07f, 1.0f}, paint(palette::kMetal));
  part(d, "FrameTop", "box", {0.01f, 2.56f, 0}, {0.05f, 0.08f, 1.12f}, frame);
  part(d, "FrameBottom", "box", {0.01f, 0.66f, 0}, {0.05f, 0.08f, 1.12f}, frame);
}

// Measurements in metres: bottom, top and cabinTop are heights above the ground, while cabinZ and
// the axles are positions along Z from the middle, front positive. Heights must rise from bottom
// to top to cabinTop, since their differences become box sizes.
struct CarShape {
  float length, width, bottom, top, cabinTop, cabinLength, cabinZ, wheelRadius, frontAxle, rearAxle;
  bool bed;
};

// The position in the table is the variant number, and buildPoliceCar takes entry 0 directly, so
// new shapes belong at the end.
constexpr CarShape kCarShapes[] = {
    {4.4f, 1.8f, 0.3f, 0.9f, 1.4f, 2.3f, -0.15f, 0.33f, 1.35f, -1.35f, false},   // saloon
    {3.8f, 1.72f, 0.3f, 0.92f, 1.45f, 2.2f, -0.45f, 0.31f, 1.2f, -1.2f, false},  // hatchback
    {4.8f, 1.9f, 0.32f, 1.1f, 2.0f, 3.7f, -0.45f, 0.34f, 1.6f, -1.6f, false},    // van
    {5.0f, 1.85f, 0.4f, 1.05f, 1.75f, 1.7f, 0.55f, 0.38f, 1.7f, -1.6f, true},    // pickup
    {4.6f, 1.8f, 0.3f, 0.92f, 1.45f, 3.0f, -0.5f, 0.33f, 1.45f, -1.4f, false},   // estate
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

  // The slope is how far each window leans out, a fifth of the cabin length but at most 0.45. The
  // saloon's 2.3 would give 0.46 and is capped; the pickup's 1.7 gives 0.34.
  const float cabinH = s.cabinTop - s.top, slope = std::min(0.45f, s.cabinLength * 0.2f);
  // What is left for the upright box between the two slanted panes: 2.3 - 0.9 = 1.4 for the
  // saloon. Box and panes together fill exactly cabinLength.
  const float flat = s.cabinLength - 2 * slope;
  part(root, "Cabin", "box", {0, s.top + cabinH / 2, s.cabinZ}, {s.width - 0.14f, cabinH, flat},
       glass);
  slantedPane(root, "Windscreen", s.cabinZ + flat / 2, s.top, slope, cabinH, s.width - 0.2f, 1,
              glass);
  slantedPane(root, "RearWindow", s.cabinZ - flat / 2, s.top, slope, cabinH, s.width - 0.2f, -1,
              glass);
  part(root, "Roof", "box", {0, s.cabinTop + 0.03f, s.cabinZ},
       {s.width - 0.12f, 0.07f, flat + 0.1f}, body);
  // The pillars reach 0.02 further out than the cabin's sides, so they stand on the glass instead
  // of sharing its surface.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 0.0f, 1.0f})
      part(root, "Pillar", "box",
           {x * (halfW - 0.075f), s.top + cabinH / 2, s.cabinZ + z * (flat / 2 - 0.04f)},
           {0.05f, cabinH, 0.1f}, body);

  if (s.bed) {
    // The bed runs from the back of the cabin to the rear of the body. For the pickup bedFront =
    // 0.55 - 0.85 = -0.3 and bedLength = -0.3 + 2.5 = 2.2, so the sides cover z from -2.5 to -0.3.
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
    // The lights are 0.03 thick and centred 0.012 beyond the body, so their backs sink in by 0.003
    // and no gap shows behind them.
    part(root, "Headlight", "box", {x * (halfW - 0.3f), s.top - 0.14f, halfL + 0.012f},
         {0.34f, 0.12f, 0.03f}, paint(palette::kHeadlight, 0.9f));
    part(root, "TailLight", "box", {x * (halfW - 0.25f), s.top - 0.14f, -halfL - 0.012f},
         {0.3f, 0.12f, 0.03f}, paint(palette::kTailLight, 0.8f));
  }
  // An axle height equal to the radius makes the tyres touch the ground. With a width of 0.24 the
  // outer face ends 0.04 inside the body's side.
  const float wheelX = halfW - 0.16f, r = s.wheelRadius;
  wheel(root, "WheelFL", {-wheelX, r, s.frontAxle}, r, 0.24f);
  wheel(root, "WheelFR", {wheelX, r, s.frontAxle}, r, 0.24f);
  wheel(root, "WheelRL", {-wheelX, r, s.rearAxle}, r, 0.24f);
  wheel(root, "WheelRR", {wheelX, r, s.rearAxle}, r, 0.24f);
  // The roof slab ends at cabinTop + 0.065, so the returned height lies a hair above it and parts
  // placed there do not share its surface.
  return s.cabinTop + 0.07f;
}

// A city bus 12 m long: bevelled body in the livery (default yellow), a windscreen band, two
// doors on the right ("DoorFront", "DoorRear", which the "doors" animation opens) and wheel
// pivots "WheelFL", "WheelFR", "WheelRL", "WheelRR".
void buildBus(Object& root, const ModelStyle& style) {
  const Color livery = style.colorOr(palette::kBusYellow);
  const Material body = paint(livery);
  const Material roof = paint(palette::kWhite);
  const Material glass = paint(palette::kGlass);
  const Material trim = paint(palette::kDarkTrim);
  // The half sizes are those of the full shell; `inset` is both the width of the corner gaps and
  // the size of the bevels that fill them, so the two change together.
  const float halfW = 1.25f, halfL = 5.8f, inset = 0.15f, bottom = 0.8f, top = 2.85f;
  const float h = top - bottom, midY = (top + bottom) / 2;
  const float innerW = halfW - inset, innerL = halfL - inset;

  // Two crossed boxes and bevels on their inner corners make the rounded-looking shell.
  part(root, "Body", "box", {0, midY, 0}, {2 * halfW, h, 2 * innerL}, body);
  part(root, "BodyEnds", "box", {0, midY, 0}, {2 * innerW, h, 2 * halfL}, body);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      bevel(root, "BevelCorner", {sx * innerW, midY, sz * innerL}, 1, h, inset, body);
  part(root, "Roof", "box", {0, top + inset / 2, 0}, {2 * innerW, inset, 2 * innerL}, roof);
  for (float sx : {-1.0f, 1.0f})
    bevel(root, "BevelRoofSide", {sx * innerW, top, 0}, 2, 2 * innerL, inset, roof);
  for (float sz : {-1.0f, 1.0f})
    bevel(root, "BevelRoofEnd", {0, top, sz * innerL}, 0, 2 * innerW, inset, roof);

  // The windscreen band: side windows all along, the windscreen and the rear window.
  part(root, "WindowBand", "box", {0, 2.2f, 0.1f}, {2 * halfW + 0.02f, 0.9f, 10.9f}, glass);
  part(root, "Windscreen", "box", {0, 1.95f, halfL + 0.01f}, {2 * innerW - 0.08f, 1.5f, 0.03f},
       glass);
  part(root, "RearWindow", "box", {0, 2.25f, -halfL - 0.01f}, {2 * innerW - 0.3f, 0.75f, 0.03f},
       glass);
  for (float sx : {-1.0f, 1.0f})
    for (float z : {-3.5f, -1.6f, 0.3f, 2.2f, 4.0f})
      part(root, "Pillar", "box", {sx * (halfW + 0.02f), 2.2f, z}, {0.04f, 0.9f, 0.14f}, body);
  // A livery brighter than 0.55 gets the dark stripe and a darker one the white stripe, so the
  // stripe stays visible in any colour.
  const Color stripe = luma(livery) > 0.55f ? palette::kDarkTrim : palette::kWhite;
  part(root, "LiveryStripe", "box", {0, 1.5f, 0}, {2 * halfW + 0.02f, 0.16f, 2 * innerL},
       paint(stripe));

  // Lower body between the wheel arches.
  const float skirtY = 0.575f, skirtH = 0.45f, skirtW = 2 * halfW - 0.04f;
  part(root, "SkirtFront", "box", {0, skirtY, 5.0f}, {skirtW, skirtH, 1.5f}, body);
  part(root, "SkirtMiddle", "box", {0, skirtY, 0.15f}, {skirtW, skirtH, 5.6f}, body);
  part(root, "SkirtRear", "box", {0, skirtY, -4.85f}, {skirtW, skirtH, 1.8f}, body);
  part(root, "BumperFront", "box", {0, 0.5f, halfL + 0.05f}, {2 * halfW - 0.1f, 0.32f, 0.14f},
       trim);
  part(root, "BumperRear", "box", {0, 0.5f, -halfL - 0.05f}, {2 * halfW - 0.1f, 0.32f, 0.14f},
       trim);

  const Material doorGlass = paint(palette::hex(0x3b5060));
  // At halfW + 0.02 the inner face of a panel 0.04 thick lies on the body's side. The names must
  // begin with "Door" for bindDoors to find them.
  door(root, "DoorFront", halfW + 0.02f, 4.75f, doorGlass, trim);
  door(root, "DoorRear", halfW + 0.02f, -0.45f, doorGlass, trim);

  for (float sx : {-1.0f, 1.0f}) {
    part(root, "Headlight", "box", {sx * 0.8f, 1.05f, halfL + 0.015f}, {0.4f, 0.2f, 0.03f},
         paint(palette::kHeadlight, 0.9f));
    part(root, "TailLight", "box", {sx * 0.95f, 1.2f, -halfL - 0.015f}, {0.22f, 0.4f, 0.03f},
         paint(palette::kTailLight, 0.8f));
    part(root, "MirrorArm", "box", {sx * 1.33f, 2.35f, 5.5f}, {0.2f, 0.04f, 0.04f}, trim);
    part(root, "Mirror", "box", {sx * 1.43f, 2.12f, 5.5f}, {0.07f, 0.42f, 0.18f}, trim);
  }
  part(root, "RouteSign", "box", {0, 2.58f, halfL + 0.03f}, {1.5f, 0.22f, 0.02f},
       paint(palette::hex(0xffa21a), 1));

  // Half the tyre width of 0.34 added to 1.05 gives 1.22, just inside the skirt's half width of
  // 1.23.
  wheel(root, "WheelFL", {-1.05f, 0.5f, 3.6f}, 0.5f, 0.34f);
  wheel(root, "WheelFR", {1.05f, 0.5f, 3.6f}, 0.5f, 0.34f);
  wheel(root, "WheelRL", {-1.05f, 0.5f, -3.3f}, 0.5f, 0.34f);
  wheel(root, "WheelRR", {1.05f, 0.5f, -3.3f}, 0.5f, 0.34f);
}

// variant 0 saloon, 1 hatchback, 2 van, 3 pickup, 4 estate; wheels named as on the bus.
void buildCar(Object& root, const ModelStyle& style) {
  const CarShape& shape = palette::pick(kCarShapes, style);
  // The same variant picks both the shape and the default paint; a colour in the style replaces
  // only the paint.
  buildCarBody(root, shape, style.colorOr(palette::pick(palette::kCarPaints, style)));
}

// A white saloon with a light bar: "LightBlue" and "LightRed" carry a LensFlare each (one is
// added unless the scene's own part has one).
void buildPoliceCar(Object& root, const ModelStyle& style) {
  const CarShape& s = kCarShapes[0];
  const float roofY = buildCarBody(root, s, style.colorOr(palette::kWhite));
  part(root, "Stripe", "box", {0, 0.62f, 0}, {s.width + 0.02f, 0.16f, s.length * 0.92f},
       paint(palette::kPoliceBlue));
  // Stacked on the roof height: the saloon returns 1.47, the bar covers 1.47 to 1.55, and the
  // beacons centred at 1.62 cover 1.55 to 1.69.
  part(root, "LightBar", "box", {0, roofY + 0.04f, s.cabinZ}, {1.2f, 0.08f, 0.3f},
       paint(palette::kDarkTrim));
  struct Beacon {
    const char* name;
    float x;
    Color color;
  };
  for (const Beacon& b : {Beacon{"LightBlue", -0.33f, palette::kPoliceBlue},
                          Beacon{"LightRed", 0.33f, palette::kPoliceRed}}) {
    Object& light = slot(root, b.name, {b.x, roofY + 0.15f, s.cabinZ});
    part(light, "Lamp", "box", {}, {0.48f, 0.14f, 0.26f}, paint(b.color, 0.85f));
    // A flare already on the object keeps its own colour and size, which are set only when one is
    // added here.
    if (!light.getComponent<LensFlare>()) {
      auto& flare = light.addComponent<LensFlare>();
      flare.color = b.color;
      flare.size = 1.6f;
    }
  }
}

// Collects matching objects at any depth, parents before their children, and goes on searching
// inside a door. A part within a door must therefore not have a name beginning with "Door", or it
// would be moved a second time on top of its parent. Any number of doors will do, including none.
void bindDoors(Object& root, std::vector<Object*>& parts) {
  for (Object* c : root.children()) {
    if (c->name().starts_with("Door")) parts.push_back(c);
    bindDoors(*c, parts);
  }
}

// Plug doors: out of the body first, then along it, while "open" is set.
void poseDoors(const Animator& animator, std::span<const AnimatedPart> parts, float&, float) {
  const float open = animator.weight("open");
  for (const AnimatedPart& part : parts) {
    Object* o = part.object.get();
    if (!o) continue;
    // The side is read from the rest position, so a door on the left moves towards -X and one on
    // the right towards +X, both away from the body.
    const float outward = part.restPosition.x >= 0 ? 1.0f : -1.0f;
    // The outward move is complete at a quarter of the opening, while the slide along the body
    // runs over all of it. At open = 0.1 a door is 0.048 out and 0.095 along; at 0.25 it is 0.12
    // out and 0.24 along; at 1 it is still 0.12 out and 0.95 along, for a scale of 1.
    const float out = std::min(open * 4, 1.0f) * 0.12f;
    const float along = -open * o->transform().localScale().z * 0.95f;
    // Measured from the rest position, not the current one, so repeated calls do not drift and
    // open = 0 closes the door exactly.
    o->transform().setLocalPosition(part.restPosition + Vec3{outward * out, 0, along});
  }
}

const Listed<ModelBuilder> kBus(models(), "bus", buildBus);
const Listed<ModelBuilder> kCar(models(), "car", buildCar);
const Listed<ModelBuilder> kPolice(models(), "police", buildPoliceCar);
// The doors need no tick, because their pose depends on the weight of "open" alone and not on a
// running phase.
const Listed<Animation> kDoors(
    animations(), "doors",
    {.parameters = {"open"}, .blendPerSecond = 1.5f, .bind = bindDoors, .pose = poseDoors});

}  // namespace
}  // namespace cb

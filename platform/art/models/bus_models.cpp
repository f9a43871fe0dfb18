#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/vehicle_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;
using vehicle_parts::door;
using vehicle_parts::luma;
using vehicle_parts::wheel;

constexpr float kHalfWidth = 1.25f;
constexpr float kInset = 0.15f;  // the bevel that rounds the body's edges
constexpr float kSkirtBottom = 0.35f;
constexpr float kWheelRadius = 0.5f;

// How the livery is laid on the body.
enum class Pattern {
  Stripe,  // one band along the side
  Skirt,   // a darker lower body
  Swoosh,  // slanted bands rising to the back
  Band,    // a dark band round the windows and a bright line under them
  Gold,    // thin gold lines on a deep colour
};

struct Deck {
  float y0, y1;  // the windows' bottom and top
};

// A bus of the family: the variant picks one (bus_models.cpp lists them in garage order).
struct BusShape {
  float length;
  float top;  // of the body, under the roof cap
  std::array<Deck, 2> decks;
  int deckCount;
  float frontAxle;
  std::array<float, 2> rearAxles;  // from the middle back; the second is the last
  int rearAxleCount;
  float joint;  // an articulated bus's bellows, 0 for none
  std::array<float, 4> doors;
  int doorCount;
  Pattern pattern;
  bool coach = false;  // a raised floor, luggage bays, one door
  bool openTop = false;
  bool roofPods = false;  // batteries
  float lampGlow = 0.9f;
};

constexpr BusShape kCityBus{.length = 11.6f,
                            .top = 2.85f,
                            .decks = {{{1.75f, 2.65f}}},
                            .deckCount = 1,
                            .frontAxle = 3.6f,
                            .rearAxles = {-3.3f},
                            .rearAxleCount = 1,
                            .joint = 0,
                            .doors = {4.75f, -0.45f},
                            .doorCount = 2,
                            .pattern = Pattern::Stripe};
constexpr BusShape kArticulated{.length = 17.8f,
                                .top = 2.9f,
                                .decks = {{{1.75f, 2.7f}}},
                                .deckCount = 1,
                                .frontAxle = 6.6f,
                                .rearAxles = {0.8f, -6.4f},
                                .rearAxleCount = 2,
                                .joint = -1.4f,
                                .doors = {7.8f, 2.6f, -3.2f, -7.4f},
                                .doorCount = 4,
                                .pattern = Pattern::Stripe};
constexpr BusShape kDoubleDecker{.length = 10.9f,
                                 .top = 4.25f,
                                 .decks = {{{1.4f, 2.2f}, {2.85f, 3.75f}}},
                                 .deckCount = 2,
                                 .frontAxle = 3.35f,
                                 .rearAxles = {-2.9f},
                                 .rearAxleCount = 1,
                                 .joint = 0,
                                 .doors = {4.45f, -0.35f},
                                 .doorCount = 2,
                                 .pattern = Pattern::Skirt};
constexpr BusShape kCoach{.length = 13.8f,
                          .top = 3.45f,
                          .decks = {{{2.1f, 3.2f}}},
                          .deckCount = 1,
                          .frontAxle = 4.9f,
                          .rearAxles = {-3.4f, -4.75f},
                          .rearAxleCount = 2,
                          .joint = 0,
                          .doors = {5.85f},
                          .doorCount = 1,
                          .pattern = Pattern::Swoosh,
                          .coach = true};

// A shape like `base` with some of its values changed.
template <class Change>
constexpr BusShape like(BusShape base, Change change) {
  change(base);
  return base;
}

// Buses 1 to 10 of the garage, in its order.
constexpr BusShape kBuses[] = {
    kCityBus,       // City Hopper
    like(kCityBus,  // Midi Runner: 10 m, short overhangs
         [](BusShape& s) {
           s.length = 9.8f, s.top = 2.8f, s.decks[0] = {1.75f, 2.6f}, s.frontAxle = 3.1f;
           s.rearAxles = {-2.6f}, s.doors = {3.95f, -0.2f}, s.pattern = Pattern::Skirt;
         }),
    like(kCityBus,  // Green Line Hybrid: batteries on the roof
         [](BusShape& s) {
           s.length = 11.8f, s.frontAxle = 3.7f, s.doors = {4.85f, -0.4f};
           s.pattern = Pattern::Swoosh, s.roofPods = true;
         }),
    like(kCityBus,  // Red Express
         [](BusShape& s) {
           s.length = 12.3f, s.top = 2.95f, s.decks[0] = {1.8f, 2.75f}, s.frontAxle = 3.9f;
           s.rearAxles = {-3.5f}, s.doors = {5.1f, -0.3f}, s.pattern = Pattern::Band;
         }),
    kArticulated,  // Metro Bendy
    kDoubleDecker,
    like(kArticulated,  // Night Owl: lamps bright
         [](BusShape& s) { s.pattern = Pattern::Band, s.lampGlow = 1; }),
    kCoach,              // Intercity Coach
    like(kDoubleDecker,  // Sightseer: open on top
         [](BusShape& s) {
           s.top = 3.35f, s.decks[1] = {2.6f, 3.35f}, s.pattern = Pattern::Stripe;
           s.openTop = true;
         }),
    like(kCoach,  // Royal Liner: a three-axle double-deck coach
         [](BusShape& s) {
           s.length = 14.8f, s.top = 4.2f, s.decks = {{{1.55f, 2.35f}, {2.8f, 3.85f}}};
           s.deckCount = 2, s.frontAxle = 5.2f, s.rearAxles = {-3.7f, -5.05f};
           s.doors = {6.3f}, s.pattern = Pattern::Gold;
         }),
};

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

struct Materials {
  Material body, lower, roof, glass, trim, accent;
};

// One length of body between z0 and z1 (z1 > z0), with rounded corners, the roof cap and the
// window band of each deck. `front` and `rear` say which ends are the bus's own.
void section(Object& root, const BusShape& s, float z0, float z1, bool front, bool rear,
             const Materials& m) {
  const float bottom = s.coach ? 0.9f : 0.8f;
  const float h = s.top - bottom, midY = (s.top + bottom) / 2, midZ = (z0 + z1) / 2;
  const float len = z1 - z0, innerW = kHalfWidth - kInset;
  // Two crossed boxes and bevels on their inner corners make the rounded-looking shell.
  part(root, "Body", "box", {0, midY, midZ}, {2 * kHalfWidth, h, len - 2 * kInset}, m.body);
  part(root, "BodyEnds", "box", {0, midY, midZ}, {2 * innerW, h, len}, m.body);
  for (float sx : {-1.0f, 1.0f})
    for (float z : {z0 + kInset, z1 - kInset})
      bevel(root, "BevelCorner", {sx * innerW, midY, z}, 1, h, kInset, m.body);
  if (!s.openTop) {
    part(root, "Roof", "box", {0, s.top + kInset / 2, midZ}, {2 * innerW, kInset, len - 2 * kInset},
         m.roof);
    for (float sx : {-1.0f, 1.0f})
      bevel(root, "BevelRoofSide", {sx * innerW, s.top, midZ}, 2, len - 2 * kInset, kInset, m.roof);
    for (float z : {z0 + kInset, z1 - kInset})
      bevel(root, "BevelRoofEnd", {0, s.top, z}, 0, 2 * innerW, kInset, m.roof);
  }
  for (int d = 0; d < s.deckCount; ++d) {
    const Deck deck = s.decks[static_cast<std::size_t>(d)];
    const float y = (deck.y0 + deck.y1) / 2, dh = deck.y1 - deck.y0;
    const float from = z0 + (rear ? 0.35f : 0.15f), to = z1 - (front ? 1.0f : 0.15f);
    part(root, "WindowBand", "box", {0, y, (from + to) / 2},
         {2 * kHalfWidth + 0.02f, dh, to - from}, m.glass);
    // Pillars between the panes, about every 1.9 m.
    const int panes = std::max(1, static_cast<int>((to - from) / 1.9f));
    for (int i = 1; i < panes; ++i)
      for (float sx : {-1.0f, 1.0f})
        part(root, "Pillar", "box",
             {sx * (kHalfWidth + 0.02f), y, from + (to - from) * static_cast<float>(i) / panes},
             {0.04f, dh, 0.14f}, m.body);
    if (rear)
      part(root, "RearWindow", "box", {0, y, z0 - 0.01f}, {2 * innerW - 0.3f, dh * 0.8f, 0.03f},
           m.glass);
  }
}

// The bellows between the two sections of an articulated bus: dark rubber folds.
void bellows(Object& root, const BusShape& s, float z, const Materials& m) {
  const float bottom = 0.85f, h = s.top - bottom + 0.05f;
  for (int i = 0; i < 5; ++i)
    part(root, "Bellows", "box", {0, bottom + h / 2, z - 0.4f + 0.2f * static_cast<float>(i)},
         {2 * kHalfWidth - (i % 2 ? 0.12f : 0.04f), h, 0.2f}, m.trim);
}

void frontAndRear(Object& root, const BusShape& s, const Materials& m, float halfL) {
  const float innerW = kHalfWidth - kInset;
  const Deck lower = s.decks[0];
  // The windscreen runs from above the bumper to the top of the lower deck's windows.
  const float screenBottom = s.coach ? 1.25f : 1.15f, screenTop = lower.y1;
  part(root, "Windscreen", "box", {0, (screenBottom + screenTop) / 2, halfL + 0.01f},
       {2 * innerW - 0.08f, screenTop - screenBottom, 0.03f}, m.glass);
  if (s.deckCount == 2) {
    const Deck upper = s.decks[1];
    part(root, "UpperWindscreen", "box", {0, (upper.y0 + upper.y1) / 2, halfL + 0.01f},
         {2 * innerW - 0.2f, upper.y1 - upper.y0, 0.03f}, m.glass);
  }
  const float signY = s.deckCount == 2 ? s.decks[0].y1 + 0.3f : s.top - 0.27f;
  part(root, "RouteSign", "box", {0, signY, halfL + 0.03f}, {1.5f, 0.22f, 0.02f},
       paint(palette::hex(0xffa21a), 1));
  vehicle_parts::nightLamps(root, 0.85f, 1.05f, halfL, 1.2f, -halfL);
  part(root, "BumperFront", "box", {0, 0.5f, halfL + 0.05f}, {2 * kHalfWidth - 0.1f, 0.32f, 0.14f},
       m.trim);
  part(root, "BumperRear", "box", {0, 0.5f, -halfL - 0.05f}, {2 * kHalfWidth - 0.1f, 0.32f, 0.14f},
       m.trim);
  for (float sx : {-1.0f, 1.0f}) {
    part(root, "Headlight", "box", {sx * 0.8f, 1.05f, halfL + 0.015f}, {0.4f, 0.2f, 0.03f},
         paint(palette::kHeadlight, s.lampGlow));
    part(root, "TailLight", "box", {sx * 0.95f, 1.2f, -halfL - 0.015f}, {0.22f, 0.4f, 0.03f},
         paint(palette::kTailLight, 0.8f));
    const float mirrorY = s.coach ? 2.7f : 2.35f;
    part(root, "MirrorArm", "box", {sx * 1.33f, mirrorY, halfL - 0.1f}, {0.2f, 0.04f, 0.04f},
         m.trim);
    part(root, "Mirror", "box", {sx * 1.43f, mirrorY - 0.23f, halfL - 0.1f}, {0.07f, 0.42f, 0.18f},
         m.trim);
  }
}

// The lower body between the wheel arches, from the front bumper to the rear one.
void skirts(Object& root, const BusShape& s, const std::vector<float>& axles, float halfL,
            const Materials& m) {
  const float bottom = s.coach ? 0.9f : 0.8f, h = bottom - kSkirtBottom, w = 2 * kHalfWidth - 0.04f;
  const float arch = kWheelRadius + 0.12f;
  float from = halfL;
  auto skirt = [&](float to) {
    if (from - to > 0.05f)
      part(root, "Skirt", "box", {0, kSkirtBottom + h / 2, (from + to) / 2}, {w, h, from - to},
           m.lower);
  };
  for (float z : axles) {  // front to back
    skirt(z + arch);
    from = z - arch;
  }
  skirt(-halfL);
}

void paintLivery(Object& root, const BusShape& s, float halfL, const Materials& m) {
  const float w = 2 * kHalfWidth + 0.02f, len = 2 * halfL - 2 * kInset;
  const float under = s.decks[0].y0 - 0.25f;
  switch (s.pattern) {
    case Pattern::Stripe:
      part(root, "LiveryStripe", "box", {0, under, 0}, {w, 0.16f, len}, m.accent);
      break;
    case Pattern::Skirt: {
      const float top = s.decks[0].y0 - 0.15f, bottom = s.coach ? 0.9f : 0.8f;
      part(root, "LiveryLower", "box", {0, (top + bottom) / 2, 0}, {w, top - bottom, len}, m.lower);
      part(root, "LiveryLine", "box", {0, top, 0}, {w + 0.01f, 0.06f, len}, m.accent);
      break;
    }
    case Pattern::Swoosh:
      for (int i = 0; i < 3; ++i)
        part(root, "LiverySwoosh", "box",
             {0, under - 0.2f + 0.22f * static_cast<float>(i), -halfL * 0.35f},
             {w, 0.12f, halfL * 1.1f}, m.accent, {-8.0f + 3.0f * static_cast<float>(i), 0, 0});
      break;
    case Pattern::Band:
      part(root, "LiveryBand", "box", {0, (s.decks[0].y0 + s.decks[0].y1) / 2, 0},
           {w - 0.01f, s.decks[0].y1 - s.decks[0].y0 + 0.3f, len}, m.trim);
      part(root, "LiveryLine", "box", {0, under, 0}, {w, 0.1f, len}, m.accent);
      break;
    case Pattern::Gold:
      for (float y : {under, s.top - 0.12f})
        part(root, "LiveryGold", "box", {0, y, 0}, {w, 0.05f, len},
             paint(palette::hex(0xd9b44a), 0.15f));
      break;
  }
}

// The upper deck of an open-top bus: a low wall with a rail, and rows of seats.
void openDeck(Object& root, const BusShape& s, float halfL, const Materials& m) {
  const float railY = s.top + 0.45f;
  for (float sx : {-1.0f, 1.0f})
    part(root, "Rail", "box", {sx * (kHalfWidth - 0.05f), railY, 0},
         {0.06f, 0.06f, 2 * halfL - 0.4f}, paint(palette::kMetal));
  for (float sz : {-1.0f, 1.0f})
    part(root, "Rail", "box", {0, railY, sz * (halfL - 0.2f)},
         {2 * kHalfWidth - 0.1f, 0.06f, 0.06f}, paint(palette::kMetal));
  part(root, "DeckFloor", "box", {0, s.top - 0.05f, 0},
       {2 * kHalfWidth - 0.3f, 0.1f, 2 * halfL - 0.4f}, m.trim);
  const Material seat = paint(palette::hex(0xc23a30));
  for (float z = -halfL + 1.0f; z < halfL - 1.2f; z += 0.9f)
    for (float sx : {-1.0f, 1.0f}) {
      part(root, "Seat", "box", {sx * 0.6f, s.top + 0.12f, z + 0.2f}, {0.8f, 0.1f, 0.45f}, seat);
      part(root, "SeatBack", "box", {sx * 0.6f, s.top + 0.38f, z}, {0.8f, 0.5f, 0.08f}, seat);
    }
}

// Batteries in rounded pods along the roof.
void roofPods(Object& root, const BusShape& s, float halfL, const Materials& m) {
  for (float z : {-halfL * 0.45f, halfL * 0.05f})
    part(root, "RoofPod", "capsule", {0, s.top + kInset + 0.22f, z}, {1.6f, 1.6f, 0.5f}, m.roof,
         {90, 0, 0});
}

// The luggage bays of a coach, between its axles.
void luggageBays(Object& root, const BusShape& s, const Materials& m) {
  const float front = s.frontAxle - kWheelRadius - 0.35f,
              back = s.rearAxles[0] + kWheelRadius + 0.3f;
  const int bays = std::max(1, static_cast<int>((front - back) / 2.1f));
  const float each = (front - back) / static_cast<float>(bays);
  for (int i = 0; i < bays; ++i)
    for (float sx : {-1.0f, 1.0f})
      part(root, "LuggageDoor", "box",
           {sx * (kHalfWidth + 0.015f), 1.35f, back + each * (static_cast<float>(i) + 0.5f)},
           {0.02f, 0.7f, each - 0.12f}, m.lower);
}

// The variant picks one of ten buses (bus 1 to 10 of the garage: variant 0 to 9): city
// buses, a midibus, a hybrid, an express, two articulated buses, double deckers, an open-top
// sightseer and two coaches, in the livery (default yellow). Doors on the right ("DoorFront",
// "Door1" … and "DoorRear", which the "doors" animation opens) and wheel pivots "WheelFL",
// "WheelFR", then "WheelML", "WheelMR" on a bus with a middle axle, and "WheelRL", "WheelRR".
void buildBus(Object& root, const ModelStyle& style) {
  const BusShape& s = palette::pick(kBuses, style);
  const Color livery = style.colorOr(palette::kBusYellow);
  const bool light = luma(livery) > 0.55f;
  const Materials m{
      paint(livery),
      paint(shade(livery, 0.62f)),
      paint(palette::kWhite),
      paint(s.coach || s.pattern == Pattern::Band ? palette::hex(0x1c2630) : palette::kGlass),
      paint(palette::kDarkTrim),
      paint(light ? palette::kDarkTrim : palette::kWhite)};
  const float halfL = s.length / 2;
  if (s.joint != 0) {
    section(root, s, s.joint + 0.5f, halfL, true, false, m);
    section(root, s, -halfL, s.joint - 0.5f, false, true, m);
    bellows(root, s, s.joint, m);
  } else {
    section(root, s, -halfL, halfL, true, true, m);
  }
  frontAndRear(root, s, m, halfL);
  std::vector<float> axles{s.frontAxle};
  for (int i = 0; i < s.rearAxleCount; ++i)
    axles.push_back(s.rearAxles[static_cast<std::size_t>(i)]);
  skirts(root, s, axles, halfL, m);
  paintLivery(root, s, halfL, m);
  if (s.openTop) openDeck(root, s, halfL, m);
  if (s.roofPods) roofPods(root, s, halfL, m);
  if (s.coach) luggageBays(root, s, m);

  const Material doorGlass = paint(palette::hex(0x3b5060));
  const float doorHeight = s.coach ? 2.3f : 1.9f;
  for (int i = 0; i < s.doorCount; ++i)
    door(root,
         i == 0                 ? std::string("DoorFront")
         : i == s.doorCount - 1 ? std::string("DoorRear")
                                : "Door" + std::to_string(i),
         kHalfWidth + 0.02f, s.doors[static_cast<std::size_t>(i)], 0.66f, doorHeight, doorGlass,
         m.trim);

  const float x = kHalfWidth - 0.2f, r = kWheelRadius, w = 0.34f;
  wheel(root, "WheelFL", {-x, r, s.frontAxle}, r, w);
  wheel(root, "WheelFR", {x, r, s.frontAxle}, r, w);
  if (s.rearAxleCount == 2) {
    wheel(root, "WheelML", {-x, r, s.rearAxles[0]}, r, w);
    wheel(root, "WheelMR", {x, r, s.rearAxles[0]}, r, w);
  }
  const float last = s.rearAxles[static_cast<std::size_t>(s.rearAxleCount - 1)];
  wheel(root, "WheelRL", {-x, r, last}, r, w);
  wheel(root, "WheelRR", {x, r, last}, r, w);
}

void bindDoors(Object& root, std::vector<Object*>& parts) {
  for (Object* c : root.children()) {
    if (c->name().starts_with("Door")) parts.push_back(c);
    bindDoors(*c, parts);
  }
}

// Plug doors: out of the body first, then along it, while "open" is set.
void poseDoors(const Animator& animator, std::span<const AnimatedPart> parts, float) {
  const float open = animator.weight("open");
  for (const AnimatedPart& part : parts) {
    Object* o = part.object.get();
    if (!o) continue;
    const float outward = part.restPosition.x >= 0 ? 1.0f : -1.0f;
    const float out = std::min(open * 4, 1.0f) * 0.12f;
    const float along = -open * o->transform().localScale().z * 0.95f;
    o->transform().setLocalPosition(part.restPosition + Vec3{outward * out, 0, along});
  }
}

const Listed<ModelBuilder> kBus(models(), "bus", buildBus);
const Listed<Animation> kDoors(
    animations(), "doors",
    {.parameters = {"open"}, .blendPerSecond = 1.5f, .bind = bindDoors, .pose = poseDoors});

}  // namespace
}  // namespace cb

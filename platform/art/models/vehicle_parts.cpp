/*
 * Builds the wheels, panes, doors and night lights of a vehicle by hanging simple meshes and lamps
 * under an object the caller passes in. A wheel or door gets a slot object of its own with its
 * parts beneath, so moving the slot carries them along, while panes and lamps go straight onto the
 * root. The front of the vehicle lies towards +Z.
 */
#include "platform/art/models/vehicle_parts.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb::vehicle_parts {

using namespace kit;

// The weights add up to 1, so white gives 1 and black 0; palette::kBusYellow comes to about 0.72.
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

Object& wheel(Object& parent, std::string name, Vec3 centre, float radius, float width) {
  Object& w = slot(parent, std::move(name), centre);
  // The quarter turn lays the cylinder along X. It sits on the parts, which leaves the pivot
  // itself unturned.
  part(w, "Tyre", "cylinder", {}, {radius * 2, width, radius * 2}, paint(palette::kTyre),
       {0, 0, 90});
  // 6% wider than the tyre, so the hub stands out on both faces.
  part(w, "Hub", "cylinder", {}, {radius * 1.1f, width * 1.06f, radius * 1.1f},
       paint(palette::kMetal), {0, 0, 90});
  return w;
}

void slantedPane(Object& root, const char* name, float z, float baseY, float run, float rise,
                 float width, float sign, const Material& glass) {
  // The pane is the hypotenuse: run 0.6 and rise 0.8 make it 1 long, tilted about 37 degrees from
  // upright.
  const float length = std::hypot(run, rise);
  const float tilt = std::atan2(run, rise) * kRadToDeg;
  part(root, name, "box", {0, baseY + rise / 2, z + sign * run / 2}, {width, length, 0.05f}, glass,
       {-sign * tilt, 0, 0});
}

void door(Object& root, const std::string& name, float x, float z, float floorY, float height,
          const Material& glass, const Material& frame) {
  // The slot stays at height 0, so the part heights below are measured from the root.
  Object& d = slot(root, name, {x, 0, z});
  const float mid = floorY + height / 2;
  part(d, "Panel", "box", {0, mid, 0}, {0.04f, height, 1.1f}, glass);
  part(d, "Rail", "box", {0.01f, mid - 0.15f, 0}, {0.05f, 0.07f, 1.0f}, paint(palette::kMetal));
  part(d, "FrameTop", "box", {0.01f, floorY + height, 0}, {0.05f, 0.08f, 1.12f}, frame);
  part(d, "FrameBottom", "box", {0.01f, floorY, 0}, {0.05f, 0.08f, 1.12f}, frame);
}

void nightLamps(Object& root, float halfSpan, float headY, float front, float tailY, float rear) {
  using light_parts::glow;
  // One beam from the middle serves both headlights; only the glows come in pairs.
  light_parts::light(root, "Headlights", {0, headY, front + 0.1f}, {8, 0, 0}, palette::kHeadlight,
                     2.2f, 30, 34);
  glow(root, "HeadlightGlowL", {-halfSpan, headY, front + 0.05f}, palette::kHeadlight, 1.1f);
  glow(root, "HeadlightGlowR", {halfSpan, headY, front + 0.05f}, palette::kHeadlight, 1.1f);
  glow(root, "TailGlowL", {-halfSpan, tailY, rear - 0.05f}, palette::kTailLight, 0.7f);
  glow(root, "TailGlowR", {halfSpan, tailY, rear - 0.05f}, palette::kTailLight, 0.7f);
}

}  // namespace cb::vehicle_parts

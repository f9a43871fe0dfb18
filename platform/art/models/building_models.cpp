#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;

constexpr float kFloor = 3;  // metres per floor and per window bay

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

float fraction(float x) { return x - std::floor(x); }

// A wall with the window grid, a good half of its windows lit at night.
Material litWalls(Color wall) {
  Material m = textured(wall, "windows", {1 / kFloor, 1 / kFloor}, true);
  m.litWindows = 0.55f;
  return m;
}

// Walls with the window grid, a plinth, a cornice and a gravel roof.
void block(Object& root, Vec3 size, Color wall) {
  const float w = size.x, h = size.y, d = size.z;
  Object& walls = part(root, "Walls", "box", {0, h / 2, 0}, size, litWalls(wall));
  // World texture coordinates start at the box centre; start the bays at a corner and the
  // floors at the ground.
  walls.getComponent<MeshRenderer>()->textureOffset = {fraction(w / (2 * kFloor)),
                                                       fraction(h / (2 * kFloor))};
  part(root, "Plinth", "box", {0, 0.3f, 0}, {w + 0.12f, 0.6f, d + 0.12f},
       paint(shade(wall, 0.72f)));
  part(root, "Cornice", "box", {0, h + 0.18f, 0}, {w + 0.4f, 0.36f, d + 0.4f},
       paint(shade(wall, 0.86f)));
  part(root, "RoofTop", "box", {0, h + 0.3f, 0}, {w - 0.3f, 0.2f, d - 0.3f},
       textured(palette::hex(0xd8d4cc), "roof", {0.25f, 0.25f}, true));
}

// A block with a window grid: size (width, height, depth), or `floors` of 3 m; a warm wall
// colour picked by the variant unless one is given.
void buildBuilding(Object& root, const ModelStyle& style) {
  const int floors = style.floorsOr(3 + 3 * style.pick(4) % 4);
  const Vec3 size = style.sizeOr({12, kFloor * static_cast<float>(floors), 12});
  const Color wall = style.colorOr(palette::pick(palette::kWalls, style));
  block(root, size, wall);
  part(root, "Door", "box", {0, 1.25f, size.z / 2 + 0.04f}, {1.8f, 2.5f, 0.1f},
       paint(palette::hex(0x5a3b28)));
  part(root, "DoorStep", "box", {0, 0.08f, size.z / 2 + 0.45f}, {2.4f, 0.16f, 0.8f},
       paint(palette::kKerb));
  if (style.pick(2) == 0)
    part(root, "Vent", "box", {size.x * 0.2f, size.y + 0.9f, -size.z * 0.15f}, {1.6f, 1.0f, 1.2f},
         paint(palette::kMetal));
  else
    part(root, "Tank", "cylinder", {-size.x * 0.22f, size.y + 1.2f, size.z * 0.18f},
         {1.4f, 1.6f, 1.4f}, paint(palette::hex(0x8d8f92)));
}

// The hotel: a taller building with an awning over its entrance, a valet stand and a sign.
void buildHotel(Object& root, const ModelStyle& style) {
  const int floors = style.floorsOr(8);
  const Vec3 size = style.sizeOr({18, kFloor * static_cast<float>(floors), 15});
  const float front = size.z / 2;
  block(root, size, style.colorOr(palette::kCream));
  const Material brass = paint(palette::hex(0xc9a24a));
  const Material awning = paint(palette::hex(0x8c1f2b));
  part(root, "Entrance", "box", {0, 1.4f, front + 0.04f}, {3.6f, 2.8f, 0.1f},
       paint(palette::kGlass));
  part(root, "Awning", "box", {0, 3.35f, front + 1.7f}, {7, 0.18f, 3.4f}, awning);
  part(root, "AwningValance", "box", {0, 3.15f, front + 3.4f}, {7, 0.42f, 0.06f}, awning);
  for (float x : {-3.3f, 3.3f})
    part(root, "AwningPost", "cylinder", {x, 1.62f, front + 3.2f}, {0.12f, 3.24f, 0.12f}, brass);
  part(root, "Carpet", "box", {0, 0.02f, front + 1.8f}, {2.6f, 0.04f, 3.6f},
       paint(palette::hex(0xa32634)));
  part(root, "ValetStand", "box", {4.6f, 0.55f, front + 2.4f}, {0.7f, 1.1f, 0.5f},
       paint(palette::hex(0x5a3b28)));
  part(root, "ValetStandTop", "box", {4.6f, 1.13f, front + 2.4f}, {0.8f, 0.06f, 0.6f}, brass);
  part(root, "HotelSign", "box", {0, size.y + 1.3f, front - 0.4f}, {8, 1.5f, 0.3f},
       paint(palette::hex(0xf2c14e), 0.35f));
  for (float x : {-3.0f, 3.0f})
    part(root, "SignPost", "box", {x, size.y + 0.5f, front - 0.4f}, {0.12f, 0.6f, 0.12f}, brass);
}

const Listed<ModelBuilder> kBuilding(models(), "building", buildBuilding);
const Listed<ModelBuilder> kHotel(models(), "hotel", buildHotel);

}  // namespace
}  // namespace cb

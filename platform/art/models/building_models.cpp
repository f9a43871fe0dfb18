#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {
namespace {

using namespace kit;

constexpr float kFloor = 3;  // metres per floor and per window bay

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

float fraction(float x) { return x - std::floor(x); }

// A wall with the window grid of `texture`, a share of its windows lit at night.
Material litWalls(Color wall, const char* texture = "windows", float lit = 0.55f) {
  Material m = textured(wall, texture, {1 / kFloor, 1 / kFloor}, true);
  m.litWindows = lit;
  return m;
}

// Walls with the window grid, a plinth, a cornice and a gravel roof.
void block(Object& root, Vec3 size, Color wall, const Material& walling) {
  const float w = size.x, h = size.y, d = size.z;
  Object& walls = part(root, "Walls", "box", {0, h / 2, 0}, size, walling);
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
  block(root, size, wall, litWalls(wall));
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
  const Color wall = style.colorOr(palette::kCream);
  block(root, size, wall, litWalls(wall));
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

// Colours of shop signs and awnings.
constexpr Color kShopColors[] = {palette::hex(0xc8323a), palette::hex(0x2a7ab8),
                                 palette::hex(0x2f9a5a), palette::hex(0xe6a623),
                                 palette::hex(0x7a4fa8)};

// A shop of one to three floors: a glass shopfront under a striped awning and a sign band, the
// upper floors with windows. Size as a building's; the variant picks the shop's colours.
void buildShop(Object& root, const ModelStyle& style) {
  const int floors = style.floorsOr(1 + style.pick(3));
  const Vec3 size = style.sizeOr({10, kFloor * static_cast<float>(floors) + 1, 9});
  const Color wall = palette::pick(palette::kWalls, style, 1);
  block(root, size, wall, litWalls(wall));
  const Color brand = style.colorOr(palette::pick(kShopColors, style));
  const float front = size.z / 2, w = size.x;
  // Glazing lit all over at night: a shop window.
  part(root, "Shopfront", "box", {0, 1.55f, front + 0.03f}, {w - 1.2f, 2.5f, 0.08f},
       litWalls(palette::hex(0x3a5568), "glazing", 1));
  for (float x : {-(w - 1.2f) / 2, 0.0f, (w - 1.2f) / 2})
    part(root, "Mullion", "box", {x, 1.55f, front + 0.07f}, {0.12f, 2.5f, 0.08f},
         paint(palette::kDarkTrim));
  part(root, "ShopDoor", "box", {w * 0.25f, 1.2f, front + 0.08f}, {1.2f, 2.2f, 0.06f},
       paint(shade(brand, 0.55f)));
  part(root, "SignBand", "box", {0, 3.25f, front + 0.1f}, {w - 0.4f, 0.7f, 0.16f},
       paint(brand, 0.25f));
  part(root, "SignPanel", "box", {0, 3.25f, front + 0.19f}, {w * 0.45f, 0.42f, 0.04f},
       paint(palette::kWhite, 0.4f));
  // The awning slopes out over the pavement, its valance striped.
  const Material stripes = textured(brand, "stripes", {0.9f, 0.9f}, true);
  part(root, "Awning", "box", {0, 2.95f, front + 0.85f}, {w - 0.6f, 0.08f, 1.7f}, stripes,
       {18, 0, 0});
  part(root, "AwningValance", "box", {0, 2.6f, front + 1.66f}, {w - 0.6f, 0.3f, 0.04f}, stripes);
}

// An office tower: a curtain wall of glass over a dark base, most of it lit at night, with
// plant on the roof. `floors` default 10; the variant picks the glass.
void buildOffice(Object& root, const ModelStyle& style) {
  constexpr Color kTints[] = {palette::hex(0x6f93b8), palette::hex(0x7fa6a0),
                              palette::hex(0x8d8f9e), palette::hex(0x5f7fa6)};
  const int floors = style.floorsOr(9 + style.pick(5));
  const Vec3 size = style.sizeOr({16, kFloor * static_cast<float>(floors), 16});
  const Color glass = style.colorOr(palette::pick(kTints, style));
  block(root, size, glass, litWalls(glass, "glazing", 0.7f));
  const float front = size.z / 2;
  part(root, "Lobby", "box", {0, 2, front + 0.1f}, {size.x * 0.5f, 4, 0.2f},
       paint(palette::hex(0x24313d)));
  part(root, "Canopy", "box", {0, 4.15f, front + 1.2f}, {size.x * 0.55f, 0.2f, 2.4f},
       paint(palette::kDarkTrim));
  part(root, "Plant", "box", {size.x * 0.15f, size.y + 1.1f, 0},
       {size.x * 0.4f, 1.6f, size.z * 0.35f}, paint(palette::kMetal));
  part(root, "Mast", "cylinder", {-size.x * 0.3f, size.y + 3, -size.z * 0.25f}, {0.15f, 5, 0.15f},
       paint(palette::kMetal));
  light_parts::glow(root, "MastLamp", {-size.x * 0.3f, size.y + 5.6f, -size.z * 0.25f},
                    palette::kPoliceRed, 1.2f);
}

// The bus garage: a wide hall with three roller doors on its front, a sign over them and a
// pale roof; the buses of the garage screen stand in front of it. Size (width, height, depth).
void buildBusGarage(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({36, 9, 26});
  const float w = size.x, h = size.y, d = size.z, front = d / 2;
  const Color wall = style.colorOr(palette::hex(0xd9d4c7));
  part(root, "Hall", "box", {0, h / 2, 0}, size, paint(wall));
  part(root, "Plinth", "box", {0, 0.4f, 0}, {w + 0.1f, 0.8f, d + 0.1f}, paint(shade(wall, 0.7f)));
  part(root, "Roof", "box", {0, h + 0.25f, 0}, {w + 0.8f, 0.5f, d + 0.8f}, paint(palette::kWhite));
  for (int i = 0; i < 6; ++i)
    part(root, "Skylight", "box", {-w / 2 + w * (static_cast<float>(i) + 0.5f) / 6, h + 0.55f, 0},
         {w / 10, 0.2f, d * 0.7f}, paint(palette::kGlass));
  const float doorW = w / 3 - 2.4f, doorH = std::min(h - 2.5f, 4.8f);
  for (int i = 0; i < 3; ++i) {
    const float x = -w / 3 + w / 3 * static_cast<float>(i);
    part(root, "Door", "box", {x, doorH / 2, front + 0.05f}, {doorW, doorH, 0.1f},
         textured(palette::hex(0xb8bcc2), "shutter", {1, 1 / doorH}, false));
    part(root, "DoorFrame", "box", {x, doorH + 0.15f, front + 0.12f}, {doorW + 0.4f, 0.3f, 0.12f},
         paint(palette::kBusYellow));
    light_parts::light(root,
                       i == 0   ? "YardLight0"
                       : i == 1 ? "YardLight1"
                                : "YardLight2",
                       {x, doorH + 1.2f, front + 0.8f}, {50, 0, 0}, palette::hex(0xffe0b0), 1.6f,
                       18, 60);
  }
  part(root, "Sign", "box", {0, h - 1.1f, front + 0.12f}, {w * 0.5f, 1.4f, 0.14f},
       paint(palette::kBusYellow, 0.3f));
  part(root, "SignMark", "box", {0, h - 1.1f, front + 0.2f}, {w * 0.36f, 0.5f, 0.04f},
       paint(palette::kDarkTrim));
}

const Listed<ModelBuilder> kBuilding(models(), "building", buildBuilding);
const Listed<ModelBuilder> kHotel(models(), "hotel", buildHotel);
const Listed<ModelBuilder> kShop(models(), "shop", buildShop);
const Listed<ModelBuilder> kOffice(models(), "office", buildOffice);
const Listed<ModelBuilder> kBusGarage(models(), "busgarage", buildBusGarage);

}  // namespace
}  // namespace cb

/*
 * Fills a scene with a fixed street: camera and light, a road lined with buildings, traffic and
 * people, and a driving screen on top. buildStreetDemo runs one helper for each of these, and they
 * share nothing but the scene. World objects mostly come from model, which returns them inactive
 * so that the caller can finish their fields before waking them; screen elements are built from
 * widget, image and label under one canvas.
 */
#include "engine/render/street_demo.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/palette.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

namespace {

// Measured from the middle of the road, the asphalt ends at x = 4, the kerb at 4.25 and the
// pavement at 7.25.
constexpr float kRoadHalf = 4, kKerb = 0.25f, kWalk = 3;
constexpr float kStreetStart = -60, kStreetLength = 220;

// The caller must call setActive(true) on the result, after setting any further fields or adding
// components; until then no model is built.
Object& model(Scene& scene, Object* parent, const std::string& name, const char* kind, Vec3 at,
              float yaw = 0, Color color = Color::clear(), int variant = 0) {
  Object& o = scene.createObject(name, parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles({0, yaw, 0});
  o.setActive(false);  // fields first, then the model wakes and builds
  auto& m = o.addComponent<Model>();
  m.model = kind;
  m.color = color;
  m.variant = variant;
  return o;
}

void street(Scene& scene) {
  Object& city = scene.createObject("City");
  // The road is placed by its middle: -60 + 220 / 2 puts it at z = 50, covering -60 to 160.
  Object& road = model(scene, &city, "Street", "road", {0, 0, kStreetStart + kStreetLength / 2});
  road.getComponent<Model>()->size = {2 * kRoadHalf, 0, kStreetLength};
  road.setActive(true);
  model(scene, &city, "Crossing", "crossing", {0, 0, 34}).setActive(true);

  Object& ground = scene.createObject("Ground", &city);
  // Slightly below y = 0, so that the grass does not lie in the same plane as the road and flicker
  // through it.
  ground.transform().setLocalPosition({0, -0.02f, 40});
  ground.transform().setLocalScale({600, 1, 600});
  auto& grass = ground.addComponent<MeshRenderer>();
  grass.mesh = "plane";
  grass.texture = "grass";
  // 80 repeats over 600 m make each one 7.5 m wide.
  grass.textureTiling = {80, 80};

  // Blocks along both pavements; the hotel stands on the right.
  const float rowX = kRoadHalf + kKerb + kWalk + 6.5f;
  // Numbers the rows, 0 to 15 for z = -52 to 158. Both sides of a row share it, in their names and
  // their variants.
  int n = 0;
  for (float z = kStreetStart + 8; z < kStreetStart + kStreetLength; z += 14, ++n)
    for (float side : {-1.0f, 1.0f}) {
      // Leaves room for the hotel at z = 75. Of the rows at 60, 74 and 88 only the one at 74 falls
      // in the gap, and its left building is still made.
      if (side > 0 && z > 64 && z < 86) continue;
      // Yaw 90 on the left and -90 on the right turn both fronts to the road. Variants differ
      // across the street: row 2 takes 6 and 7.
      Object& b = model(scene, &city, "Building" + std::to_string(n) + (side < 0 ? "L" : "R"), "building",
                        {side * rowX, 0, z}, side < 0 ? 90.0f : -90.0f, Color::clear(), n * 3 + (side < 0 ? 0 : 1));
      b.getComponent<Model>()->floors = 2 + (n * 5 + (side < 0 ? 1 : 3)) % 5;
      b.setActive(true);
    }
  model(scene, &city, "Hotel", "hotel", {rowX + 2, 0, 75}, -90).setActive(true);

  const float treeX = kRoadHalf + kKerb + 2.4f;
  // The left trees stand 8 m further on, half a step, so the two sides alternate. The remainder is
  // taken from the unshifted z, which makes every third pair conifers, such as those at -24 and
  // 24. The height of 0.14 sets them on the pavement.
  for (float z = kStreetStart + 4; z < kStreetStart + kStreetLength; z += 16)
    for (float side : {-1.0f, 1.0f})
      model(scene, &city, "Tree", "tree", {side * treeX, 0.14f, z + (side < 0 ? 8.0f : 0.0f)}, 0,
            Color::clear(), static_cast<int>(z) % 3 == 0 ? 1 : 0).setActive(true);
  for (float z = kStreetStart + 12; z < kStreetStart + kStreetLength; z += 24)
    for (float side : {-1.0f, 1.0f})
      model(scene, &city, "Lamp", "lamp", {side * (kRoadHalf + 0.6f), 0.14f, z}, side < 0 ? 90.0f : -90.0f)
          .setActive(true);
}

void traffic(Scene& scene) {
  // x = 2 is the middle of the lane that runs towards +Z. The cars below keep to this: yaw 0 at x
  // = 2, yaw 180 at x = -2.
  Object& bus = model(scene, nullptr, "Bus", "bus", {2, 0, 0}, 0, palette::kBusYellow);
  // Added while the bus still sleeps, so that its controller and parameters are set before it
  // wakes.
  auto& doors = bus.addComponent<Animator>();
  doors.controller = "doors";
  doors.parameters = {"open"};
  bus.setActive(true);

  model(scene, nullptr, "Stop", "busstop", {kRoadHalf + kKerb + 1.6f, 0.14f, 4}, -90).setActive(true);
  struct Car {
    const char* kind;
    Vec3 at;
    float yaw;
    int variant;
  };
  for (const Car& c : {Car{"car", {2, 0, 22}, 0, 0}, Car{"car", {-2, 0, 16}, 180, 2},
                       Car{"police", {-2, 0, 40}, 180, 0}, Car{"car", {2, 0, 48}, 0, 1},
                       Car{"car", {-2, 0, 66}, 180, 4}, Car{"car", {2, 0, 90}, 0, 3}})
    model(scene, nullptr, "Car", c.kind, c.at, c.yaw, Color::clear(), c.variant).setActive(true);

  struct Walker {
    Vec3 at;
    float yaw;
    bool walking;
  };
  // Gives the four people the variants 0 to 3, so that they do not look alike.
  int v = 0;
  for (const Walker& w : {Walker{{5.6f, 0.14f, 7}, -90, false}, Walker{{5.9f, 0.14f, 1.5f}, 200, true},
                          Walker{{6.6f, 0.14f, 5.5f}, -60, false}, Walker{{-5.6f, 0.14f, 12}, 0, true}}) {
    Object& p = model(scene, nullptr, "Passenger", "person", w.at, w.yaw, Color::clear(), v++);
    // Everyone gets an Animator, but only walkers get the "walk" parameter; the others keep its
    // defaults.
    auto& a = p.addComponent<Animator>();
    if (w.walking) a.parameters = {"walk"};
    p.setActive(true);
  }

  // The pickup and the arrow carry no Model, so they skip the sleeping and waking that the objects
  // above go through.
  Object& pickup = scene.createObject("NitroPickup");
  pickup.transform().setLocalPosition({2, 0.6f, 28});
  pickup.transform().setLocalScale({1.6f, 0.12f, 1.6f});
  pickup.addComponent<PickupGlow>();
  Object& arrow = scene.createObject("GuideArrow");
  // Raised 2 cm so that the flat arrow stays visible on the asphalt; it is 4 m long and reaches
  // from z = 10 to 14.
  arrow.transform().setLocalPosition({2, 0.02f, 12});
  arrow.transform().setLocalScale({1.4f, 1, 4});
  auto& guide = arrow.addComponent<MeshRenderer>();
  guide.mesh = "plane";
  guide.texture = "arrow";
  guide.color = palette::kGuideGreen;
  guide.emission = 0.6f;
  // Two repeats along the 4 m length, so each arrow is 2 m long.
  guide.textureTiling = {1, 2};
}

void lights(Scene& scene) {
  Object& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  // The position has to be set before lookAt, which aims from where the camera stands. It is
  // behind the bus and to its left, looking down along the street.
  camera.transform().setPosition({-3.2f, 5.2f, -15});
  camera.transform().lookAt({1.2f, 1.8f, 8});
  auto& cam = camera.addComponent<Camera>();
  cam.fieldOfView = 55;
  Object& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({50, 55, 0});
  sun.addComponent<Light>();
  scene.createObject("Environment").addComponent<RenderSettings>();
}

// The anchor is a fraction of the parent and `at` an offset from it. Elements at the far edge
// therefore use negative offsets: the timer, anchored at y = 1, has -48.
Object& widget(Scene& scene, Object& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
  Object& o = scene.createObject(name, &parent);
  o.addComponent<Widget>().place(anchor, at, size);
  return o;
}

Image& image(Object& o, Color color, const char* sprite = "") {
  auto& i = o.addComponent<Image>();
  i.color = color;
  i.sprite = sprite;
  return i;
}

// Adds the text as a child stretched over the whole parent, so a label follows its parent's size
// without one of its own.
Text& label(Scene& scene, Object& parent, const char* text, int size, Color color) {
  Object& o = scene.createObject("Label", &parent);
  o.addComponent<Widget>().stretch({0, 0}, {1, 1});
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

// The time, the speed and the nitro level are fixed sample values; nothing here ties them to the
// bus.
void drivingScreen(Scene& scene) {
  Object& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  const Color white = Color::white(), ink{0.12f, 0.14f, 0.18f, 1};

  Object& timer = widget(scene, canvas, "Timer", {0.5f, 1}, {0, -48}, {190, 64});
  image(timer, {0.1f, 0.12f, 0.16f, 0.72f}, "rounded");
  label(scene, timer, "02:45", 40, white);

  Object& pause = widget(scene, canvas, "Pause", {1, 1}, {-64, -56}, {80, 80});
  image(pause, {0.98f, 0.98f, 0.98f, 1});
  pause.addComponent<Button>();
  image(widget(scene, pause, "Icon", {0.5f, 0.5f}, {}, {44, 44}), ink, "pause");

  Object& wheel = widget(scene, canvas, "SteeringWheel", {0, 0}, {150, 150}, {230, 230});
  image(wheel, {0.15f, 0.16f, 0.2f, 0.85f}, "wheel");

  Object& gas = widget(scene, canvas, "Accelerator", {1, 0}, {-90, 110}, {110, 170});
  image(gas, {0.93f, 0.94f, 0.96f, 1}, "pedal");
  Object& brake = widget(scene, canvas, "Brake", {1, 0}, {-225, 85}, {110, 120});
  image(brake, {0.93f, 0.94f, 0.96f, 1}, "pedal");

  Object& nitro = widget(scene, canvas, "Nitro", {1, 0}, {-155, 265}, {150, 72});
  image(nitro, {0.15f, 0.55f, 0.95f, 1});
  nitro.addComponent<Button>();
  label(scene, nitro, "NITRO", 26, white);
  Object& bar = widget(scene, canvas, "NitroBar", {1, 0}, {-155, 320}, {150, 14});
  image(bar, {0.1f, 0.1f, 0.12f, 0.6f}, "rounded");
  // As large as the bar and centred on it, so that a full fill would cover the bar exactly.
  Image& fill = image(widget(scene, bar, "Fill", {0.5f, 0.5f}, {}, {150, 14}), palette::kGuideGreen, "rounded");
  fill.fillMethod = 1;
  fill.setFillAmount(0.7f);

  Object& speed = widget(scene, canvas, "SpeedMeter", {0.5f, 0}, {0, 70}, {220, 96});
  image(speed, {0.1f, 0.12f, 0.16f, 0.72f}, "panel");
  label(scene, speed, "42 km/h", 38, white);

  Object& reset = widget(scene, canvas, "Reset", {1, 0.5f}, {-64, 40}, {84, 84});
  image(reset, {0.98f, 0.78f, 0.2f, 1}, "circle");
  reset.addComponent<Button>();
  label(scene, reset, "R", 36, ink);
}

}  // namespace

// No helper looks up what another made, so the order decides only the order of creation.
void buildStreetDemo(Scene& scene) {
  lights(scene);
  street(scene);
  traffic(scene);
  drivingScreen(scene);
}

}  // namespace cb

/*
 * Lays out a city on a square grid in the world's current scene. Each node gets a junction, four
 * signals and the streets to its next neighbours; each cell between nodes gets a ring of buildings
 * or a park. Nothing is random: variants and kinds come from the loop indices, so the same
 * `blocks` gives the same city. One hotel, the bus, a camera behind it and the sky finish the
 * scene.
 */
#include "drawn_city.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/traffic_signal.hpp"

namespace bench {

namespace {

constexpr float kPitch = 64;  // a block and its street
constexpr float kRoad = 12;

struct Builder {
  cb::Scene& scene;
  int count = 0;

  cb::Object& place(const char* model, cb::Vec3 at, float yaw = 0, int variant = 0,
                    cb::Vec3 size = {}, int floors = 0) {
    cb::Object& o = scene.createObject(std::string(model) + std::to_string(count++));
    // Kept inactive until the model's fields are set, so that activation finds them complete. The
    // running count keeps the names apart.
    o.setActive(false);
    o.transform().setPositionAndRotation(at, cb::Quat::euler(0, yaw, 0));
    auto& m = o.addComponent<cb::Model>();
    m.model = model;
    m.variant = variant;
    m.size = size;
    m.floors = floors;
    o.setActive(true);
    return o;
  }
};

}  // namespace

void buildDrawnCity(cb::World& world, int blocks, const std::string& sky) {
  cb::Scene& scene = world.scene();
  Builder b{scene};
  const float street = kPitch - kRoad;
  // Nodes bound the blocks on both sides, hence `<=`: 2 blocks a side need 3 by 3 nodes.
  for (int i = 0; i <= blocks; ++i)
    for (int j = 0; j <= blocks; ++j) {
      const cb::Vec3 node{static_cast<float>(i) * kPitch, 0, static_cast<float>(j) * kPitch};
      b.place("junction", node);
      for (int s = 0; s < 4; ++s) {
        cb::Object& signal =
            b.place("signal", node + cb::Quat::euler(0, 90.0f * s, 0) * cb::Vec3{6.8f, 0, -6.8f},
                    180 + 90.0f * s);
        auto& t = signal.addComponent<cb::TrafficSignal>();
        t.cycle = true;
        // Signals facing each other share an offset, and the crossing pair runs 14 apart from
        // them.
        t.offset = s % 2 ? 14 : 0;
      }
      // The streets east and north of the node, with lamps, traffic and parked cars.
      for (int axis = 0; axis < 2; ++axis) {
        // The last node on an axis has no neighbour to run a street to.
        if ((axis == 0 && i == blocks) || (axis == 1 && j == blocks)) continue;
        const cb::Vec3 along = axis == 0 ? cb::Vec3{1, 0, 0} : cb::Vec3{0, 0, 1};
        const cb::Vec3 across = axis == 0 ? cb::Vec3{0, 0, 1} : cb::Vec3{1, 0, 0};
        const float yaw = axis == 0 ? 90 : 0;
        const cb::Vec3 middle = node + along * (kPitch / 2);
        b.place("street", middle, yaw, 0, {kRoad, 0, street});
        for (int k = 0; k < 3; ++k) {
          // With a street 52 long, `t` is -18, 0 and 18 from its middle; the other side's lamps
          // stand 9 further on, so the two rows alternate.
          const float t = -street / 2 + 8 + 18 * static_cast<float>(k);
          b.place("lamp", middle + along * t + across * 7.6f, yaw - 90);
          b.place("lamp", middle + along * (t + 9) - across * 7.6f, yaw + 90);
          b.place("car", middle + along * (t + 4) + across * 3.2f, yaw + 180, i + j + k);
          b.place("car", middle + along * (t - 2) - across * 3.2f, yaw, i * 3 + j + k);
        }
        b.place("person", middle + across * 8.5f + along * 5, yaw, i + 2 * j);
        b.place("person", middle - across * 9 - along * 7, yaw + 180, i * 5 + j);
      }
      if (i == blocks || j == blocks) continue;
      // The block: houses, shops and an office round its edge, or a park.
      const cb::Vec3 centre = node + cb::Vec3{kPitch / 2, 0, kPitch / 2};
      // Gives one park in every five blocks along a row, such as i 3 in row 0 and i 1 in row 1.
      if ((i + 2 * j) % 5 == 3) {
        b.place("lawn", centre, 0, 0, {40, 0, 40});
        b.place("fountain", centre);
        for (int t = 0; t < 4; ++t)
          b.place("tree", centre + cb::Quat::euler(0, 90.0f * t, 0) * cb::Vec3{12, 0.16f, 12}, 0,
                  t);
        continue;
      }
      for (int side = 0; side < 4; ++side) {
        const cb::Quat turn = cb::Quat::euler(0, 90.0f * side, 0);
        for (int k = -1; k <= 1; ++k) {
          const cb::Vec3 at = centre + turn * cb::Vec3{14.0f * static_cast<float>(k), 0, -15};
          // The three plots of a side get neighbouring kinds, so a side has at most one office.
          // Block (1, 0), side 0, k 0 gives 7 % 6 = 1, a shop.
          const int kind = (i * 7 + j * 3 + side * 5 + k) % 6;
          const float face = 180 + 90.0f * side;
          if (kind == 0)
            b.place("office", at, face, i + j, {13, 0, 13});
          else if (kind < 3)
            b.place("shop", at, face, i + side + k, {13, 0, 12});
          else
            b.place("building", at, face, i + j + side + k, {13, 0, 12});
        }
      }
    }
  // The centre of block (1, 0), inside its ring of buildings. The bus and camera stand on the
  // street at the third column of nodes, so `blocks` must be at least 2 for all three to lie
  // within the grid.
  b.place("hotel", {kPitch * 1.5f, 0, kPitch * 0.5f});
  cb::Object* bus = cb::instantiatePrefab(scene, "city_bus", nullptr, CITYBUS_CONTENT_DIR);
  bus->transform().setPosition({kPitch * 2 + 3.2f, 0.1f, 20});
  cb::Object& eye = scene.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<cb::Camera>();
  camera.fieldOfView = 55;
  camera.farClip = 400;
  eye.transform().setPosition({kPitch * 2 + 3.2f, 6.5f, 4});
  eye.transform().lookAt({kPitch * 2 + 3.2f, 2, 60});
  cb::instantiatePrefab(scene, "sky/" + sky, nullptr, CITYBUS_CONTENT_DIR);
}

}  // namespace bench

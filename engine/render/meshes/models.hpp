#pragma once

#include <span>
#include <string_view>

#include "engine/render/meshes/model_kit.hpp"

namespace cb {

class Object;

// Models built as children of `root` from the built-in meshes. Each stands on the ground
// (y = 0) at the root's origin, facing +Z, with +X on its right. Parts that game code reaches
// by name are slots (model_kit.hpp): a child of that name the scene already holds is used.

/// A city bus 12 m long: bevelled body in the livery (default yellow), a windscreen band, two
/// doors on the right ("DoorFront", "DoorRear": an Animator with controller "doors" opens
/// them) and wheel pivots "WheelFL", "WheelFR", "WheelRL", "WheelRR".
void buildBus(Object& root, const ModelStyle& style);
/// variant 0 saloon, 1 hatchback, 2 van, 3 pickup, 4 estate; wheels named as on the bus.
void buildCar(Object& root, const ModelStyle& style);
/// A white saloon with a light bar: "LightBlue" and "LightRed" carry a LensFlare each (one
/// is added unless the scene's own part has one).
void buildPoliceCar(Object& root, const ModelStyle& style);
/// A capsule person 1.8 m tall: "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR" (limbs turn
/// at the shoulder and the hip); the colour is the shirt's, the variant picks the rest.
void buildPerson(Object& root, const ModelStyle& style);
/// A block with a window grid: size (width, height, depth), or `floors` of 3 m; a warm wall
/// colour picked by the variant unless one is given.
void buildBuilding(Object& root, const ModelStyle& style);
/// The hotel: a taller building with an awning over its entrance, a valet stand and a sign.
void buildHotel(Object& root, const ModelStyle& style);
/// A bus stop: shelter (glass back, roof, posts, bench) and a sign on a pole.
void buildBusStop(Object& root, const ModelStyle& style);
/// A stretch of street along +Z: size (road width, -, length), lane-marked asphalt between
/// kerbs and pavements 3 m wide.
void buildRoad(Object& root, const ModelStyle& style);
/// Zebra stripes across a road: size (road width, -, depth).
void buildCrossing(Object& root, const ModelStyle& style);
/// A stunt ramp rising towards +Z: size (width, height, length).
void buildRamp(Object& root, const ModelStyle& style);
/// variant 0 broadleaf, 1 conifer.
void buildTree(Object& root, const ModelStyle& style);
void buildStreetLamp(Object& root, const ModelStyle& style);
/// A striped barrier, red unless a colour is given.
void buildBarrier(Object& root, const ModelStyle& style);
void buildTrafficCone(Object& root, const ModelStyle& style);

/// Builds the model of that name ("bus", "car", "police", "person", "building", "hotel",
/// "busstop", "road", "crossing", "ramp", "tree", "lamp", "barrier", "cone"). Returns false
/// for a name that is none of these.
bool buildModel(Object& root, std::string_view name, const ModelStyle& style);
std::span<const std::string_view> modelNames();

}  // namespace cb

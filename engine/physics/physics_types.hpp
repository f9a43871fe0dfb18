#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace cb {

class Collider;
class Object;
class Rigidbody;

/// How a push given to a body is read: a force (N) or an acceleration (m/s²) acting over one
/// physics step, or an impulse (N·s) or a velocity change (m/s) applied at once. Acceleration
/// and velocity change ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Bits of Rigidbody::constraints: axes the simulation may not move or turn the body along.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

/// Layers 0..31; a mask has bit i set for every layer i it accepts.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

/// A new contact between two colliders, as one side sees it.
struct Collision {
  Object* other = nullptr;  // the object of the other collider
  Collider* otherCollider = nullptr;
  Vec3 point;             // a contact point, in world space
  Vec3 normal;            // points from the other collider towards this side
  Vec3 relativeVelocity;  // velocity of the other side relative to this one
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to; null when static
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace cb

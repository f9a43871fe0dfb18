#pragma once

// The Bullet side of a vehicle: its raycast vehicle and the rays its wheels stand on. For
// vehicle_controller.cpp only.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <memory>

namespace cb {

class PhysicsWorld;
class Rigidbody;

/// Wheel rays through the engine's raycast: they skip triggers, the vehicle itself and
/// layers outside the mask.
class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  VehicleRaycaster(PhysicsWorld& world, const Rigidbody& chassis, std::uint32_t mask)
      : world_(world), chassis_(chassis), mask_(mask) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const Rigidbody& chassis_;
  std::uint32_t mask_;
};

/// Bullet's raycast vehicle with its own rays. It is stepped by the controller just before
/// each physics step rather than as an action after it, so that the springs' push and
/// gravity meet in the same step: a vehicle at rest then reads zero velocity and can sleep.
class RaycastVehicle final : public btRaycastVehicle {
 public:
  RaycastVehicle(const btVehicleTuning& tuning, btRigidBody* chassis,
                 std::unique_ptr<VehicleRaycaster> raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster.get()), raycaster_(std::move(raycaster)) {}

 private:
  std::unique_ptr<VehicleRaycaster> raycaster_;
};

}  // namespace cb

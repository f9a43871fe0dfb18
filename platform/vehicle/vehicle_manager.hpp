#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace cb {

class VehicleCamera;
class VehicleController;
class VehicleInput;

/// Chooses the driven vehicle at level start: the vehicles are the children of the object
/// tagged "Cars", in order; all are parked (their controllers disabled) and the first is
/// shown and driven through the scene's input component.
class VehicleManager : public Behaviour {
 public:
  /// Sized in the scene: at least as many entries as "Cars" has children.
  std::vector<Ref<VehicleController>> vehicles;
  int defaultVehicle = 0;
  /// The common input component; the first in the scene when empty.
  Ref<VehicleInput> input;
  /// When set, it follows the driven vehicle.
  Ref<VehicleCamera> camera;

  void start() override;
  /// Parks the driven vehicle and drives vehicle `index` of the list instead.
  void SelectVehicle(int index);
  VehicleController* driven() const { return driven_.get(); }

 private:
  Ref<VehicleController> driven_;
};

}  // namespace cb

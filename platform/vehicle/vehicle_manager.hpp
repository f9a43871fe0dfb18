#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace cb {

class VehicleCamera;
class VehicleController;
class VehicleInput;

/// Chooses the driven vehicle at level start: the vehicles are the children of `cars`, in
/// order; all are parked (their controllers disabled) and one is shown and driven through the
/// scene's input component: the one the player chose, so that the vehicle the camera follows
/// is the vehicle that is driven. Only the common input drives: the vehicles' own input
/// components are switched off, so that no second one overwrites what the controls send.
class VehicleManager : public Behaviour {
 public:
  /// The object whose children are the vehicles.
  Ref<Object> cars;
  /// Sized in the scene: at least as many entries as `cars` has children.
  std::vector<Ref<VehicleController>> vehicles;
  /// A store key holding the chosen vehicle's number, counted from 1; numbers past the list
  /// take its entries in turn (with four entries, 5 drives the first, 7 the third). A number
  /// below 1, an entry with no vehicle, or no key drives the first.
  std::string selectionKey;
  /// The entry driven at start, worked out from `selectionKey`.
  int defaultVehicle = 0;
  /// The common input component; the first in the scene when empty.
  Ref<VehicleInput> input;
  /// When set, it follows the driven vehicle.
  Ref<VehicleCamera> camera;
  /// The child of the driven vehicle that the camera follows; the vehicle itself when empty
  /// or when the vehicle has no child of that name.
  std::string cameraTarget;

  void start() override;
  /// Parks the driven vehicle and drives vehicle `index` of the list instead.
  void SelectVehicle(int index);
  VehicleController* driven() const { return driven_.get(); }

 private:
  int chosenEntry() const;
  VehicleInput* commonInput() const;

  Ref<VehicleController> driven_;
};

}  // namespace cb

#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// Dresses its object as a bus of the catalogue (bus_catalogue.hpp): the bus model's variant
/// and livery on its Model, and the bus's tuning on its VehicleController. It acts on awake,
/// so it comes before both on the object: they read what it set when they wake.
class CatalogueBus : public cb::Behaviour {
 public:
  /// The bus, 1 to 10; in a driving scene's slot, the slot's own bus, 1 to 4.
  int bus = 1;
  /// A driving scene's slot: the bus chosen in the garage ("SelectedBus") drives here instead
  /// when busSlot() puts it in this slot.
  bool chosenInSlot = false;

  /// The bus this object is dressed as.
  int dressedAs() const { return dressedAs_; }

  void awake() override;

 private:
  int dressedAs_ = 0;
};

}  // namespace game

#pragma once

#include "engine/core/behaviour.hpp"

namespace cb {
class Object;
}

namespace game {

struct BusType;

/// Gives `bus` the look of a bus of the catalogue (bus_catalogue.hpp) on its Model and the
/// bus's tuning on its VehicleController. Both read what it set when they wake, so it runs
/// before they do; a Model already built gets an error line.
void dressAsBus(cb::Object& bus, const BusType& type);

/// A garage display: dresses its own object as bus `bus` when it wakes, so it comes before the
/// object's Model.
class CatalogueBus : public cb::Behaviour {
 public:
  /// 1 to 10.
  int bus = 1;

  void awake() override;
};

/// The four bus slots of a driving scene: on the object whose first four children are the
/// buses of "SelectedBus" 1 to 4, it dresses each as its own bus of the catalogue, and the slot
/// busSlot() gives the chosen bus as that bus. It wakes before the buses, its children.
class BusSlots : public cb::Behaviour {
 public:
  void awake() override;
};

}  // namespace game

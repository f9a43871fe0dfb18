#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// Keeps a marker over a bus of "Cars", turned with it.
class CarPointerScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> CarsParent;
  cb::Ref<cb::Object> SelectedCar;

  void start() override;
  void update() override;
};

}  // namespace game

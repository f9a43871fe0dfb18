#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// A signal's stop volume: a traffic car that drives in halts until it leaves again. The wheel
/// spin stops and starts for every traffic car that has its `car` set, not only this one's.
class carsstop : public cb::Behaviour {
 public:
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

 private:
  void spinEveryCarsWheels(bool on);
};

}  // namespace game

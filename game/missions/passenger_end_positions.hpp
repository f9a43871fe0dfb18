#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// Where a boarding passenger's walk ends: counts the passenger for the stops and takes them
/// into the bus.
class PassengerEndPosition : public cb::Behaviour {
 public:
  void onTriggerEnter(cb::Collider& other) override;
};

/// Where an alighting passenger's walk ends: counts the passenger for the final position.
class PassengerEndPositionFinalPosition : public cb::Behaviour {
 public:
  void onTriggerEnter(cb::Collider& other) override;
};

}  // namespace game

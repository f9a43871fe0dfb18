#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// A sign that keeps its face parallel to the screen: it takes the main camera's rotation.
class BillBoard : public cb::Behaviour {
 public:
  // Late, so that it follows a camera that has just moved after its target.
  void lateUpdate() override;
};

}  // namespace game

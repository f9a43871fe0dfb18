#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// Leaves the arcade game for the first scene of the build.
class backbtn : public cb::Behaviour {
 public:
  void go_back();
};

}  // namespace game

#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

/// Moves its object slowly from where it stood when it woke, each time it is shown: the menu's
/// pictures of the city drift as a camera crew would film them.
class CameraDrift : public cb::Behaviour {
 public:
  /// Metres per second of game time, in the parent's space.
  cb::Vec3 drift;

  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  cb::Vec3 from_;
};

}  // namespace game

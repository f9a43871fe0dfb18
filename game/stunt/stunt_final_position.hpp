#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// On the player's car: the finish volume ends the run, advances the stunt progress and
/// brings the completion dialog; stars along the track are picked up by driving through them.
class StuntFinalPosition : public cb::Behaviour {
 public:
  /// The run has finished: the car then steers full left with the handbrake on.
  static inline bool isOver = false;
  /// The finish caption.
  cb::Ref<cb::Object> completeText;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onCollisionEnter(const cb::Collision& collision) override;

  void GameComplete();

 private:
  void finish();
  /// Asks for the completion dialog a second from now, once per run.
  void completeSoon();

  bool completing_ = false;
};

}  // namespace game
